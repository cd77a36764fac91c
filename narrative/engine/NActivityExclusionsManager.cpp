/*
 * Keeps the list of forced activity ids in memory and mirrors it to a player preference. The
 * public calls pass through EnsureRead, directly or by way of another method, before they use the
 * list, so the first use loads it and a restored save backup makes the next use load it again.
 * Changes edit the id list first, then WriteStoredData rebuilds the record from it and stores the
 * text.
 */
#include "narrative/engine/NActivityExclusionsManager.h"

#include <algorithm>

#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivityDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Subscription.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

namespace {

// The one state shared by the static methods. `forced` is the working list, `storedData` the
// record last read or built from it; `read` set to false makes both stale.
struct Store {
    std::vector<int32_t> forced;   // activity ids, in insertion order
    NActivityExclusionsManager::StoredData storedData;
    bool read = false;
    bool holdWrites = false;   // the stored text is unreadable and could not be kept aside
    eng::Subscription restored;
};

Store& S() {
    static Store store;
    return store;
}

}  // namespace

// A wrong type inside one entry marks that entry alone, so the entries are checked too: a single
// bad id makes the whole record count as unreadable.
bool NActivityExclusionsManager::StoredData::Unreadable() const {
    return unreadable || std::any_of(exclusions.begin(), exclusions.end(),
                                     [](const StoredActivityExclusionsData& e) { return e.unreadable; });
}

// Starts from an empty list, so calling it again replaces what was held instead of adding to it,
// and a missing or unreadable text leaves no activity forced.
void NActivityExclusionsManager::ReadStoredData() {
    Store& s = S();
    s.read = true;
    s.holdWrites = false;
    s.forced.clear();
    s.storedData = StoredData{};
    // The callback only marks the list stale, and the reading waits for the next EnsureRead. It
    // goes through S() and captures nothing.
    s.restored = SaveManager::OnSaveRestoreBackUp().Subscribe([] { S().read = false; });

    const std::string text = RawStoredData();
    if (!text.empty()) {
        StoredRecord<StoredData> stored = ReadStoredRecord<StoredData>(text, UnreadableKey, StoredDataKey);
        if (stored.record) s.storedData = std::move(*stored.record);
        else s.holdWrites = !stored.kept;
    }
    for (const StoredActivityExclusionsData& entry : s.storedData.exclusions) {
        s.forced.push_back(entry.activityID);
        if (NActivityDatabase::GetActivityById(entry.activityID) == nullptr)
            eng::Log::Warning("The forced activity " + std::to_string(entry.activityID) +
                              " names no activity of the database; it is kept and matches none");
    }
}

void NActivityExclusionsManager::EnsureRead() {
    if (!S().read) ReadStoredData();
}

// Rebuilds the record before either failure can return, so storedData() shows the current list
// even when the preference was not updated.
bool NActivityExclusionsManager::WriteStoredData() {
    EnsureRead();
    Store& s = S();
    s.storedData.exclusions.clear();
    for (int32_t id : s.forced) s.storedData.exclusions.push_back({id});
    if (s.holdWrites) {
        eng::Log::Error(std::string("<color=red>The forced activities are not stored: the unreadable text of ") +
                        StoredDataKey + " could not be kept aside and is left as it is</color>");
        return false;
    }
    if (!RawStoredData(eng::RecordJson::ToJson(s.storedData))) {
        eng::Log::Error(std::string("<color=red>The forced activities could not be stored in ") + StoredDataKey +
                        "; they hold for this run only</color>");
        return false;
    }
    return true;
}

std::vector<NActivityData*> NActivityExclusionsManager::ForcedToUnlockActivities() {
    EnsureRead();
    std::vector<NActivityData*> records;
    for (int32_t id : S().forced) records.push_back(NActivityDatabase::GetActivityById(id));
    return records;
}

const std::vector<int32_t>& NActivityExclusionsManager::ForcedActivityIds() {
    EnsureRead();
    return S().forced;
}

// Linear search by id, so two records with the same id are forced together.
bool NActivityExclusionsManager::IsForced(const NActivityData& activity) {
    const std::vector<int32_t>& forced = ForcedActivityIds();
    return std::find(forced.begin(), forced.end(), activity.id) != forced.end();
}

void NActivityExclusionsManager::AddForcedActivity(const NActivityData& activity) {
    // The read must come before the change: if the list were stale, the EnsureRead inside
    // WriteStoredData would reload it and lose the new id.
    EnsureRead();
    S().forced.push_back(activity.id);
    WriteStoredData();
}

// Duplicates count one by one: from the ids 7, 9, 7, removing 7 leaves 9, 7 and the activity is
// still forced. An id that is not in the list changes nothing, but the store is written all the
// same.
void NActivityExclusionsManager::RemoveForcedActivity(const NActivityData& activity) {
    EnsureRead();
    std::vector<int32_t>& forced = S().forced;
    if (const auto found = std::find(forced.begin(), forced.end(), activity.id); found != forced.end())
        forced.erase(found);
    WriteStoredData();
}

void NActivityExclusionsManager::ClearForcedActivities() {
    EnsureRead();
    S().forced.clear();
    WriteStoredData();
}

const NActivityExclusionsManager::StoredData& NActivityExclusionsManager::storedData() {
    EnsureRead();
    return S().storedData;
}

std::string NActivityExclusionsManager::RawStoredData() { return eng::PlayerPrefs::GetString(StoredDataKey); }

bool NActivityExclusionsManager::RawStoredData(const std::string& text) {
    return eng::PlayerPrefs::SetString(StoredDataKey, text);
}

// Replacing the whole store also drops the subscription and clears `read`, so the next use reads
// the preference, which is not touched here.
void NActivityExclusionsManager::ResetForTests() { S() = Store{}; }

}  // namespace bm
