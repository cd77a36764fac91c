#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "narrative/engine/NDateRange.h"
#include "platform/core/RecordJson.h"

namespace bm {

// The appear dates of the narrative activities: the windows the story opens for single activities,
// by activity id, kept in one saved variable as JSON text. The map is read from the save on first
// use and after every restore of a save backup (so what memory held before the restore never
// overwrites it); after that the saved text is only written. An unreadable saved text is copied
// aside under `UnreadableKey` and an empty map used; when the copy cannot be made, the text is left
// alone and nothing is written over it while this map lasts. Main thread only.
class NActivitiesAppearDates {
public:
    struct AppearDate {
        NDateRange dateRange;
        bool recentlyChanged = false;   // set or changed since the activity's scene last cleared it
    };

    // The saved form: {"members":[{"activityId":3012,"dateRange":"start: ..., end: ...","recentlySet":true}]}.
    struct DataParser {
        struct DataParserMember {
            int32_t activityId = 0;
            std::string dateRange;
            bool recentlySet = false;
            bool unreadable = false;   // not part of the record
            void OnWrongType(const char*) { unreadable = true; }
        };
        std::vector<DataParserMember> members;
        bool unreadable = false;   // not part of the record
        void OnWrongType(const char*) { unreadable = true; }
        bool Unreadable() const;
    };

    static constexpr const char* UnreadableKey = "ActivitiesAppearDates.Unreadable";

    static const PersistentVariable<std::string>& ActivitiesAppearDatesData();
    static std::string ActivitiesAppearDatesRawData();
    static void ActivitiesAppearDatesRawData(const std::string& text);

    static const std::map<int32_t, AppearDate>& AppearDates();
    static bool IsDateSet(int32_t activityId);
    // The stored window, or the widest one.
    static NDateRange GetDate(int32_t activityId);
    // Sets the window and marks it recently changed; an activity whose rules ask for it joins its
    // scene's priority list.
    static void AddDate(int32_t activityId, const NDateRange& date, bool updateSavedDataAfter);
    // Saves when asked, also when there was nothing to remove.
    static void RemoveSetDate(int32_t activityId, bool updateSavedDataAfter);
    // Changes and saves only when the entry exists and its mark differs.
    static void SetRecentlyChangedState(int32_t activityId, bool newState, bool updateSavedDataAfter);
    static bool GetRecentlyChangedState(int32_t activityId);

    // Writes the whole map into the saved variable (the save stores it on its timer).
    static void UpdateSavedData();
    // (Re)reads the map from the saved variable.
    static void Initialize();
    static bool Initialized();

    static void ResetForTests();   // forgets the map, as in a new process

private:
    static void EnsureLoaded();
};
ENG_RECORD(NActivitiesAppearDates::DataParser::DataParserMember, activityId, dateRange, recentlySet);
ENG_RECORD(NActivitiesAppearDates::DataParser, members);

}  // namespace bm
