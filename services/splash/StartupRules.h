#pragma once
#include <string>

#include "platform/core/DateTime.h"

namespace bm {

// The consent region: devices whose UTC offset, in whole hours toward zero, lies from -2 to +3.
bool InConsentRegion(eng::TimeSpan utcOffset);
// "EU" inside the region, "WW" outside.
std::string UserTypeFor(eng::TimeSpan utcOffset);

// The splash bar: the smaller of the load progress and the elapsed share of 10.01 s, kept in the
// step's band.
float SplashBarFill(float loadProgress, double elapsedSeconds, float lowest, float highest);

// With the tutorial finished, the full-screen offer comes on every third launch.
bool CrossPromoDue(int tutorialFinished, int sessions);

}  // namespace bm
