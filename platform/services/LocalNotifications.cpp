/*
 * Keeps notification channels, scheduled notifications and the permission state in one in-memory
 * record behind a mutex. Callers register channels, schedule and cancel; the list getters hand
 * back copies, so a list read earlier does not follow later changes. The permission takes two
 * values: an answer set in advance, and the status, which copies that answer when permission is
 * requested. A static initialiser also registers the reset with ProcessState.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::LocalNotifications", [] { eng::LocalNotifications::ResetForTests(); });

}  // namespace

namespace eng {

namespace {

struct State {
    std::mutex lock;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> pending;
    int cancels = 0;
    NotificationPermission status = NotificationPermission::NotRequested;
    NotificationPermission answer = NotificationPermission::Allowed;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
    Log::Info("[notifications] channel " + channel.id + " (importance " + std::to_string(channel.importance) + ")");
    std::lock_guard<std::mutex> guard(S().lock);
    auto& channels = S().channels;
    // The id is the key: registering "news" twice leaves one entry with the second call's
    // settings, at its first position.
    const auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels.end()) *it = std::move(channel);
    else channels.push_back(std::move(channel));
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().channels;
}

void LocalNotifications::Schedule(ScheduledNotification notification) {
    Log::Info("[notifications] scheduled on " + notification.channel + " at " + notification.fireTime.ToString() +
              (notification.repeatInterval ? " every " + notification.repeatInterval->ToString() : std::string()) +
              ": " + notification.title + " / " + notification.text);
    std::lock_guard<std::mutex> guard(S().lock);
    // Appended without looking for duplicates or checking that the channel is registered; entries
    // stay past their fire time until CancelAll or a reset.
    S().pending.push_back(std::move(notification));
}

void LocalNotifications::CancelAll() {
    Log::Info("[notifications] cancel all");
    std::lock_guard<std::mutex> guard(S().lock);
    S().pending.clear();
    // Counts calls, so cancelling an empty list still adds one.
    ++S().cancels;
}

std::vector<ScheduledNotification> LocalNotifications::Pending() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().pending;
}

int LocalNotifications::CancelCount() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().cancels;
}

void LocalNotifications::RequestPermission() {
    std::lock_guard<std::mutex> guard(S().lock);
    // With the answer set to Pending the status stays open for AnswerPermission; with any other
    // answer the request is settled here.
    S().status = S().answer;
}

NotificationPermission LocalNotifications::PermissionStatus() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().status;
}

void LocalNotifications::SetPermissionAnswer(NotificationPermission answer) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().answer = answer;
}

void LocalNotifications::AnswerPermission(NotificationPermission answer) {
    std::lock_guard<std::mutex> guard(S().lock);
    // Once an answer of Denied has ended the wait, a second answer of Allowed changes nothing.
    if (S().status == NotificationPermission::Pending) S().status = answer;
}

void LocalNotifications::ResetForTests() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().channels.clear();
    S().pending.clear();
    S().cancels = 0;
    S().status = NotificationPermission::NotRequested;
    S().answer = NotificationPermission::Allowed;
}

}  // namespace eng
