/*
 * Records analytics events and user settings in process-wide state and passes them on to the
 * backend's client. LogEvent builds a log text and a JSON form of the event, then stores and
 * queues it under one lock. The setters follow another pattern: they change the state under the
 * lock, release it, and then send just the change. The getters return copies, so callers never
 * hold a reference into the guarded state.
 */
#include "platform/services/CloudAnalytics.h"

#include <deque>
#include <mutex>
#include <fmt/format.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/CloudBackendProtocol.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::CloudAnalytics", [] { eng::CloudAnalytics::ClearForTests(); });

}  // namespace

namespace eng {

namespace {

// The lock guards the other members. The starting values are repeated in ClearForTests and must
// stay the same there.
struct State {
    std::mutex lock;
    std::deque<CloudAnalyticsEvent> events;
    bool collection = false;
    std::map<std::string, std::string> properties;
    std::optional<std::string> userId;
    int64_t sessionTimeout = 1800;
};

State& S() {
    static State state;
    return state;
}

// Keeps the type of a value, so the integer 3 travels as a JSON number and the text 3 as a string.
// ValueText, used for the log, loses that difference.
OrderedJson WireEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    OrderedJson list = OrderedJson::array();
    for (const AnalyticsParameter& p : parameters) {
        OrderedJson value;
        if (const auto* text = std::get_if<std::string>(&p.value)) value = *text;
        else if (const auto* number = std::get_if<int64_t>(&p.value)) value = *number;
        else value = std::get<double>(p.value);
        list.push_back({{"name", p.name}, {"value", std::move(value)}});
    }
    return {{"name", std::string(name)}, {"parameters", std::move(list)}};
}

// A change of the user's settings, for the backend.
void SendUser(OrderedJson change) {
    // No callback is given, so the outcome of a settings change is not seen here.
    detail::CloudClient::Get().Call("POST", cloudwire::kAnalyticsUser + detail::DeviceQuery(DeviceInfo::UniqueIdentifier()),
                                    DumpCompact(change), nullptr, detail::CallRetry::UntilReached);
}

}  // namespace

std::string AnalyticsParameter::ValueText() const {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    return NumberText::FormatDouble(std::get<double>(value));
}

void CloudAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    std::string shown;
    for (const AnalyticsParameter& p : parameters)
        shown += fmt::format("{}{}={}", shown.empty() ? "" : ", ", p.name, p.ValueText());
    // Both the shown text and the wire form read the parameters, so they have to be finished
    // before the move into the record below.
    OrderedJson wire = WireEvent(name, parameters);
    const std::string device = DeviceInfo::UniqueIdentifier();
    {
        // One lock over the record and the hand-over, so the backend gets them in the recorded order.
        // Without a backend nothing leaves the device.
        std::lock_guard<std::mutex> guard(S().lock);
        // With 1000 events recorded, the next one pushes out the oldest, from this record alone;
        // the backend's queue is separate.
        S().events.push_back(CloudAnalyticsEvent{std::string(name), std::move(parameters)});
        while (S().events.size() > kMaxRecordedEvents) S().events.pop_front();
        // Runs with the lock held, so nothing it calls may come back into this class on the same
        // thread.
        detail::CloudClient::Get().QueueAnalytics(device, std::move(wire));
    }
    Log::Info(fmt::format("[cloud analytics] {} {{{}}}", name, shown));
}

// LogEvent does not look at this flag: events are recorded and queued in either state.
void CloudAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard<std::mutex> guard(S().lock);
        S().collection = enabled;
    }
    SendUser({{"collectionEnabled", enabled}});
    // With collection on, what an earlier run kept on the device goes first.
    if (enabled) detail::CloudClient::Get().ReleaseKept();
}

void CloudAnalytics::KeepWaitingOnDevice() { detail::CloudClient::Get().KeepOnDevice(); }

void CloudAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    {
        std::lock_guard<std::mutex> guard(S().lock);
        S().properties[std::string(name)] = std::string(value);
    }
    SendUser({{"properties", {{std::string(name), std::string(value)}}}});
}

std::map<std::string, std::string> CloudAnalytics::UserProperties() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().properties;
}

// An empty id still counts as set: UserId then returns an empty text, not nothing.
void CloudAnalytics::SetUserId(std::string_view id) {
    {
        std::lock_guard<std::mutex> guard(S().lock);
        S().userId = std::string(id);
    }
    SendUser({{"userId", std::string(id)}});
}

std::optional<std::string> CloudAnalytics::UserId() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().userId;
}

void CloudAnalytics::SetSessionTimeoutDuration(int64_t seconds) {
    {
        std::lock_guard<std::mutex> guard(S().lock);
        S().sessionTimeout = seconds;
    }
    SendUser({{"sessionTimeoutSeconds", seconds}});
}

int64_t CloudAnalytics::SessionTimeoutSeconds() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().sessionTimeout;
}

bool CloudAnalytics::AnalyticsCollectionEnabled() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().collection;
}

std::vector<CloudAnalyticsEvent> CloudAnalytics::LoggedEvents() {
    std::lock_guard<std::mutex> guard(S().lock);
    // Copies the deque into a vector while the lock is held, oldest first.
    return {S().events.begin(), S().events.end()};
}

void CloudAnalytics::ClearForTests() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().events.clear();
    S().collection = false;
    S().properties.clear();
    S().userId.reset();
    S().sessionTimeout = 1800;
}

}  // namespace eng
