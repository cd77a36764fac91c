#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"

namespace bm {

// Named date-times kept in the player preferences. Index keys "SavedDateKey_0", "SavedDateKey_1", ...
// hold the names; each date's text stands under "SavedDateValue_" + name, so no name can overwrite
// another preference (such as "CollectionN"). Main thread.
class DatesManager {
public:
    static constexpr const char* DateKey = "SavedDateKey_";
    static constexpr const char* DateValueKey = "SavedDateValue_";

    static void UpdateDate(std::string_view key, const eng::DateTime& date);
    // The minimum date-time when the name has no date.
    static eng::DateTime GetDate(std::string_view key);
    static void LoadData();
    static void SaveData();

    static void ResetForTests();   // forget what was loaded

private:
    static std::vector<std::pair<std::string, eng::DateTime>>& dates();
    static bool& dataLoaded();
};

// Booleans in the player preferences, as the integers 1 and 0.
class AdvancedPlayerPrefs {
public:
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static bool GetBool(std::string_view key) { return GetBool(key, false); }
};

}  // namespace bm
