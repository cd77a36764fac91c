#pragma once
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace bm {

// Countdowns against the game time (NTimeManager::CurrentTime).
class TimerUtils {
public:
    // The localised remaining-time text; empty for a negative span or less than one second.
    // `format` empty: plain decimal numbers; otherwise a localisation key whose text is the number
    // pattern ("00" gives two digits).
    static std::string GetRaminingTimeForSpan(eng::TimeSpan spanLeft, std::string_view format = {});
    static bool TimeHasPassed(eng::DateTime targetTime);
    static eng::TimeSpan TimeUntil(eng::DateTime targetTime);
    // The share of the interval that has passed, in percent (below 0 before, above 100 after).
    static double GetPercentageRemainingTime(eng::DateTime startDate, eng::DateTime endDate);
    // Holds a stored wait to at most one interval after `now`. A wait stored while the device's
    // clock was ahead would otherwise outlast the interval that made it once the clock is put
    // right; a clock moved forward may still end a wait early. True when `end` was brought back:
    // the caller stores it then, so that the held end stays put instead of moving on with the clock.
    static bool HoldStoredWait(eng::DateTime& end, eng::DateTime now, eng::TimeSpan interval);

    // An integer in a custom number pattern: "0" digit or zero, "#" digit if any, quoted text and
    // "\" escapes kept as they are; a "." followed by "0"s adds that many zero decimals.
    static std::string FormatNumber(int value, std::string_view pattern);
};

}  // namespace bm
