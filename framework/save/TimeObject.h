#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/DateTime.h"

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

void to_json(nlohmann::json& json, const TimeObject& time);
void from_json(const nlohmann::json& json, TimeObject& time);

}  // namespace bm
