/*
 * Decides whether a price modifier applies at a date and works out the prices it gives. A modifier
 * holds when its calendar set and all its variable conditions hold. Within the calendar set,
 * ranges of the same unit are alternatives, while different units must hold together. The set
 * remembers its last answer in finishDate, retryDate and dateInRange, so its const Evaluate still
 * changes state. LastApplying chooses among several modifiers by their order in the list.
 */
#include "economy/trading/NEconomyModifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "platform/core/Guid.h"
#include "platform/core/NumberText.h"

namespace bm {

// ---- one calendar range

NewGenericTimeInfo::NewGenericTimeInfo(Modifier type) : lapseType(type) {
    // A year range starts out covering just the current year.
    if (type == Modifier::year) fromLapse = toLapse = NTimeManager::CurrentTime().Year();
}

// Numbers days as if each year were a leap year, so a calendar date keeps one number. In a common
// year 28 February stays 59 and 1 March moves from 60 to 61, which leaves 60 to 29 February alone.
int NewGenericTimeInfo::LeapDayOfYear(const eng::DateTime& date) {
    const int day = date.DayOfYear();
    return !eng::DateTime::IsLeapYear(date.Year()) && day >= 60 ? day + 1 : day;
}

// Tests a range that may wrap around, by moving numbers below first one full turn on. For hours 22
// to 3 of 24 and a test of 1, the end becomes 27 and the test 25, so the range holds with 2 hours
// left. Both ends are included. Callers should read diference as the units left only when the
// result is true.
bool NewGenericTimeInfo::circularRange(int first, int last, int elements, int numToTest, int& diference) {
    int v = numToTest;
    int t = last;
    if (v < first) v += elements;
    if (t < first) t += elements;
    const bool holds = first <= v && v <= t;
    diference = holds ? t - v : first - v;
    return holds;
}

bool NewGenericTimeInfo::Evaluate(const eng::DateTime& date, int& diference) const {
    switch (lapseType) {
        case Modifier::hour: return circularRange(fromLapse, toLapse, 24, date.Hour(), diference);
        case Modifier::day: return circularRange(fromLapse, toLapse, 7, static_cast<int>(date.GetDayOfWeek()), diference);
        case Modifier::date: return circularRange(fromLapse, toLapse, 365, LeapDayOfYear(date), diference);
        // Years do not wrap, so a plain comparison does; when the range holds, diference is the
        // number of years left after this one.
        case Modifier::year: {
            const int y = date.Year();
            const bool holds = fromLapse <= y && y <= toLapse;
            diference = holds ? toLapse - y : y - fromLapse;
            return holds;
        }
        case Modifier::none: break;
    }
    diference = 0;
    return false;
}

// ---- the calendar set

bool NTimeModifier::Change(size_t index, const NewGenericTimeInfo& range) {
    // An index past the end changes nothing and is reported as false.
    if (index >= lapses.size()) return false;
    lapses[index] = range;
    return true;
}

void NTimeModifier::RemoveLapse(size_t index) {
    // Later ranges move down by one, so indexes a caller has kept beyond this one no longer match.
    if (index < lapses.size()) lapses.erase(lapses.begin() + static_cast<std::ptrdiff_t>(index));
}

// An empty set holds at any date. Otherwise each unit that is present needs at least one holding
// range: with hours 8 to 10, hours 18 to 20 and one day range, a time of 19 still fails if the day
// range does not hold.
bool NTimeModifier::Evaluate(const eng::DateTime& date) const {
    // The remembered answer is used without looking at the ranges: a yes up to and including
    // finishDate, a no up to and including retryDate.
    if (dateInRange && finishDate >= date) return true;
    if (!dateInRange && retryDate >= date) return false;

    struct TypeState {
        int state = 0;        // 0 not present, 1 included, -1 excluded
        int distance = -1;
    };
    // Indexed by the numeric value of lapseType, so the order of the Modifier units must match the
    // order here.
    std::array<TypeState, 4> types{};   // hour, day, date, year
    for (const NewGenericTimeInfo& range : lapses) {
        const int kind = static_cast<int>(range.lapseType);
        int diference = 0;
        const bool holds = range.Evaluate(date, diference);
        if (kind < 0 || kind >= static_cast<int>(types.size())) continue;   // an unknown unit never holds
        TypeState& t = types[static_cast<size_t>(kind)];
        // One holding range settles its unit, whatever the order, since state 1 is never lowered.
        // The largest distance is kept: at 9 o'clock, ranges 8 to 10 and 9 to 14 leave 1 and 5
        // hours, and 5 stays.
        if (holds) {
            t.state = 1;
            t.distance = std::max(t.distance, diference);
        } else if (t.state != 1) {
            t.state = -1;
        }
    }
    // Only a unit whose ranges all failed turns the result down; a unit without ranges has no say.
    bool result = true;
    for (const TypeState& t : types)
        if (t.state == -1) result = false;

    // Both are cleared first, so a yes that no range bounds, such as that of an empty set, keeps
    // the minimum date and is worked out anew on the next call.
    finishDate = eng::DateTime::MinValue();
    retryDate = eng::DateTime::MinValue();
    const eng::DateTime now = NTimeManager::CurrentTime();
    const TypeState& hour = types[0];
    const TypeState& day = types[1];
    const TypeState& dayOfYear = types[2];
    const TypeState& year = types[3];
    if (result) {
        // Hour ranges take precedence in setting the end when there are some. At 20:15 with 2
        // hours left, the answer is kept until 22:59:59.
        if (hour.distance != -1) {
            const eng::DateTime end = now.AddHours(hour.distance);
            finishDate = eng::DateTime(end.Year(), end.Month(), end.Day(), end.Hour(), 59, 59, end.Kind());
        } else if (day.distance != -1 || dayOfYear.distance != -1) {
            int days = day.distance;
            // Takes the smaller of the two day counts, with -1 meaning absent: -1 and 12 give 12,
            // while 3 and 12 give 3.
            if (days == -1 || (dayOfYear.distance != -1 && dayOfYear.distance < days)) days = dayOfYear.distance;
            const eng::DateTime end = now.AddDays(days);
            finishDate = eng::DateTime(end.Year(), end.Month(), end.Day(), 23, 59, 59, end.Kind());
        } else if (year.distance != -1) {
            // A range may end far beyond the calendar, so the year is kept within 1 to 9999 before
            // a date is built from it.
            const int y = std::clamp(now.Year() + year.distance, 1, 9999);
            finishDate = eng::DateTime(y, 12, 31, 23, 59, 59, now.Kind());
        }
    } else {
        // A refusal is remembered only to the next full hour, the finest step a range can start
        // on: one made at 14:20 is kept through 15:00:00.
        const eng::DateTime next = now.AddHours(1);
        retryDate = eng::DateTime(next.Year(), next.Month(), next.Day(), next.Hour(), 0, 0, next.Kind());
    }
    dateInRange = result;
    return result;
}

// Zero means either that the end has passed or that no end was set, so it does not by itself say
// the set has stopped holding.
eng::TimeSpan NTimeModifier::TicksToConclude(const eng::DateTime& date) const {
    return finishDate > date ? finishDate - date : eng::TimeSpan::Zero();
}

// ---- variable conditions

namespace {

// Compares as the variable's type says: date-times as dates, everything else as numbers.
bool Compare(const VariableBase& variable, const std::string& text, bm::operation op) {
    // Equality is decided on the text for all types, so "1" and "1.0" count as different; only the
    // ordering operations below read the values.
    if (op == bm::operation::equal) return variable.Value() == text;
    if (op == bm::operation::different) return variable.Value() != text;
    // An empty text has no place in an order, so the condition fails.
    if (text.empty()) return false;
    double left = 0;
    double right = 0;
    if (variable.IdType() == PersistentTypeData::TypeData::DateTime) {
        const auto mine = ValueText::ParseDateTime(variable.Value());
        // The text "0" stands for the present moment: a date variable with the operation less and
        // "0" holds once its date has passed.
        const auto other = text == "0" ? std::optional<eng::DateTime>(eng::DateTime::Now()) : ValueText::ParseDateTime(text);
        if (!mine || !other) return false;   // a date that does not read never holds
        left = static_cast<double>(mine->Ticks());
        right = static_cast<double>(other->Ticks());
    } else {
        const auto mine = ValueText::ParseDouble(variable.Value());
        const auto other = ValueText::ParseDouble(text);
        if (!mine || !other) return false;   // a number that does not read never holds
        left = *mine;
        right = *other;
    }
    switch (op) {
        case bm::operation::greater: return left > right;
        case bm::operation::less: return left < right;
        case bm::operation::greaterEqual: return left >= right;
        case bm::operation::lessEqual: return left <= right;
        default: return false;
    }
}

}  // namespace

bool NewGenericVarInfo::Operation(const VariableBase& val1, const std::string& val2) const {
    return Compare(val1, val2, operation);
}

// An unreadable GUID or an unknown variable makes the condition fail, whichever operation it uses,
// so even "different" does not hold then.
bool NewGenericVarInfo::Evaluate() const {
    const auto id = eng::Guid::Parse(variable);
    if (!id) return false;
    const VariableBase* definition = SaveManager::GetPersistentVariableBase(*id);
    if (definition == nullptr) return false;
    if (!compareVar) return Operation(*definition, value);
    const auto otherId = eng::Guid::Parse(variableToCompare);
    if (!otherId) return false;
    const VariableBase* other = SaveManager::GetPersistentVariableBase(*otherId);
    if (other == nullptr) return false;
    // The other variable supplies only its text. The type of the first decides how both are read,
    // so a date is compared with a date only if the first one is.
    return Operation(*definition, other->Value());
}

namespace {

// Starts from a fresh condition, so replacing an entry through ChangeVariable leaves nothing of
// its former settings behind.
NewGenericVarInfo AgainstValue(const std::string& variable, bm::operation op, const std::string& value) {
    NewGenericVarInfo condition;
    condition.variable = variable;
    condition.operation = op;
    condition.value = value;
    return condition;
}

NewGenericVarInfo AgainstVariable(const std::string& variable, bm::operation op, const std::string& variableToCompare) {
    NewGenericVarInfo condition;
    condition.variable = variable;
    condition.operation = op;
    condition.compareVar = true;
    condition.variableToCompare = variableToCompare;
    return condition;
}

}  // namespace

void NVarModifier::AddVariable(const std::string& variable, bm::operation op, const std::string& value) {
    variables.push_back(AgainstValue(variable, op, value));
}

void NVarModifier::AddVariableToCompare(const std::string& variable, bm::operation op, const std::string& variableToCompare) {
    variables.push_back(AgainstVariable(variable, op, variableToCompare));
}

bool NVarModifier::ChangeValues(size_t index, const std::string& variable, bm::operation op, const std::string& value) {
    return ChangeVariable(index, AgainstValue(variable, op, value));
}

bool NVarModifier::ChangeValuesToCompare(size_t index, const std::string& variable, bm::operation op,
                                         const std::string& variableToCompare) {
    return ChangeVariable(index, AgainstVariable(variable, op, variableToCompare));
}

bool NVarModifier::ChangeVariable(size_t index, const NewGenericVarInfo& condition) {
    if (index >= variables.size()) return false;
    variables[index] = condition;
    return true;
}

void NVarModifier::RemoveVariable(size_t index) {
    if (index < variables.size()) variables.erase(variables.begin() + static_cast<std::ptrdiff_t>(index));
}

// An empty list holds, so a modifier without conditions depends on its calendar alone. The first
// failing condition ends the check.
bool NVarModifier::Evaluate() const {
    for (const NewGenericVarInfo& condition : variables)
        if (!condition.Evaluate()) return false;
    return true;
}

// ---- the modifier

bool NEconomyModifier::Evaluate(const eng::DateTime& date) const { return timeLapse.Evaluate(date) && variable.Evaluate(); }

// Fills price whether or not the modifier applies, so the return value has to be checked before
// the prices are used.
bool NEconomyModifier::Evaluate(const eng::DateTime& date, const std::vector<double>& costs, std::vector<double>& price) const {
    price = GetPrices(costs);
    return Evaluate(date);
}

namespace {

// The decimal the designer wrote: 0.7f widened as it is would make 100 x 0.7 come out 69.
double AsWritten(float value) { return eng::NumberText::ParseDouble(eng::NumberText::FormatFloat(value)).value_or(value); }

}  // namespace

// Gives one price per cost in the same order, by adding or by multiplying but not both. Fractions
// are cut, not rounded: 15 times 0.5 is 7.5 and becomes 7. Nothing stops at zero, so 5 with an
// addend of -8 becomes -3.
std::vector<double> NEconomyModifier::GetPrices(const std::vector<double>& costs) const {
    std::vector<double> out;
    out.reserve(costs.size());
    const double addend = AsWritten(costAdditiveAmount);
    const double multiplier = AsWritten(costPriceMultiplier);
    for (const double c : costs) {
        const double r = costAdditive ? c + addend : c * multiplier;
        const double whole = std::trunc(r);
        constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        // Infinity and NaN become 0 before the limits are applied, because clamp would let NaN
        // through.
        out.push_back(std::isfinite(whole) ? std::clamp(whole, lo, hi) : 0.0);
    }
    return out;
}

// Later entries win: if the first and third of three hold, the third is returned. The result
// points into the given vector, so it lasts only while that vector is unchanged, and it is null
// when none applies.
const NEconomyModifier* LastApplying(const std::vector<NEconomyModifier>& modifiers, const eng::DateTime& date) {
    const NEconomyModifier* last = nullptr;
    for (const NEconomyModifier& modifier : modifiers)
        if (modifier.Evaluate(date)) last = &modifier;
    return last;
}

}  // namespace bm
