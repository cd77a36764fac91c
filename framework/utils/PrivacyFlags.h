#pragma once
#include <optional>

namespace bm {

// The stored age and privacy opt-outs, read the one way every subsystem must agree on. The online
// services' privacy flags answer through these; the app services and the game shell, which sit
// below them, read them here. Nothing is cached: a change counts from the next question.
struct PrivacyFlags {
    static constexpr const char* PlayerAgeKey = "PlayerAge";
    static constexpr const char* GDPROutKey = "GDPROut";
    static constexpr const char* CCPAOutKey = "CCPAOut";
    static constexpr int UnknownAge = 99;      // no age entered yet counts as an adult
    static constexpr int AdultAge = 16;
    static constexpr int NoAgeEntered = 999;   // what the start-up stores for "no age" and reads back as such
    static constexpr int MinStoredAge = 1;
    static constexpr int MaxStoredAge = 65;

    // Nothing when "PlayerAge" is absent or holds the no-age value, else the stored number kept
    // within 1 to 65. The age gates store different ranges (one keeps up to 99 as typed, the
    // others clamp to 1..65); readers must not disagree.
    static std::optional<int> StoredAge();
    static bool GDPROut();
    static bool CCPAOut();
    // Under 16, or opted out under either regime.
    static bool IsMinor();
};

}  // namespace bm
