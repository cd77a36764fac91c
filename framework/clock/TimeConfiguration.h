#pragma once
#include <string>
#include <vector>

#include "framework/tools/QuarnSerializableDictionary.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

enum class eDayPeriods { none = 0, Sunrrise = 1, Day = 2, Night = 3 };

// One period of the day as the designers lay it out: its colours and its length in blocks.
struct TimeManagementUI {
    // Red, green, blue, alpha from 0 to 1.
    struct Color {
        float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
        bool operator==(const Color&) const = default;
    };

    Color periodColor{1.f, 1.f, 1.f, 1.f};
    Color textColor{0.f, 0.f, 0.f, 1.f};
    int blocksOnDay = 1;
    eDayPeriods ownerPeriod = eDayPeriods::none;
};

ENG_RECORD(TimeManagementUI::Color, r, g, b, a);
ENG_RECORD(TimeManagementUI, periodColor, textColor, blocksOnDay, ownerPeriod);

class TimeManagementUIDictionary : public QuarnSerializableDictionary<eDayPeriods, TimeManagementUI> {};

// The game day as blocks of time grouped into named periods (designer data "TimeConfig/TimeConfig").
class TimeConfiguration {
public:
    static constexpr const char* AssetConfigPath = "Assets/Resources/TimeConfig/";
    static constexpr const char* AssetName = "TimeConfig.asset";
    static std::string AssetDef() { return std::string(AssetConfigPath) + AssetName; }

    int minuteDuration = 60;          // seconds per minute
    int hourDurationInMinutes = 60;   // minutes per block
    int dayDuration = 24;             // blocks per day; must be positive
    std::vector<std::string> dayPeriodNames{"Day", "Night"};
    TimeManagementUIDictionary colorByPeriod;   // in designer order

    int blockDuration() const { return minuteDuration * hourDurationInMinutes; }   // seconds per block
    int dayLenght() const { return dayDuration; }
    const std::vector<std::string>& DayPeriodNames() const { return dayPeriodNames; }

    int GetBlocksPerPeriod(eDayPeriods period) const;   // 0 when the period is not in the table
    // The block of the day that `referenceTime` falls in (the hour, with the defaults).
    int GetCurrentTimePeriod(eng::DateTime referenceTime) const;
    eDayPeriods GetPeriobByBlockIndex(int index) const;
    // One entry per block for display: each period's entry repeated over its blocks, then blank
    // entries up to the day's length. Stamps each stored entry with its period.
    std::vector<TimeManagementUI> GetArrangedTimeDay();
};

ENG_RECORD(TimeConfiguration, minuteDuration, hourDurationInMinutes, dayDuration, dayPeriodNames, colorByPeriod);

}  // namespace bm
