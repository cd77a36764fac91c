#include "rooms/dressupstore/DressUpStoreSaveDataManager.h"

#include <algorithm>

#include "framework/clock/NTimeManager.h"
#include "platform/core/RecordJson.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

eng::Routine DressUpStoreSaveDataManager::LoadFromSaveManager() { co_await ReadDressUpStoreSaveData(); }

eng::Routine DressUpStoreSaveDataManager::ReadDressUpStoreSaveData() {
    const std::string text = rawStoreData.Value();
    dressUpStoreSaveData = DressUpStoreSave{};
    holdWrites = false;
    if (!text.empty()) {
        // A member of the wrong type counts as unreadable too: a default there would empty a slider
        // until its restock and write over what the text held.
        StoredRecord<DressUpStoreSave> stored =
            ReadStoredRecord<DressUpStoreSave>(text, UnreadableKey, "DressUpStore", RecordReading::Strict);
        if (stored.record) dressUpStoreSaveData = std::move(*stored.record);
        holdWrites = !stored.kept;   // the stored text is its only copy: nothing is written over it
    }
    dressUpStoreSaveData.ProcessSavedData();
    co_await eng::WaitForEndOfFrame{};
    WriteDressUpStoreSaveData();
}

void DressUpStoreSaveDataManager::WriteDressUpStoreSaveData() {
    if (holdWrites) return;
    rawStoreData.Value(eng::RecordJson::ToJson(dressUpStoreSaveData));
}

void DressUpStoreSaveDataManager::DeleteDressUpStoreSaveData() {
    holdWrites = false;   // a deliberate delete replaces whatever is stored
    rawStoreData.Value(std::string());
    StartRoutine(ReadDressUpStoreSaveData());
}

void DressUpStoreSaveDataManager::AddInteractedOnSlider(DressUpSliderType sliderType) {
    if (std::find(interactedOnSliders.begin(), interactedOnSliders.end(), sliderType) == interactedOnSliders.end())
        interactedOnSliders.push_back(sliderType);
}

eng::DateTime DressUpStoreSaveDataManager::GetNotificationFireTime() const {
    if (interactedOnSliders.empty()) return eng::DateTime::MinValue();
    std::vector<eng::DateTime> times;
    for (DressUpSliderType slider : interactedOnSliders) times.push_back(dressUpStoreSaveData.GetSliderReloadTime(slider));
    if (times.size() == 1) return times.front();
    const eng::DateTime now = NTimeManager::CurrentTime();
    eng::DateTime best = times.front();
    auto distance = [&](const eng::DateTime& t) {
        const int64_t d = t.Ticks() - now.Ticks();
        return d < 0 ? -d : d;
    };
    for (const auto& t : times)
        if (distance(t) < distance(best)) best = t;
    return best;
}

}  // namespace bm
