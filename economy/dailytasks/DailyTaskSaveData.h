#pragma once
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

// The daily tasks' saved state. Dates are kept as the save's date-time text.
struct DailyTaskSaveData {
    std::string version = "1.0";
    std::string reloadAt = eng::DateTime::MinValue().ToString();          // when the set is replaced
    std::string lastCompletedAt = eng::DateTime::MinValue().ToString();   // when a whole set was last done
    int streak = 0;
    int count = 0;           // tasks of the current set completed
    bool claimed = true;     // the current set's reward was claimed
    int reloadTimeInHours = 0;
};
ENG_RECORD(DailyTaskSaveData, version, reloadAt, lastCompletedAt, streak, count, claimed, reloadTimeInHours);

}  // namespace bm
