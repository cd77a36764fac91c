#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/services/CloudAnalytics.h"

namespace bm {

// The cloud backend manager, as far as analytics goes: every event bound for the backend passes
// SendEvents, which drops a minor's events, puts "timeStamp", "Level" and "userID" in front of the
// caller's parameters and holds events in arrival order until the backend's analytics has started.
class FirebaseManager : public eng::Component {
public:
    using Parameters = std::vector<eng::AnalyticsParameter>;

    bool usesAnalytics = true;   // designer may switch the analytics start off

    static void SendEvents(std::string_view eventName, const Parameters& parameters = {});

    static bool AnalyticsInitialized();
    static std::string UserID();   // nothing assigns it yet, so events carry it empty
    // Events raised before analytics started, as they were raised (common parameters included).
    static std::vector<std::pair<std::string, Parameters>> FIFOEvents();

    // The backend start; nothing starts in this run for a minor.
    void InitFirebase();

    // Tests: back to a process that never started analytics.
    static void ResetForTests();

protected:
    void Start() override;

private:
    friend class FirebaseAnalyticsManager;
    eng::DateTime startingAppTime;
};

// The backend's analytics start and the flush of the events that waited for it.
class FirebaseAnalyticsManager {
public:
    // Collection on, ready flag set, "OnOpenApp" sent, then the waiting events in their order.
    // Nothing for a minor.
    void InitializeAnalytics();
};

}  // namespace bm
