/*
 * Builds local notifications and hands them to the platform's scheduler, once the player's age,
 * lock and switch allow it. Both CreateNotification forms end in the one that takes a date, so its
 * checks cover every request made here, and a refused request returns without telling the caller.
 * The flags are read again on each call, so a change counts from the next request on. Asking for
 * permission runs apart in its own routine, and scheduling does not look at its outcome.
 */
#include "services/notifications/NotificationManager.h"

#include "framework/utils/PrivacyFlags.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/LocalNotifications.h"

namespace bm {

bool NotificationManager::SchedulingAllowed() {
    // Every reader of the age reads it one way: no stored age (or the no-age value) schedules nothing.
    if (!PrivacyFlags::StoredAge()) return false;
    // A missing lock reads 0 and a missing switch reads 1, so a player with neither stored may be
    // notified. Just a lock of 1 or a switch of 0 refuses.
    if (eng::PlayerPrefs::GetInt(LockKey, 0) == 1) return false;
    if (eng::PlayerPrefs::GetInt(SwitchKey, 1) == 0) return false;
    return true;
}

void NotificationManager::CreateNotification(eng::DateTime returnTime, std::string_view message,
                                             std::string_view title, std::string_view idNotification,
                                             std::string_view /*soundName*/) {
    if (!SchedulingAllowed()) return;
    // A moment equal to now still passes; one already past is dropped before anything is built.
    if (eng::DeviceClock::Now() > returnTime) return;
    eng::ScheduledNotification notification;
    notification.channel = std::string(idNotification);
    notification.title = std::string(title);
    notification.text = message.empty() ? std::string(EmptyMessageText) : std::string(message);
    notification.smallIcon = SmallIcon;
    notification.fireTime = returnTime;
    // The channel name must match exactly; other channels keep the scheduler's default repeat
    // setting.
    if (idNotification == DailyChannel) notification.repeatInterval = eng::TimeSpan::FromDays(1);
    eng::LocalNotifications::Schedule(std::move(notification));
    eng::Log::Info("Notification Registered");
}

void NotificationManager::CreateNotification(int secondsToWait, std::string_view message, std::string_view title,
                                             std::string_view idNotification, std::string_view soundName) {
    // 3600 at 10:00 becomes 11:00. The dated form reads the clock again, so a negative wait is
    // already past there and is dropped.
    CreateNotification(eng::DeviceClock::Now().AddSeconds(secondsToWait), message, title, idNotification, soundName);
}

void NotificationManager::CancelNotifications() {
    // This takes the daily repeat with it, but leaves lock and switch alone, so later requests can
    // still schedule.
    eng::LocalNotifications::CancelAll();
    eng::Log::Info("Cancel Notifications");
}

void NotificationManager::RequestPermission() { StartRoutine(PermissionRoutine()); }

// Waits two seconds, asks, then looks once a frame until the answer is no longer pending, so the
// game keeps running while the player decides. The outcome is only logged.
eng::Routine NotificationManager::PermissionRoutine() {
    co_await eng::WaitForSeconds{PermissionDelaySeconds};
    eng::LocalNotifications::RequestPermission();
    while (eng::LocalNotifications::PermissionStatus() == eng::NotificationPermission::Pending) co_await eng::NextFrame{};
    const eng::NotificationPermission status = eng::LocalNotifications::PermissionStatus();
    if (status == eng::NotificationPermission::Allowed) eng::Log::Info("Permission granted");
    else if (status == eng::NotificationPermission::Denied) eng::Log::Info("Permission denied");
}

}  // namespace bm
