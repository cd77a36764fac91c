#pragma once
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

// The gardening plot's saved record: what is planted, when the planting started and when it is (or
// was) ready, and how many plantings there have been. The gardening scene writes it; the reminders
// and the navigation menu's badge read it.
struct GardeningPlantSaveData {
    static constexpr int NoSeed = -1;

    std::string version = "1.0";
    std::string startTime = eng::DateTime::MinValue().ToString();
    std::string finishTime = eng::DateTime::MinValue().ToString();
    int seed = NoSeed;
    int count = 0;

    eng::DateTime StartTime() const;
    eng::DateTime FinishTime() const;
    int Seed() const { return seed; }
    int Count() const { return count; }
    bool Planted() const { return seed != NoSeed; }

    // Seconds left until the finish, as the single-precision number every reader compares.
    float RemainingSeconds(const eng::DateTime& now) const;
    // Planted and at or past its finish. An empty plot is never ready, whatever its dates say.
    bool IsReady(const eng::DateTime& now) const { return Planted() && RemainingSeconds(now) <= 0.f; }
    // How much of the growth has passed, 0 to 1. A growth of no length (start at the finish, or
    // after it) is all grown, rather than a division by zero.
    float GrowthProgress(const eng::DateTime& now) const;

    // A new planting: both times, and one more planting counted.
    void SetTimes(const eng::DateTime& start, const eng::DateTime& finish);
    // Finishing early: the finish only.
    void Finish(const eng::DateTime& finish);
    void SetSeed(int value) { seed = value; }
    // The plot empty and undated again; the count and the version stay.
    void Reset();

    // The record in the saved text variable `key`, parsed afresh: a new plot (nothing planted) for
    // an empty text, and for an unreadable one with `unreadableWarning` logged.
    static GardeningPlantSaveData Read(const std::string& key, std::string_view unreadableWarning);
};
ENG_RECORD(GardeningPlantSaveData, version, startTime, finishTime, seed, count);

}  // namespace bm
