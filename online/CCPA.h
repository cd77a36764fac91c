#pragma once
#include <optional>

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
    static constexpr int NoAgeEntered = 999;   // what the start-up stores for "no age" and reads back as such
    static constexpr int MinStoredAge = 1;
    static constexpr int MaxStoredAge = 65;

    // The one reading of "PlayerAge" for every reader: nothing when absent or holding the no-age
    // value, else the stored number kept within 1 to 65. The age gates store different ranges
    // (one keeps up to 99 as typed, the others clamp to 1..65); readers must not disagree.
    static std::optional<int> StoredAge();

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
