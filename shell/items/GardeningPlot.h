#pragma once
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

// The gardening plot's saved record, as far as the shell reads it (the reminders and the
// navigation menu's badge): what is planted and when it is ready.
struct GardeningPlot {
    static constexpr int NoSeed = -1;

    std::string version = "1.0";
    std::string startTime = eng::DateTime::MinValue().ToString();
    std::string finishTime = eng::DateTime::MinValue().ToString();
    int seed = NoSeed;
    int count = 0;

    eng::DateTime FinishTime() const;
    bool Planted() const { return seed != NoSeed; }

    // The record in the saved text variable `key`, parsed afresh: a new plot (nothing planted) for
    // an empty text, and for an unreadable one with `unreadableWarning` logged.
    static GardeningPlot Read(const std::string& key, std::string_view unreadableWarning);
};
ENG_RECORD(GardeningPlot, version, startTime, finishTime, seed, count);

}  // namespace bm
