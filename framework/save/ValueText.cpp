/*
 * Converts between typed values and the text that the save keeps. The Format and Parse functions
 * hand the work to the platform's number and date-time helpers. Convert serves a write whose type
 * differs from the variable's: numbers and booleans pass through a double in FromNumber, while
 * text is parsed as the target type and formatted again. A conversion that cannot be made gives an
 * empty optional, so the caller can leave the stored value alone.
 */
#include "framework/save/ValueText.h"

#include <cmath>
#include <limits>

#include "platform/core/Json.h"
#include "platform/core/NumberText.h"

namespace bm {

std::string ValueText::Format(int32_t value) { return eng::NumberText::FormatInt(value); }
std::string ValueText::Format(float value) { return eng::NumberText::FormatFloat(value); }
std::string ValueText::Format(double value) { return eng::NumberText::FormatDouble(value); }
std::string ValueText::Format(bool value) { return eng::NumberText::FormatBool(value); }
std::string ValueText::Format(const eng::DateTime& value) { return value.ToString(); }

std::string ValueText::Format(const Scalar& value) {
    // Each alternative matches one of the typed overloads exactly, so the call does not come back
    // to this one.
    return std::visit([](const auto& v) { return Format(v); }, value);
}

std::optional<int32_t> ValueText::ParseInt(std::string_view text) { return eng::NumberText::ParseInt(text); }
std::optional<float> ValueText::ParseFloat(std::string_view text) { return eng::NumberText::ParseFloat(text); }
std::optional<double> ValueText::ParseDouble(std::string_view text) { return eng::NumberText::ParseDouble(text); }
std::optional<bool> ValueText::ParseBool(std::string_view text) { return eng::NumberText::ParseBool(text); }

std::optional<eng::DateTime> ValueText::ParseDateTime(std::string_view text) {
    std::optional<eng::DateTime> parsed = eng::DateTime::Parse(text);
    if (!parsed) return std::nullopt;
    // The kind ends as Unspecified whatever the text said, so all date-times read here have the
    // same kind.
    return parsed->SpecifyKind(eng::DateTimeKind::Unspecified);
}

float ValueText::ToFloat(double value) {
    // Halfway above the largest float is where rounding reaches infinity.
    constexpr double limit = 3.4028235677973366e38;
    // The bounds are tested before the cast because converting a double beyond the float range is
    // undefined: 1e39 becomes infinity here. Not-a-number fails both tests and stays not-a-number
    // through the cast.
    if (value >= limit) return std::numeric_limits<float>::infinity();
    if (value <= -limit) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::string ValueText::RecordJson(const nlohmann::json& json) {
    // Broken UTF-8 is replaced, so one bad text cannot make the whole save unwritable.
    return eng::DumpCompact(json);
}

std::string ValueText::RecordJson(const nlohmann::ordered_json& json) { return eng::DumpCompact(json); }

namespace {

using TypeData = PersistentTypeData::TypeData;

std::optional<int32_t> RoundToInt(double value) {
    // Nearest integer, halves to even; out of range (NaN included) does not convert.
    const double rounded = std::nearbyint(value);
    // Written as a negated range test because comparisons with not-a-number are false. With the
    // default rounding mode, 2.5 gives 2 and 3.5 gives 4, while 2147483647.5 rounds to 2147483648
    // and is refused.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(rounded);
}

// isInteger marks a value that came from an int32_t or a boolean. A double holds each of those
// exactly, so the Int case can cast without rounding or a range check.
std::optional<std::string> FromNumber(double value, bool isInteger, TypeData target) {
    switch (target) {
        case TypeData::Int: {
            if (isInteger) return ValueText::Format(static_cast<int32_t>(value));
            const auto i = RoundToInt(value);
            if (!i) return std::nullopt;
            return ValueText::Format(*i);
        }
        case TypeData::Float: return ValueText::Format(ValueText::ToFloat(value));
        case TypeData::Double: return ValueText::Format(value);
        case TypeData::Bool: return ValueText::Format(value != 0.0);
        // DateTime ends here, as no number converts to it; String and Null were answered in
        // Convert before this call.
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> ValueText::Convert(const Scalar& value, TypeData target) {
    // Records are held as text, so a record variable takes the text form.
    if (target == TypeData::Null || target == TypeData::String) return Format(value);
    switch (value.index()) {
        case 0: return FromNumber(std::get<int32_t>(value), true, target);
        case 1: {
            const float f = std::get<float>(value);
            // A float bound for a Float variable keeps its own text form. For a Double it is
            // widened first, so 0.1f is written from about 0.100000001, not from 0.1.
            if (target == TypeData::Float) return Format(f);
            return FromNumber(static_cast<double>(f), false, target);
        }
        case 2: return FromNumber(std::get<double>(value), false, target);
        case 3: {
            const bool b = std::get<bool>(value);
            // To a number type, true becomes 1 and false 0.
            if (target == TypeData::Bool) return Format(b);
            return FromNumber(b ? 1.0 : 0.0, true, target);
        }
        case 4:
            if (target == TypeData::DateTime) return Format(std::get<eng::DateTime>(value));
            return std::nullopt;
        case 5: {
            // Parsing and formatting again normalizes the text: " 12 " for an Int is stored as
            // "12". The text "7.5" does not read as an Int and gives nothing, whereas the double
            // 7.5 is rounded to 8.
            const std::string& text = std::get<std::string>(value);
            switch (target) {
                case TypeData::Int:
                    if (auto v = ParseInt(text)) return Format(*v);
                    return std::nullopt;
                case TypeData::Float:
                    if (auto v = ParseFloat(text)) return Format(*v);
                    return std::nullopt;
                case TypeData::Double:
                    if (auto v = ParseDouble(text)) return Format(*v);
                    return std::nullopt;
                case TypeData::Bool:
                    if (auto v = ParseBool(text)) return Format(*v);
                    return std::nullopt;
                case TypeData::DateTime:
                    if (auto v = ParseDateTime(text)) return Format(*v);
                    return std::nullopt;
                default: return std::nullopt;
            }
        }
    }
    // Only a variant left without a value gets here, since each case above returns.
    return std::nullopt;
}

}  // namespace bm
