#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/RecordJson.h"
#include "platform/core/Subscription.h"

namespace bm {

class NSceneData;

// The saved selection state of one narrative scene, kept in the object variable (type code 99)
// whose GUID the scene record names. Read on first use, again after the record is read anew and
// after every restore of a save backup; every change is written into the variable at once (the save
// stores it on its timer). A scene whose GUID no variable has keeps its state for the run only.
// An unreadable saved state is copied aside under "NSceneRuntimeData.<guid>.Unreadable" and an
// empty one used; when the copy cannot be made, nothing is written over it for the run. Main thread.
class NSceneRuntimeData {
public:
    struct SavedData {
        std::vector<int32_t> overwrittenActivities;                // forced in by a load request
        std::vector<int32_t> overwrittenActivitiesWithoutRandom;   // loaded into the running scene
        std::vector<int32_t> priorityActivities;                   // whose appear date just changed
        int32_t seedStepSinceLastLoad = 0;
        std::vector<int32_t> usedItems;   // consumable item ids taken in the current random block
        std::string guid;                 // not part of the record
        bool unreadable = false;          // not part of the record
        void OnWrongType(const char*) { unreadable = true; }
        bool Unreadable() const { return unreadable; }
    };
    using Ids = std::vector<int32_t>;

    NSceneRuntimeData() = default;
    NSceneRuntimeData(const NSceneRuntimeData& other) : sceneData(other.sceneData), guid(other.guid) {}
    NSceneRuntimeData& operator=(const NSceneRuntimeData& other);

    NSceneData* sceneData = nullptr;
    std::string guid;   // of the save variable, set by the designer

    const SavedData& Data() const;
    // The record was read anew: the saved state is read again at its next use.
    void OnAfterDeserialize() { initialized = false; }

    const Ids& OverwrittenActivities() const { return Data().overwrittenActivities; }
    void OverwrittenActivities(Ids ids);
    const Ids& OverwrittenActivitiesWithoutRandom() const { return Data().overwrittenActivitiesWithoutRandom; }
    void OverwrittenActivitiesWithoutRandom(Ids ids);
    const Ids& PriorityActivities() const { return Data().priorityActivities; }
    void PriorityActivities(Ids ids);
    int32_t SeedStepSinceLastLoad() const { return Data().seedStepSinceLastLoad; }
    void SeedStepSinceLastLoad(int32_t step);
    const Ids& UsedItems() const { return Data().usedItems; }
    void UsedItems(Ids ids);

    bool HasOverwrittenActivities() const { return !OverwrittenActivities().empty(); }
    bool HasOverwrittenActivitiesWithoutRandom() const { return !OverwrittenActivitiesWithoutRandom().empty(); }
    bool HasPriorityActivities() const { return !PriorityActivities().empty(); }
    bool HasUsedItems() const { return !UsedItems().empty(); }

    // The given ids go in front of the stored ones (duplicates kept); an empty list changes nothing.
    void InsertOverwrittenActivities(const Ids& ids);
    void InsertPriorityActivities(const Ids& ids);
    // Removes the first occurrence of each given id; always false.
    bool RemoveOverwrittenActivities(const Ids& ids);
    bool RemovePriorityActivities(const Ids& ids);
    void ClearActivitiesData();
    void AddUsedItem(int32_t itemId);
    // For a new random block: the forced lists go, and the priority list too when forced, else only
    // the ids whose appear date is no longer marked as recently changed; the used items are emptied
    // and the step goes back to 0.
    void ResetData(bool force);

private:
    void Write();
    SavedData& Mutable();

    mutable bool initialized = false;
    mutable SavedData data;
    mutable bool holdWrites = false;
    mutable eng::Subscription restored;
};
ENG_RECORD(NSceneRuntimeData::SavedData, overwrittenActivities, overwrittenActivitiesWithoutRandom, priorityActivities,
           seedStepSinceLastLoad, usedItems);

}  // namespace bm
