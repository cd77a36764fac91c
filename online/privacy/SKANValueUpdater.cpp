/*
 * Adds one to a stored count, reading a missing count as 0.
 */
#include "online/privacy/SKANValueUpdater.h"

#include "platform/engine/PlayerPrefs.h"

namespace bm {

void SKANValueUpdater::AdWatched() { eng::PlayerPrefs::SetInt(AdsWatchedKey, eng::PlayerPrefs::GetInt(AdsWatchedKey, 0) + 1); }

}  // namespace bm
