#pragma once
#include <cstdint>
#include <map>
#include <optional>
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

// The cloud backend's analytics client. Every logged event is recorded here, oldest first, written
// to the log as "[cloud analytics] name {params}", and handed to the backend's client, which
// delivers it in order, once (capped while the backend is out of reach; nothing leaves the device
// without one). Events still waiting when the game pauses or quits are kept on the device and go,
// first, once a later run switches collection on. User settings go to the backend as they are made.
// Thread-safe.
class CloudAnalytics {
public:
    // The client's own name of the standard property that tells how the player signed up.
    static constexpr const char* SignUpMethodProperty = "sign_up_method";

    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    // Writes the events still waiting for the backend to the device (the game pauses or quits).
    static void KeepWaitingOnDevice();
    static bool AnalyticsCollectionEnabled();   // false until switched on, as the game ships it
    static void SetUserProperty(std::string_view name, std::string_view value);
    static std::map<std::string, std::string> UserProperties();
    static void SetUserId(std::string_view id);
    static std::optional<std::string> UserId();   // nothing until set
    static void SetSessionTimeoutDuration(int64_t seconds);
    static int64_t SessionTimeoutSeconds();       // 1800 until set

    static std::vector<CloudAnalyticsEvent> LoggedEvents();
    static constexpr size_t kMaxRecordedEvents = 1000;

    static void ClearForTests();
};

}  // namespace eng
