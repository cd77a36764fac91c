#pragma once
#include <cstdint>

// The calendar date of an instant, shared by the date arithmetic and its text forms.
namespace eng::detail {

struct DateParts {
    int year, month, day, dayOfYear;
};

// Year, month, day and day of the year of `ticks` since 0001-01-01 (proleptic Gregorian).
DateParts SplitDate(int64_t ticks);

}  // namespace eng::detail
