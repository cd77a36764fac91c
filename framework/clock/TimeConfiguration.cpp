#include "framework/clock/TimeConfiguration.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"

namespace bm {

int TimeConfiguration::GetBlocksPerPeriod(eDayPeriods period) const {
    const TimeManagementUI* entry = colorByPeriod.Find(period);
    return entry ? entry->blocksOnDay : 0;
}

int TimeConfiguration::GetCurrentTimePeriod(eng::DateTime referenceTime) const {
    // Designer data with a zero length would divide by zero.
    if (hourDurationInMinutes <= 0 || dayDuration <= 0) {
        eng::Log::Error("<color=red>TimeConfiguration: hourDurationInMinutes and dayDuration must be positive</color>");
        return 0;
    }
    const double minutes = (referenceTime - eng::DateTime(2000, 1, 1)).TotalMinutes();
    // Floored and wrapped into 0..day-1, so a device clock set before 2000 (a reset phone reads 1970)
    // still gets its hour of the day rather than a negative block.
    const auto block = static_cast<int64_t>(std::floor(minutes / hourDurationInMinutes));
    const int64_t wrapped = block % dayDuration;
    return static_cast<int>(wrapped < 0 ? wrapped + dayDuration : wrapped);
}

eDayPeriods TimeConfiguration::GetPeriobByBlockIndex(int index) const {
    if (index < 0 || index > dayDuration) return eDayPeriods::none;
    int64_t sum = 0;
    for (const auto& [period, entry] : colorByPeriod) {
        if (entry.blocksOnDay <= 0) continue;
        if (sum <= index && index < sum + entry.blocksOnDay) return period;
        sum += entry.blocksOnDay;
    }
    return eDayPeriods::none;
}

std::vector<TimeManagementUI> TimeConfiguration::GetArrangedTimeDay() {
    std::vector<TimeManagementUI> day;
    int64_t total = 0;
    for (auto& [period, entry] : colorByPeriod) {
        entry.ownerPeriod = period;
        for (int i = 0; i < entry.blocksOnDay; ++i) day.push_back(entry);
        total += entry.blocksOnDay;
    }
    for (int64_t i = total; i < dayDuration; ++i) {
        TimeManagementUI blank;
        blank.periodColor = {1.f, 1.f, 1.f, 1.f};
        blank.textColor = {0.5f, 0.5f, 0.5f, 1.f};
        blank.blocksOnDay = 1;
        blank.ownerPeriod = eDayPeriods::none;
        day.push_back(blank);
    }
    return day;
}

}  // namespace bm
