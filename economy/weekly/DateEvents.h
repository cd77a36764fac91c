#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"

namespace bm {

// Named dates kept in player preferences: "SavedTime_Key_<i>" holds the i-th name and the preference
// of that name its date, in the save system's text form, read back as local time. Main thread.
class DateEvents {
public:
    static constexpr const char* KeyPrefix = "SavedTime_Key_";

    // The date of that name, or the minimum date.
    static eng::DateTime GetDate(const std::string& Key);
    // Sets or adds the date, then writes every date.
    static void UpdateDatePair(const std::string& Key, const eng::DateTime& date);
    static void LoadDateData();
    static void SaveDates();
    static std::string DateToString(const eng::DateTime& date);
    static std::optional<eng::DateTime> StringToDate(std::string_view text);

    static void ResetForTests();   // forgets what was loaded
};

}  // namespace bm
