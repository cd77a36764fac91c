#pragma once
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

class VariableBase;

// The calendar unit a range tests.
enum class Modifier { none = -1, hour = 0, day = 1, date = 2, year = 3 };

// One calendar range; both ends are included and hour, day and date ranges may wrap (hours 22 to 2
// hold at 23 and at 1).
class NewGenericTimeInfo {
public:
    NewGenericTimeInfo() = default;   // hours 0 to 1
    explicit NewGenericTimeInfo(Modifier type);   // a year range is this game year alone
    NewGenericTimeInfo(Modifier type, int from, int to) : fromLapse(from), toLapse(to), lapseType(type) {}

    int FromLapse() const { return fromLapse; }
    int ToLapse() const { return toLapse; }
    Modifier LapseType() const { return lapseType; }

    // Whether the date lies in the range; `diference` is how many units remain to its end when it
    // does, how many lie before its start when it does not.
    bool Evaluate(const eng::DateTime& date, int& diference) const;
    static bool circularRange(int first, int last, int elements, int numToTest, int& diference);
    // Day of the year as in a leap year: 29 February is 60 and 1 March always 61.
    static int LeapDayOfYear(const eng::DateTime& date);

    int fromLapse = 0;
    int toLapse = 1;
    Modifier lapseType = Modifier::hour;
};
ENG_RECORD(NewGenericTimeInfo, fromLapse, toLapse, lapseType);

// Calendar conditions, with the answer of the last full evaluation kept until the range it found
// ends or, out of range, until the next hour. The cache lives in the shared modifier object.
class NTimeModifier {
public:
    void AddHours(int from, int to) { AddLapse({Modifier::hour, from, to}); }
    void AddDays(int from, int to) { AddLapse({Modifier::day, from, to}); }
    void AddDates(int from, int to) { AddLapse({Modifier::date, from, to}); }
    void AddYears(int from, int to) { AddLapse({Modifier::year, from, to}); }
    void AddLapse(const NewGenericTimeInfo& range) { lapses.push_back(range); }
    bool ChangeHours(size_t index, int from, int to) { return Change(index, {Modifier::hour, from, to}); }
    bool ChangeDays(size_t index, int from, int to) { return Change(index, {Modifier::day, from, to}); }
    bool ChangeDates(size_t index, int from, int to) { return Change(index, {Modifier::date, from, to}); }
    bool ChangeYear(size_t index, int from, int to) { return Change(index, {Modifier::year, from, to}); }
    bool ChangeLapse(size_t index, const NewGenericTimeInfo& range) { return Change(index, range); }
    void RemoveLapse(size_t index);

    bool Evaluate(const eng::DateTime& date) const;
    // From the date to the end of the range last found, zero when that end is not later.
    eng::TimeSpan TicksToConclude(const eng::DateTime& date) const;

    std::vector<NewGenericTimeInfo> lapses;
    // The cache of the last full evaluation; asking for a price fills it.
    mutable eng::DateTime finishDate;
    mutable eng::DateTime retryDate;
    mutable bool dateInRange = false;

private:
    bool Change(size_t index, const NewGenericTimeInfo& range);
};
ENG_RECORD(NTimeModifier, lapses);

enum class operation { greater = 0, less = 1, equal = 2, greaterEqual = 3, lessEqual = 4, different = 5 };

// One condition on a saved variable, against a text or another variable's value.
class NewGenericVarInfo {
public:
    bool Evaluate() const;
    bool Operation(const VariableBase& val1, const std::string& val2) const;

    std::string variable;
    bm::operation operation = bm::operation::equal;
    std::string value = "0";
    bool compareVar = false;
    std::string variableToCompare;
};
ENG_RECORD(NewGenericVarInfo, variable, operation, value, compareVar, variableToCompare);

class NVarModifier {
public:
    void AddVariable(const std::string& variable, operation op, const std::string& value);
    void AddVariableToCompare(const std::string& variable, operation op, const std::string& variableToCompare);
    bool ChangeValues(size_t index, const std::string& variable, operation op, const std::string& value);
    bool ChangeValuesToCompare(size_t index, const std::string& variable, operation op, const std::string& variableToCompare);
    bool ChangeVariable(size_t index, const NewGenericVarInfo& condition);
    void RemoveVariable(size_t index);
    // Every condition in order, stopping at the first that fails; an empty list holds.
    bool Evaluate() const;

    std::vector<NewGenericVarInfo> variables;
};
ENG_RECORD(NVarModifier, variables);

// Changes the price and the availability of catalogue entries while its calendar ranges and its
// variable conditions hold.
class NEconomyModifier {
public:
    const std::string& Name() const { return name; }
    bool Available() const { return available; }
    bool CostAdditive() const { return costAdditive; }
    float CostAdditiveAmount() const { return costAdditiveAmount; }
    float CostPriceMultiplier() const { return costPriceMultiplier; }
    bool SellAdditive() const { return sellAdditive; }
    float SellAdditiveAmount() const { return sellAdditiveAmount; }
    float SellpriceMultiplier() const { return sellpriceMultiplier; }

    bool Evaluate(const eng::DateTime& date) const;
    bool Evaluate(const eng::DateTime& date, const std::vector<double>& costs, std::vector<double>& price) const;
    // Each cost added to or multiplied, then truncated toward zero to a whole 32-bit number.
    std::vector<double> GetPrices(const std::vector<double>& costs) const;

    std::string name;
    bool available = true;
    bool costAdditive = false;
    float costPriceMultiplier = 1.f;
    float costAdditiveAmount = 0.f;
    bool sellAdditive = false;
    float sellpriceMultiplier = 1.f;
    float sellAdditiveAmount = 0.f;
    NTimeModifier timeLapse;
    NVarModifier variable;
};
ENG_RECORD(NEconomyModifier, name, available, costAdditive, costPriceMultiplier, costAdditiveAmount, sellAdditive,
           sellpriceMultiplier, sellAdditiveAmount, timeLapse, variable);

// The last modifier of the list that applies at the date; nullptr when none does.
const NEconomyModifier* LastApplying(const std::vector<NEconomyModifier>& modifiers, const eng::DateTime& date);

}  // namespace bm
