/*
 * Holds one scene's selection state and mirrors it in a saved variable named by its GUID. The
 * first access through Data() loads the state; a setter goes through Mutable(), which loads it if
 * needed, changes one field and calls Write(), which stores the whole record. A restored backup or
 * an assignment clears initialized, so the next access reads the saved state again.
 */
#include "narrative/engine/NSceneRuntimeData.h"

#include <algorithm>

#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NSceneData.h"
#include "platform/core/Log.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

namespace {

eng::Guid GuidOf(const std::string& text) { return eng::Guid::Parse(text).value_or(eng::Guid::Empty()); }

std::string SceneName(const NSceneData* scene) { return scene != nullptr ? scene->dataName : std::string("?"); }

}  // namespace

// Copies only which scene and which saved variable this is. The state itself is read again on the
// next access, and the backup subscription is not copied, as its handler captures the other
// object.
NSceneRuntimeData& NSceneRuntimeData::operator=(const NSceneRuntimeData& other) {
    if (this != &other) {
        sceneData = other.sceneData;
        guid = other.guid;
        initialized = false;
    }
    return *this;
}

const NSceneRuntimeData::SavedData& NSceneRuntimeData::Data() const {
    if (initialized) return data;
    initialized = true;
    holdWrites = false;
    data = SavedData{};
    data.guid = guid;
    // A restored backup replaces the saved state: read it again rather than write this one over it.
    restored = SaveManager::OnSaveRestoreBackUp().Subscribe([this] { initialized = false; });

    const VariableBase* variable = SaveManager::GetPersistentVariableBase(GuidOf(guid));
    if (variable == nullptr) {
        eng::Log::Warning("The narrative scene " + SceneName(sceneData) + " keeps its state for this run only: no "
                          "saved variable has the GUID \"" + guid + "\"");
        return data;
    }
    const std::string text = variable->Value();
    if (text.empty()) return data;
    const std::string asideKey = "NSceneRuntimeData." + guid + ".Unreadable";
    StoredRecord<SavedData> stored = ReadStoredRecord<SavedData>(text, asideKey.c_str(), variable->FullPath().c_str());
    if (stored.record) {
        data = std::move(*stored.record);
        // The record's own GUID is kept in step with this object, whatever the saved text held.
        data.guid = guid;
    } else {
        // Unreadable text that was kept aside may be overwritten; if it could not be, writes are
        // held so that the saved text stays as it is.
        holdWrites = !stored.kept;
    }
    return data;
}

// Loading first matters: Write() stores the whole record, so changing a field on unread data would
// replace the other saved fields with defaults.
NSceneRuntimeData::SavedData& NSceneRuntimeData::Mutable() {
    Data();
    return data;
}

void NSceneRuntimeData::Write() {
    if (holdWrites) {
        eng::Log::Error("<color=red>The state of the narrative scene " + SceneName(sceneData) +
                        " is not saved: its unreadable saved state could not be kept aside and is left as it "
                        "is</color>");
        return;
    }
    SaveManager::SetPersistentVariable(GuidOf(guid), data);
}

void NSceneRuntimeData::OverwrittenActivities(Ids ids) {
    Mutable().overwrittenActivities = std::move(ids);
    Write();
}

void NSceneRuntimeData::OverwrittenActivitiesWithoutRandom(Ids ids) {
    Mutable().overwrittenActivitiesWithoutRandom = std::move(ids);
    Write();
}

void NSceneRuntimeData::PriorityActivities(Ids ids) {
    Mutable().priorityActivities = std::move(ids);
    Write();
}

void NSceneRuntimeData::SeedStepSinceLastLoad(int32_t step) {
    Mutable().seedStepSinceLastLoad = step;
    Write();
}

void NSceneRuntimeData::UsedItems(Ids ids) {
    Mutable().usedItems = std::move(ids);
    Write();
}

namespace {

// Repeats are kept: {5, 6} in front of {1, 5} gives {5, 6, 1, 5}.
NSceneRuntimeData::Ids InFront(const NSceneRuntimeData::Ids& ids, const NSceneRuntimeData::Ids& old) {
    NSceneRuntimeData::Ids joined = ids;
    joined.insert(joined.end(), old.begin(), old.end());
    return joined;
}

// Removes one entry per id given: taking {5} from {5, 6, 1, 5} leaves {6, 1, 5}, and an id not in
// the list is passed over. The list is a copy, so the caller's stays whole.
NSceneRuntimeData::Ids WithoutFirstOccurrences(NSceneRuntimeData::Ids list, const NSceneRuntimeData::Ids& ids) {
    for (int32_t id : ids)
        if (const auto found = std::find(list.begin(), list.end(), id); found != list.end()) list.erase(found);
    return list;
}

}  // namespace

void NSceneRuntimeData::InsertOverwrittenActivities(const Ids& ids) {
    if (ids.empty()) return;
    OverwrittenActivities(InFront(ids, OverwrittenActivities()));
}

void NSceneRuntimeData::InsertPriorityActivities(const Ids& ids) {
    if (ids.empty()) return;
    PriorityActivities(InFront(ids, PriorityActivities()));
}

bool NSceneRuntimeData::RemoveOverwrittenActivities(const Ids& ids) {
    if (!HasOverwrittenActivities()) return false;
    OverwrittenActivities(WithoutFirstOccurrences(OverwrittenActivities(), ids));
    return false;
}

bool NSceneRuntimeData::RemovePriorityActivities(const Ids& ids) {
    if (!HasPriorityActivities()) return false;
    PriorityActivities(WithoutFirstOccurrences(PriorityActivities(), ids));
    return false;
}

// Used items and the seed step are left alone, unlike in ResetData.
void NSceneRuntimeData::ClearActivitiesData() {
    OverwrittenActivities({});
    OverwrittenActivitiesWithoutRandom({});
    PriorityActivities({});
}

void NSceneRuntimeData::AddUsedItem(int32_t itemId) {
    Mutable().usedItems.push_back(itemId);
    Write();
}

// Without force, priority activities whose appear date recently changed survive in their order: of
// {3, 8, 9} with only 8 marked, {8} is left. With force the list is emptied.
void NSceneRuntimeData::ResetData(bool force) {
    OverwrittenActivities({});
    OverwrittenActivitiesWithoutRandom({});
    if (force) {
        PriorityActivities({});
    } else if (HasPriorityActivities()) {
        // An id that names no activity has no mark to keep it.
        Ids kept;
        for (int32_t id : PriorityActivities()) {
            const NActivityData* activity = NActivityDatabase::GetActivityById(id);
            if (activity != nullptr && activity->exclusions.AppearDateRecentlyChanged()) kept.push_back(id);
        }
        PriorityActivities(std::move(kept));
    }
    UsedItems({});
    SeedStepSinceLastLoad(0);
}

}  // namespace bm
