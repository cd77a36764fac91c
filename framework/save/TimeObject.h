#pragma once
#include <cstdint>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

enum class TimeObjectType : int32_t { Miliseconds = 0, Seconds = 1, Minutes = 2, Hours = 3, Days = 4 };

// A designer-set duration: a value in a unit.
struct TimeObject {
    TimeObject() = default;
    TimeObject(double value_, TimeObjectType type_) : value(value_), type(type_) {}

    // Fractions allowed; a unit outside the list gives zero.
    eng::TimeSpan TimeSpan() const;
    operator eng::TimeSpan() const { return TimeSpan(); }

    double value = 0;
    TimeObjectType type = TimeObjectType::Seconds;
};

ENG_RECORD(TimeObject, value, type);

}  // namespace bm
