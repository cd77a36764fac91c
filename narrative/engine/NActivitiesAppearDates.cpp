/*
 * Holds the activities' appear windows in one process-wide map and writes them back as a single
 * JSON text. The public calls that use the map load it first if needed, then work in memory.
 * Changes reach the saved variable when the caller asks for it, so a batch can pass false and save
 * with its last change. Restoring a backup merely clears the loaded flag; the next such call reads
 * the text again, and changes not saved by then are lost.
 */
#include "narrative/engine/NActivitiesAppearDates.h"

#include <algorithm>

#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivityDatabase.h"
#include "platform/core/Log.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

namespace {

struct Store {
    std::map<int32_t, NActivitiesAppearDates::AppearDate> appearDates;
    bool initialized = false;
    bool holdWrites = false;   // the saved text is unreadable and could not be kept aside
    eng::Subscription restored;
};

Store& S() {
    static Store store;
    return store;
}

}  // namespace

// One member with a wrongly typed value is enough to make the whole record count as unreadable,
// even if its other members were read well.
bool NActivitiesAppearDates::DataParser::Unreadable() const {
    return unreadable ||
           std::any_of(members.begin(), members.end(), [](const DataParserMember& m) { return m.unreadable; });
}

const PersistentVariable<std::string>& NActivitiesAppearDates::ActivitiesAppearDatesData() {
    static const PersistentVariable<std::string> variable{"1aa137ee-33c7-4e97-bba1-b6ea1454825f", "Activities",
                                                          "ActivitiesAppearDates"};
    return variable;
}

std::string NActivitiesAppearDates::ActivitiesAppearDatesRawData() { return ActivitiesAppearDatesData().Value(); }

void NActivitiesAppearDates::ActivitiesAppearDatesRawData(const std::string& text) {
    ActivitiesAppearDatesData().Value(text);
}

void NActivitiesAppearDates::Initialize() {
    Store& s = S();
    // Set before the early returns below, so an empty or unreadable text also counts as loaded and
    // is not parsed again on every call.
    s.initialized = true;
    s.holdWrites = false;
    s.appearDates.clear();
    // A restored backup replaces the saved text: read it again rather than write this map over it.
    s.restored = SaveManager::OnSaveRestoreBackUp().Subscribe([] { S().initialized = false; });

    const std::string text = ActivitiesAppearDatesRawData();
    if (text.empty()) return;
    StoredRecord<DataParser> stored = ReadStoredRecord<DataParser>(text, UnreadableKey, "ActivitiesAppearDates");
    if (!stored.record) {
        // With a copy kept, later saves may replace the text. Without one, the map still takes
        // changes in memory, but UpdateSavedData refuses to write until the next Initialize.
        s.holdWrites = !stored.kept;
        return;
    }
    for (const DataParser::DataParserMember& member : stored.record->members) {
        if (s.appearDates.count(member.activityId) != 0)
            eng::Log::Warning("The appear dates hold activity " + std::to_string(member.activityId) +
                              " twice; the later entry stands");
        s.appearDates[member.activityId] = AppearDate{NDateRange::FromString(member.dateRange), member.recentlySet};
    }
}

bool NActivitiesAppearDates::Initialized() { return S().initialized; }

void NActivitiesAppearDates::EnsureLoaded() {
    if (!S().initialized) Initialize();
}

// The reference is to the live map, which a reload clears and refills, so do not hold iterators
// into it across other calls.
const std::map<int32_t, NActivitiesAppearDates::AppearDate>& NActivitiesAppearDates::AppearDates() {
    EnsureLoaded();
    return S().appearDates;
}

bool NActivitiesAppearDates::IsDateSet(int32_t activityId) {
    EnsureLoaded();
    return S().appearDates.count(activityId) != 0;
}

// An unset activity gets the default range, so use IsDateSet to tell it from one stored with that
// same range.
NDateRange NActivitiesAppearDates::GetDate(int32_t activityId) {
    EnsureLoaded();
    const auto found = S().appearDates.find(activityId);
    return found != S().appearDates.end() ? found->second.dateRange : NDateRange::Default();
}

void NActivitiesAppearDates::AddDate(int32_t activityId, const NDateRange& date, bool updateSavedDataAfter) {
    EnsureLoaded();
    // Replaces the whole entry, so the mark is set even when the window is the same as before.
    S().appearDates[activityId] = AppearDate{date, true};
    NActivityData* activity = NActivityDatabase::GetActivityById(activityId);
    // An id the database does not know keeps its window and only skips the priority list. The
    // insertion does not depend on whether a save was asked for.
    if (activity != nullptr && activity->exclusions.prioritizeWhenAppearDateChange && activity->scene != nullptr)
        activity->scene->runtimeData.InsertPriorityActivities({activityId});
    if (updateSavedDataAfter) UpdateSavedData();
}

void NActivitiesAppearDates::RemoveSetDate(int32_t activityId, bool updateSavedDataAfter) {
    EnsureLoaded();
    S().appearDates.erase(activityId);
    if (updateSavedDataAfter) UpdateSavedData();
}

void NActivitiesAppearDates::SetRecentlyChangedState(int32_t activityId, bool newState, bool updateSavedDataAfter) {
    EnsureLoaded();
    const auto found = S().appearDates.find(activityId);
    // An unchanged mark returns before the save, so this call cannot be relied on to write out
    // earlier unsaved changes.
    if (found == S().appearDates.end() || found->second.recentlyChanged == newState) return;
    found->second.recentlyChanged = newState;
    if (updateSavedDataAfter) UpdateSavedData();
}

bool NActivitiesAppearDates::GetRecentlyChangedState(int32_t activityId) {
    EnsureLoaded();
    const auto found = S().appearDates.find(activityId);
    return found != S().appearDates.end() && found->second.recentlyChanged;
}

void NActivitiesAppearDates::UpdateSavedData() {
    // Needed before writing: after a restore the map in memory is out of date, and without the
    // reload it would replace the restored text. It also settles holdWrites, which is checked
    // next.
    EnsureLoaded();
    if (S().holdWrites) {
        eng::Log::Error("<color=red>The appear dates are not saved: the unreadable saved text could not be kept "
                        "aside and is left as it is</color>");
        return;
    }
    DataParser parser;
    // The map runs in ascending id order, so 2001 is written before 3012 whichever was added
    // first.
    for (const auto& [id, date] : S().appearDates)
        parser.members.push_back({id, date.dateRange.ToString(), date.recentlyChanged});
    ActivitiesAppearDatesRawData(eng::RecordJson::ToJson(parser));
}

// The saved variable is left as it is, so the next use reads it again and unsaved changes are
// gone.
void NActivitiesAppearDates::ResetForTests() { S() = Store{}; }

}  // namespace bm
