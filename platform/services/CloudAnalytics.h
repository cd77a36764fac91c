#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// One parameter of a backend analytics event: a text, an integer or a double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    std::string ValueText() const;   // integers in plain digits, doubles in the general form
    bool operator==(const AnalyticsParameter&) const = default;
};

struct CloudAnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// The cloud backend's analytics client, headless: nothing leaves the device. Every logged event is
// recorded, oldest first, and written to the log as "[cloud analytics] name {params}" so that tests
// and the device log see what would have been sent. Thread-safe.
class CloudAnalytics {
public:
    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();   // false until switched on, as the game ships it

    static std::vector<CloudAnalyticsEvent> LoggedEvents();
    static constexpr size_t kMaxRecordedEvents = 1000;

    static void ClearForTests();
};

}  // namespace eng
