/*
 * Helpers for moving record members to and from JSON: float conversion in both directions, and the
 * reporting of values of the wrong kind. A mistyped member is counted and logged, while a value
 * that should be an object but is not raises an exception.
 */
#include "platform/core/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace eng::record_json_detail {

double ShortestFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    // Goes through the shortest text that reads back as the same float: 0.1f becomes the double
    // 0.1, where plain widening gives 0.10000000149011612.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double out = static_cast<double>(value);
    std::from_chars(text, written.ptr, out);
    return out;
}

std::optional<float> FitFloat(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Halfway above the largest float is where rounding would reach infinity.
    constexpr double limit = 3.4028235677973366e38;
    // A value slightly above the largest float, such as 3.4028235e38, is under the limit and still
    // rounds to that float.
    if (value >= limit || value <= -limit) return std::nullopt;
    return static_cast<float>(value);
}

namespace {
// One count per thread, so comparing it before and after a read is not disturbed by other threads.
thread_local uint64_t wrongTypes = 0;
}  // namespace

uint64_t WrongTypeCount() { return wrongTypes; }

void WarnWrongType(const char* recordName, const char* memberName) {
    ++wrongTypes;
    // The member's name only: the value may be part of a player's save.
    Log::Warning(fmt::format("RecordJson: member \"{}\" of {} has the wrong type; it keeps its value", memberName,
                             recordName));
}

void ThrowNotObject(const Json& json) {
    throw Json::type_error::create(302, fmt::format("type must be object, but is {}", json.type_name()), &json);
}

void ThrowNotObject(const OrderedJson& json) {
    throw OrderedJson::type_error::create(302, fmt::format("type must be object, but is {}", json.type_name()), &json);
}

}  // namespace eng::record_json_detail
