#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/RecordJson.h"

namespace bm {

class NActivityData;

// Activities forced to be available whatever their rules say, for tools and debugging. Kept in
// the player preference "NActivityExclusionsStoredData" outside the save, read on first use and
// after every restore of a save backup. A stored id that names no activity stays in the list (and
// in what is written back) but matches no activity. An unreadable stored text is copied aside under
// `UnreadableKey` and an empty list used; when the copy cannot be made, nothing is written over
// the text while this list lasts. Main thread only.
class NActivityExclusionsManager {
public:
    static constexpr const char* StoredDataKey = "NActivityExclusionsStoredData";
    static constexpr const char* UnreadableKey = "NActivityExclusionsStoredData.Unreadable";

    struct StoredActivityExclusionsData {
        int32_t activityID = 0;
        int32_t ActivityID() const { return activityID; }
        bool unreadable = false;   // not part of the record
        void OnWrongType(const char*) { unreadable = true; }
    };
    // {"exclusions":[{"activityID":3012},{"activityID":5001}]}
    struct StoredData {
        std::vector<StoredActivityExclusionsData> exclusions;
        bool unreadable = false;   // not part of the record
        void OnWrongType(const char*) { unreadable = true; }
        bool Unreadable() const;
    };

    // The forced records in insertion order, duplicates kept; nullptr for an id naming no activity.
    static std::vector<NActivityData*> ForcedToUnlockActivities();
    static const std::vector<int32_t>& ForcedActivityIds();
    static bool IsForced(const NActivityData& activity);

    // Each change writes the store at once.
    static void AddForcedActivity(const NActivityData& activity);
    static void RemoveForcedActivity(const NActivityData& activity);   // its first occurrence
    static void ClearForcedActivities();

    static void ReadStoredData();
    // False, logged, when the preference refused the text or the stored text must be kept.
    static bool WriteStoredData();
    static const StoredData& storedData();
    static std::string RawStoredData();
    static bool RawStoredData(const std::string& text);

    static void ResetForTests();   // forgets the list, as in a new process

private:
    static void EnsureRead();
};
ENG_RECORD(NActivityExclusionsManager::StoredActivityExclusionsData, activityID);
ENG_RECORD(NActivityExclusionsManager::StoredData, exclusions);

}  // namespace bm
