#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class AnalyticsResult { Ok, AnalyticsDisabled, InvalidData };

// "Ok", "AnalyticsDisabled", "InvalidData".
std::string_view ToString(AnalyticsResult result);

// The engine's built-in analytics, headless: nothing leaves the device. Events that would be sent
// are recorded so that tests and the device log can see them. Thread-safe.
class EngineAnalytics {
public:
    static bool Enabled();   // true until switched off, as on a device
    static void SetEnabled(bool enabled);
    static bool LimitUserTracking();
    static void SetLimitUserTracking(bool limit);
    // What the engine would collect beside events: device statistics and performance reports.
    static bool DeviceStatsEnabled();   // true until switched off
    static void SetDeviceStatsEnabled(bool enabled);
    static bool PerformanceReportingEnabled();   // true until switched off
    static void SetPerformanceReportingEnabled(bool enabled);

    // Disabled: AnalyticsDisabled. An empty name: InvalidData. Otherwise the event is recorded: Ok.
    static AnalyticsResult CustomEvent(std::string_view name);
    // The same with data, as named texts in their order.
    static AnalyticsResult CustomEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> data);
    // The data each recorded event carried, in the order of SentEvents (empty for none).
    static std::vector<std::vector<std::pair<std::string, std::string>>> SentEventData();

    // The user id of this run's analytics session: made once per process.
    static std::string SessionUserId();

    // The recorded events, oldest first; only the latest kMaxRecordedEvents are kept.
    static std::vector<std::string> SentEvents();
    static constexpr size_t kMaxRecordedEvents = 1000;

    // Back to the start state: every switch on, tracking not limited, nothing recorded.
    static void ClearForTests();
};

}  // namespace eng
