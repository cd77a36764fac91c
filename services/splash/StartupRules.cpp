/*
 * Holds the launch rules as functions without state, so the same input gives the same region, bar
 * fill or offer decision.
 */
#include "services/splash/StartupRules.h"

#include <algorithm>

namespace bm {
namespace {

constexpr double kBarSeconds = 10.01;

}  // namespace

bool InConsentRegion(eng::TimeSpan utcOffset) {
    const int hours = utcOffset.Hours();   // keeps its sign and drops the minutes: -2:30 is -2
    return hours >= -2 && hours <= 3;
}

std::string UserTypeFor(eng::TimeSpan utcOffset) { return InConsentRegion(utcOffset) ? "EU" : "WW"; }

float SplashBarFill(float loadProgress, double elapsedSeconds, float lowest, float highest) {
    const float p = std::min(loadProgress, static_cast<float>(elapsedSeconds / kBarSeconds));
    if (p < lowest) return lowest;
    if (p > highest) return highest;
    return p;
}

bool CrossPromoDue(int tutorialFinished, int sessions) { return tutorialFinished == 1 && sessions % 3 == 0; }

}  // namespace bm
