/*
 * Reads the age and the opt-outs from PlayerPrefs on each call and derives the minor status from
 * them.
 */
#include "framework/utils/PrivacyFlags.h"

#include <algorithm>

#include "platform/engine/PlayerPrefs.h"

namespace bm {

std::optional<int> PrivacyFlags::StoredAge() {
    if (!eng::PlayerPrefs::HasKey(PlayerAgeKey)) return std::nullopt;
    const int stored = eng::PlayerPrefs::GetInt(PlayerAgeKey, NoAgeEntered);
    // Must come before the clamp, which would turn 999 into a real age of 65.
    if (stored == NoAgeEntered) return std::nullopt;
    return std::clamp(stored, MinStoredAge, MaxStoredAge);
}

bool PrivacyFlags::GDPROut() { return eng::PlayerPrefs::GetInt(GDPROutKey, 0) != 0; }

bool PrivacyFlags::CCPAOut() { return eng::PlayerPrefs::GetInt(CCPAOutKey, 0) != 0; }

// Without a stored age 99 is used, so only an opt-out can then give true.
bool PrivacyFlags::IsMinor() { return StoredAge().value_or(UnknownAge) < AdultAge || GDPROut() || CCPAOut(); }

}  // namespace bm
