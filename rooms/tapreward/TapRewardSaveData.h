#pragma once
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

// The tap rewards' pause and the taps counted since the last one.
struct TapRewardSaveData {
    std::string version = "1.0";
    std::string reloadAt = eng::DateTime::MinValue().ToString();   // the end of the current pause
    int count = 0;

    eng::DateTime ReloadAt() const {
        const std::optional<eng::DateTime> parsed = eng::DateTime::Parse(reloadAt);
        return parsed ? *parsed : eng::DateTime::MinValue();
    }
    int Count() const { return count; }
    void SetReloadTime(const eng::DateTime& at) {
        reloadAt = at.ToString();
        count = 0;
    }
    void IncreaseCount() { ++count; }
    void Reset() {
        reloadAt = eng::DateTime::MinValue().ToString();
        count = 0;
    }
};
ENG_RECORD(TapRewardSaveData, version, reloadAt, count);

}  // namespace bm
