#pragma once
#include "platform/engine/Component.h"

namespace bm {

// The player's age and privacy opt-outs, asked by every online feature before it acts. The flags
// live in the player preferences, so they exist before the save loads and survive a save restore;
// nothing is cached, a change counts from the next question.
class CCPA : public eng::Component {
public:
    static constexpr const char* PlayerAgeKey = "PlayerAge";
    static constexpr const char* GDPROutKey = "GDPROut";
    static constexpr const char* CCPAOutKey = "CCPAOut";
    static constexpr int UnknownAge = 99;   // no age entered yet counts as an adult
    static constexpr int AdultAge = 16;

    // A minor: under 16, or opted out under either regime.
    static bool isMinor();
    static bool isGDPR();
    static bool isCCPA();
    static bool isGDPRorCCPAOut();

    // Store the opt-out (1 or 0), then pass the new state on to the engine's analytics.
    static void GDPROptOut(bool value);
    static void CCPAOptOut(bool value);
    // The engine's analytics, device statistics and performance reports run only while neither
    // opt-out is set; the age plays no part here.
    static void SetVantorAnalytics();
};

}  // namespace bm
