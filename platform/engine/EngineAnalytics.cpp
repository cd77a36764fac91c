/*
 * Keeps the analytics switches and a bounded record of events in one process-wide state.
 * CustomEvent is the way in: it checks the switch and the name, then appends to two parallel
 * queues, which SentEvents and SentEventData copy out. The switches are atomics used without the
 * lock, while the queues and the session id are touched only under the mutex. ClearForTests is
 * registered as a process-state reset when the program's statics are set up.
 */
#include "platform/engine/EngineAnalytics.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/core/Guid.h"
#include "platform/core/ProcessState.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::EngineAnalytics", [] { eng::EngineAnalytics::ClearForTests(); });

}  // namespace

namespace eng {
namespace {

// The switches are read from any thread on their own; only the record of sent events needs the lock.
struct AnalyticsState {
    std::atomic<bool> enabled = true;
    std::atomic<bool> limitUserTracking = false;
    std::atomic<bool> deviceStats = true;
    std::atomic<bool> performanceReporting = true;
    std::mutex mutex;
    // Runs in step with data: the same position in both describes one event, so every push, pop
    // and clear must touch both under one lock.
    std::deque<std::string> sent;
    std::deque<std::vector<std::pair<std::string, std::string>>> data;
    // Empty means not made yet; SessionUserId fills it on first use.
    std::string sessionUserId;
};

AnalyticsState& State() {
    // Built on first use, so it is ready whenever the reset runs, whatever the order of static
    // initialization.
    static AnalyticsState state;
    return state;
}

}  // namespace

std::string_view ToString(AnalyticsResult result) {
    switch (result) {
        case AnalyticsResult::Ok: return "Ok";
        case AnalyticsResult::AnalyticsDisabled: return "AnalyticsDisabled";
        case AnalyticsResult::InvalidData: return "InvalidData";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // about an unhandled new one.
    return "Unknown";
}

bool EngineAnalytics::Enabled() { return State().enabled; }
void EngineAnalytics::SetEnabled(bool enabled) { State().enabled = enabled; }
bool EngineAnalytics::LimitUserTracking() { return State().limitUserTracking; }
void EngineAnalytics::SetLimitUserTracking(bool limit) { State().limitUserTracking = limit; }
bool EngineAnalytics::DeviceStatsEnabled() { return State().deviceStats; }
void EngineAnalytics::SetDeviceStatsEnabled(bool enabled) { State().deviceStats = enabled; }
bool EngineAnalytics::PerformanceReportingEnabled() { return State().performanceReporting; }
void EngineAnalytics::SetPerformanceReportingEnabled(bool enabled) { State().performanceReporting = enabled; }

// The empty list still takes a place in data, which keeps the queues aligned.
AnalyticsResult EngineAnalytics::CustomEvent(std::string_view name) { return CustomEvent(name, {}); }

AnalyticsResult EngineAnalytics::CustomEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> data) {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    // Checked before the name, so an empty name while disabled gives AnalyticsDisabled. Neither
    // refusal touches the record.
    if (!s.enabled) return AnalyticsResult::AnalyticsDisabled;
    if (name.empty()) return AnalyticsResult::InvalidData;
    // A long run must not grow the record without end.
    if (s.sent.size() >= kMaxRecordedEvents) {
        // At 1000 events the oldest goes first, so the record stays at 1000 instead of reaching
        // 1001.
        s.sent.pop_front();
        s.data.pop_front();
    }
    s.sent.emplace_back(name);
    s.data.push_back(std::move(data));
    return AnalyticsResult::Ok;
}

std::vector<std::vector<std::pair<std::string, std::string>>> EngineAnalytics::SentEventData() {
    std::lock_guard lock(State().mutex);
    // The copy is complete before the lock is released, so later events cannot disturb the
    // caller's result.
    return {State().data.begin(), State().data.end()};
}

std::string EngineAnalytics::SessionUserId() {
    std::lock_guard lock(State().mutex);
    // Tested and made under the lock, so two threads asking first get the same id.
    if (State().sessionUserId.empty()) State().sessionUserId = Guid::NewGuid().ToString();
    return State().sessionUserId;
}

std::vector<std::string> EngineAnalytics::SentEvents() {
    std::lock_guard lock(State().mutex);
    return {State().sent.begin(), State().sent.end()};
}

void EngineAnalytics::ClearForTests() {
    std::lock_guard lock(State().mutex);
    State().enabled = true;
    State().limitUserTracking = false;
    State().deviceStats = true;
    State().performanceReporting = true;
    State().sent.clear();
    State().data.clear();
}

}  // namespace eng
