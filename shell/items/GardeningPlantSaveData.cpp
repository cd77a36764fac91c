/*
 * Works out the plot's growth from its two stored dates and reads the record back from saved JSON
 * text. The dates are kept as text and parsed at each call, and a text that does not parse counts
 * as the minimum date.
 */
#include "shell/items/GardeningPlantSaveData.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"

namespace bm {

eng::DateTime GardeningPlantSaveData::StartTime() const { return eng::DateTime::Parse(startTime).value_or(eng::DateTime::MinValue()); }
eng::DateTime GardeningPlantSaveData::FinishTime() const { return eng::DateTime::Parse(finishTime).value_or(eng::DateTime::MinValue()); }

float GardeningPlantSaveData::RemainingSeconds(const eng::DateTime& now) const {
    return static_cast<float>((FinishTime() - now).TotalSeconds());
}

float GardeningPlantSaveData::GrowthProgress(const eng::DateTime& now) const {
    const float total = static_cast<float>((FinishTime() - StartTime()).TotalSeconds());
    if (!(total > 0.f)) return 1.f;
    // With a growth of 100 seconds and 25 left this gives 1 - 25/100 = 0.75. The clamp answers 0
    // for a time before the start and 1 for one past the finish.
    return std::clamp(1.f - RemainingSeconds(now) / total, 0.f, 1.f);
}

// Leaves the seed alone: the plot counts as planted only once SetSeed has stored one.
void GardeningPlantSaveData::SetTimes(const eng::DateTime& start, const eng::DateTime& finish) {
    startTime = start.ToString();
    finishTime = finish.ToString();
    // A stored count can be anything; at the largest value it stays there rather than wrapping.
    if (count < std::numeric_limits<int>::max()) ++count;
}

// Finishing at the current moment leaves 0 seconds, which makes a planted plot ready.
void GardeningPlantSaveData::Finish(const eng::DateTime& finish) { finishTime = finish.ToString(); }

void GardeningPlantSaveData::Reset() {
    startTime = eng::DateTime::MinValue().ToString();
    finishTime = eng::DateTime::MinValue().ToString();
    seed = NoSeed;
}

GardeningPlantSaveData GardeningPlantSaveData::Read(const std::string& key, std::string_view unreadableWarning) {
    const std::string text = SaveManager::GetPersistentVariable<std::string>(key, std::string());
    if (text.empty()) return GardeningPlantSaveData{};
    std::optional<GardeningPlantSaveData> plot = eng::RecordJson::FromJson<GardeningPlantSaveData>(text);
    if (!plot) {
        eng::Log::Warning(std::string(unreadableWarning));
        return GardeningPlantSaveData{};
    }
    return *plot;
}

}  // namespace bm
