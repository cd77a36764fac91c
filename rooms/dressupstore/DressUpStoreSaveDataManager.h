#pragma once
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "rooms/dressupstore/DressUpStoreSave.h"

namespace bm {

// Keeps the dress-up store's record in the save. The store reads it each time it opens.
class DressUpStoreSaveDataManager : public eng::Component {
public:
    // Where a stored text that is not a readable record is kept aside before a new record replaces it.
    static constexpr const char* UnreadableKey = "DressUpStore.Unreadable";

    PersistentVariable<std::string> rawStoreData{"aa9dcc03-b650-4e5d-8974-06619f3a5164", "Stores", "DressUpStore"};
    DressUpStoreSave dressUpStoreSaveData;
    std::vector<DressUpSliderType> interactedOnSliders;   // this run only

    DressUpStoreSave& SaveData() { return dressUpStoreSaveData; }
    const DressUpStoreSave& SaveData() const { return dressUpStoreSaveData; }
    eng::Routine LoadFromSaveManager();
    // Reads (or creates) the record, processes it, and writes it back at the end of the frame.
    eng::Routine ReadDressUpStoreSaveData();
    void WriteDressUpStoreSaveData();
    void DeleteDressUpStoreSaveData();
    void AddInteractedOnSlider(DressUpSliderType sliderType);
    // When the store-refresh notification should fire; the minimum date-time when no slider was used.
    eng::DateTime GetNotificationFireTime() const;

private:
    bool holdWrites = false;   // an unreadable record could not be kept aside this read
};

}  // namespace bm
