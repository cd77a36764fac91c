#pragma once
#include <string>

#include "platform/core/DateTime.h"

namespace bm {

// A window of time, both ends included. Its text form is exact to the tick:
// "start: 2024-05-01 00:00:00.0000000, end: 9999-12-31 23:59:59.9999999".
class NDateRange {
public:
    NDateRange() : NDateRange(Default()) {}
    NDateRange(eng::DateTime start, eng::DateTime end) : startDate(start), endDate(end) {}

    // From the earliest to the latest date-time there is.
    static NDateRange Default() { return {eng::DateTime::MinValue(), eng::DateTime::MaxValue()}; }

    const eng::DateTime& StartDate() const { return startDate; }
    const eng::DateTime& EndDate() const { return endDate; }
    bool Contains(const eng::DateTime& time) const { return startDate <= time && time <= endDate; }

    std::string ToString() const;
    // The range of a text form; the default range when the text is not one (logged when a date in
    // it does not read).
    static NDateRange FromString(const std::string& text);

    bool operator==(const NDateRange& other) const = default;

private:
    eng::DateTime startDate;
    eng::DateTime endDate;
};

}  // namespace bm
