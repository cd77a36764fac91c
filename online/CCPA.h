#pragma once
#include <optional>

#include "framework/utils/PrivacyFlags.h"
#include "platform/engine/Component.h"

namespace bm {

// The player's age and privacy opt-outs, asked by every online feature before it acts. The flags
// live in the player preferences, so they exist before the save loads and survive a save restore;
// nothing is cached, a change counts from the next question.
class CCPA : public eng::Component {
public:
    static constexpr const char* PlayerAgeKey = PrivacyFlags::PlayerAgeKey;
    static constexpr const char* GDPROutKey = PrivacyFlags::GDPROutKey;
    static constexpr const char* CCPAOutKey = PrivacyFlags::CCPAOutKey;
    static constexpr int UnknownAge = PrivacyFlags::UnknownAge;
    static constexpr int AdultAge = PrivacyFlags::AdultAge;
    static constexpr int NoAgeEntered = PrivacyFlags::NoAgeEntered;
    static constexpr int MinStoredAge = PrivacyFlags::MinStoredAge;
    static constexpr int MaxStoredAge = PrivacyFlags::MaxStoredAge;

    // The one reading of "PlayerAge" for every reader (see PrivacyFlags).
    static std::optional<int> StoredAge() { return PrivacyFlags::StoredAge(); }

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
