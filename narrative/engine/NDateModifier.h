#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/AssetRef.h"
#include "platform/engine/DataAsset.h"

namespace bm {

// Calendar rules: on which dates and at which hours something is on. A rule is a list of groups
// (alternatives); a group is on when every lapse whose flag it sets is on. Every test takes the
// time it is given, and the queries that take none read the game time, never the device clock.

// Which lapses of a group count (a bit set).
enum class NDateLapseFlags : int32_t { None = 0, Date = 1, Month = 2, MonthDay = 4, WeekDay = 8, Hour = 16, Event = 32 };
constexpr NDateLapseFlags operator|(NDateLapseFlags a, NDateLapseFlags b) {
    return static_cast<NDateLapseFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(NDateLapseFlags set, NDateLapseFlags flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

enum class NModifierLapseMode : int32_t { Multiple = 0, Range = 1 };

// The rules' own weekdays: Monday 1 ... Sunday 7 (the clock counts Sunday as 0).
enum class WeekDay : int32_t { Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6, Sunday = 7 };

// One lapse of a group.
class NModifierLapse {
public:
    virtual ~NModifierLapse() = default;

    NModifierLapseMode mode = NModifierLapseMode::Multiple;

    NModifierLapseMode Mode() const { return mode; }
    virtual NDateLapseFlags Type() const = 0;
    virtual bool TimeInRange(const eng::DateTime& time) const = 0;

    // Both ends inclusive over a cycle of `total` values: a span whose last value is below its first
    // wraps through the end of the cycle (hours 22 to 2 hold 22, 23, 0, 1, 2).
    static bool CheckIfIsInRange(int from, int to, int total, int testedValue);
};

// A lapse over a list of numbers: the allowed values (`Multiple`) or the first and last of a span
// (`Range`, which needs both; with fewer entries it holds nothing).
class NValueListLapse : public NModifierLapse {
public:
    std::vector<int32_t> lapse;

    NModifierLapseMode LapseMode() const { return mode; }
    const std::vector<int32_t>& Lapse() const { return lapse; }
    void SetLapseMode(NModifierLapseMode value) { mode = value; }
    void SetLapse(std::vector<int32_t> value) { lapse = std::move(value); }

protected:
    // `Range`: the range test of `value` against the first two entries over `cycle`.
    bool InSpan(int value, int cycle) const;
    // `Range`: first to last ascending, empty when the last is below the first.
    std::vector<int> SpanValues() const;
};

// Month lapse: `Multiple` entries are month indexes (0 = January), `Range` entries month numbers.
class NMonthLapse : public NValueListLapse {
public:
    NDateLapseFlags Type() const override { return NDateLapseFlags::Month; }
    bool TimeInRange(const eng::DateTime& time) const override;
    std::vector<int> FullList() const;   // month numbers, ascending
    int FirstUpcomingValue() const;      // 0 when the list is empty
    int LastUpcomingValue() const;
};

// Days of the month 1 to 31; a `Range` wraps over 31 whatever the month's length.
class NMonthDayLapse : public NValueListLapse {
public:
    NDateLapseFlags Type() const override { return NDateLapseFlags::MonthDay; }
    bool TimeInRange(const eng::DateTime& time) const override;
    std::vector<int> FullList() const;
    // The smallest or largest day of the list, kept within 1 and the length of that month.
    int FirstUpcomingValue(int year, int month) const;
    int LastUpcomingValue(int year, int month) const;
};

// Weekdays: `Multiple` entries are indexes counted from Monday (0 = Monday ... 6 = Sunday), `Range`
// entries `WeekDay` values.
class NWeekDayLapse : public NValueListLapse {
public:
    NDateLapseFlags Type() const override { return NDateLapseFlags::WeekDay; }
    bool TimeInRange(const eng::DateTime& time) const override;
    std::vector<WeekDay> FullList() const;
    int LastUpcomingValue() const;   // 0 when the list is empty
};

// Hours 0 to 23.
class NHourLapse : public NValueListLapse {
public:
    NDateLapseFlags Type() const override { return NDateLapseFlags::Hour; }
    bool TimeInRange(const eng::DateTime& time) const override;
    std::vector<int> FullList() const;
    int FirstUpcomingValue() const;   // 0 when the list is empty
    int LastUpcomingValue() const;
};

// A span of calendar dates that repeats every year; the years in the texts play no part. The texts
// are read in the save's date form ("yyyy-MM-dd"); a text that does not read holds nothing.
class NDateLapse : public NModifierLapse {
public:
    std::string fromDate;
    std::string toDate;

    const std::string& FromDate() const { return fromDate; }
    const std::string& ToDate() const { return toDate; }
    void SetLapse(std::string from, std::string to);

    NDateLapseFlags Type() const override { return NDateLapseFlags::Date; }
    // Compared as (month, day), so 29 February and the days after it keep their place in leap years,
    // and a span whose end comes before its start in the year wraps into the next year.
    bool TimeInRange(const eng::DateTime& time) const override;

    struct MonthDay {
        int month = 1;
        int day = 1;
    };
    std::optional<MonthDay> From() const;
    std::optional<MonthDay> To() const;
    // The from date's month to the to date's month, ascending.
    std::vector<int> Months() const;
    // The allowed days of `month` (of `daysInMonth` days).
    std::vector<int> Days(int month, int daysInMonth) const;

private:
    struct Parsed {
        std::string from, to;
        std::optional<MonthDay> fromDay, toDay;
    };
    const Parsed& Read() const;
    mutable std::optional<Parsed> parsed;   // the texts last read, and what they gave
};

// A repeating cycle of days: `waitDays` off, then `showDays` on, counted from 0001-01-01.
class NDaysEventLapse : public NModifierLapse {
public:
    int32_t waitDays = 1;
    int32_t showDays = 1;

    int32_t WaitDays() const { return waitDays; }
    int32_t ShowDays() const { return showDays; }
    NDateLapseFlags Type() const override { return NDateLapseFlags::Event; }
    bool TimeInRange(const eng::DateTime& time) const override;
};

ENG_RECORD(NMonthLapse, mode, lapse);
ENG_RECORD(NMonthDayLapse, mode, lapse);
ENG_RECORD(NWeekDayLapse, mode, lapse);
ENG_RECORD(NHourLapse, mode, lapse);
ENG_RECORD(NDateLapse, mode, fromDate, toDate);
ENG_RECORD(NDaysEventLapse, mode, waitDays, showDays);

// One alternative of a rule: every lapse exists, and those whose flag is set must all hold.
class NDateModifierGroup {
public:
    NDateLapseFlags lapseFlags = NDateLapseFlags::None;
    NMonthLapse internalMonth;
    NMonthDayLapse internalMonthDay;
    NDateLapse internalDate;
    NWeekDayLapse internalWeekDay;
    NHourLapse internalHour;
    NDaysEventLapse internalDaysEvent;

    void SetLapseFlags(NDateLapseFlags flags) { lapseFlags = flags; }
    bool Has(NDateLapseFlags flag) const { return HasFlag(lapseFlags, flag); }

    // Tested in the order month, month day, date, weekday, hour, days event; no flag: always on.
    bool TimeInRange(const eng::DateTime& time) const;

    // Date queries; "now" is the game time truncated to whole seconds. The last upcoming date lies
    // a year on when this year's has passed; the start date is this year's.
    eng::DateTime FindLastUpcomingDate() const { return EdgeDate(true); }
    eng::DateTime FindStartDate() const { return EdgeDate(false); }
    // The first hour after `time` that the group allows; false, with 0001-01-01, when none is found.
    bool FindMostNearestDateTo(const eng::DateTime& time, eng::DateTime& date) const;
    eng::TimeSpan GetTimeRemainingFromDate(const eng::DateTime&) const { return eng::TimeSpan::Zero(); }

private:
    // The lapses' last (or first) values over today's date, at the end (or start) of the hour.
    eng::DateTime EdgeDate(bool last) const;
};
ENG_RECORD(NDateModifierGroup, lapseFlags, internalMonth, internalMonthDay, internalDate, internalWeekDay, internalHour,
           internalDaysEvent);

// A calendar rule: on when it has no groups, or when any group is on.
class NDateModifier {
public:
    std::vector<NDateModifierGroup> groups;

    bool hasGroups() const { return !groups.empty(); }
    bool TimeInRange(const eng::DateTime& time) const;

    // Date queries over the game time.
    eng::DateTime FindNearestEndDate() const;
    eng::DateTime FindLatestEndDate() const;
    eng::DateTime GetStartDate() const;
    // Nothing when there are no groups; else the distinct weekdays of the groups that set `WeekDay`.
    std::optional<std::vector<WeekDay>> GetWeekdays() const;
    eng::DateTime TimeRemaining(const eng::DateTime& time) const;
};
ENG_RECORD(NDateModifier, groups);

// A rule shared by several records, kept as designer data under "DateModifierPresets".
class NDateModifierPreset : public eng::DataAsset {
public:
    static constexpr const char* DataFolderName = "DateModifierPresets";
    static constexpr const char* DataFolderFullPathInResources = "DateModifierPresets";
    static constexpr const char* DataFolderFullPath = "Assets/Resources/DateModifierPresets";

    NDateModifier dateModifier;

    NDateModifier& DateModifier() { return dateModifier; }
    const NDateModifier& DateModifier() const { return dateModifier; }
    bool TimeInRange(const eng::DateTime& time) const { return dateModifier.TimeInRange(time); }
    eng::DateTime TimeRemaining(const eng::DateTime& time) const { return dateModifier.TimeRemaining(time); }
};
ENG_RECORD(NDateModifierPreset, dateModifier);

enum class NDateModifierReferenceMode : int32_t { Instance = 0, Preset = 1 };

// Named switches attached to a rule reference. Values are boxed the way the callers hand them over.
using NConditionValue = std::variant<std::monostate, bool, int32_t, double, std::string>;

enum class NDateConditionsFlags : int32_t { None = 0, Boolean = 1 };

struct BoolCondition {
    std::string conditionName;
    bool active = false;
};
ENG_RECORD(BoolCondition, conditionName, active);

struct ObjectCondition {
    std::string conditionName;
    NConditionValue value;
};

class NModifierConditions {
public:
    virtual ~NModifierConditions() = default;
    virtual NDateConditionsFlags Type() const = 0;
    virtual bool CompareValue(const std::string& name, const NConditionValue& value) const = 0;
    virtual ObjectCondition GetCondition() const = 0;
};

class NBooleanCondition : public NModifierConditions {
public:
    BoolCondition condition;

    NDateConditionsFlags Type() const override { return NDateConditionsFlags::Boolean; }
    // False for another name; else whether the value, read as a boolean, equals `active`.
    bool CompareValue(const std::string& name, const NConditionValue& value) const override;
    ObjectCondition GetCondition() const override { return {condition.conditionName, condition.active}; }
};
ENG_RECORD(NBooleanCondition, condition);

class NDateConditionsGroup {
public:
    NDateConditionsFlags conditionFlags = NDateConditionsFlags::None;
    NBooleanCondition internalBoolean;

    bool CompareValue(const std::string& name, const NConditionValue& value) const;
    std::vector<ObjectCondition> GetConditions() const { return {internalBoolean.GetCondition()}; }
};
ENG_RECORD(NDateConditionsGroup, conditionFlags, internalBoolean);

class NDateConditions {
public:
    std::vector<NDateConditionsGroup> groups;

    bool CompareValue(const std::string& name, const NConditionValue& value) const;
    // Nothing when there are no groups.
    std::optional<std::vector<ObjectCondition>> GetConditions() const;
};
ENG_RECORD(NDateConditions, groups);

// A rule given inline or through a shared preset. A `Preset` reference without a preset that loads
// has no rule, and is never in range.
class NDateModifierReference {
public:
    NDateModifierReferenceMode mode = NDateModifierReferenceMode::Instance;
    NDateModifier modifierInstance;
    eng::AssetRef<NDateModifierPreset> modifierPreset;
    bool extraConditions = false;   // a tool setting
    NDateConditions conditions;

    // The preset's rule in `Preset` mode, else the instance; nullptr without a preset.
    const NDateModifier* Rule() const;
    NDateModifier* Rule();

    bool TimeInRange(const eng::DateTime& time) const;
    // The given time when there is no rule.
    eng::DateTime TimeRemaining(const eng::DateTime& time) const;
    void SetModifierInstance(NDateModifier rule) { modifierInstance = std::move(rule); }
    void SetModifierGroups(std::vector<NDateModifierGroup> groups);
    bool CompareCondition(const std::string& name, const NConditionValue& value) const {
        return conditions.CompareValue(name, value);
    }
    std::optional<std::vector<ObjectCondition>> GetConditions() const { return conditions.GetConditions(); }
    // `Preset` mode answers the widest dates (the latest, the earliest, the earliest).
    eng::DateTime FindNearestEndDate() const;
    eng::DateTime FindLatestEndDate() const;
    eng::DateTime FindStartDate() const;

    NDateModifierReferenceMode Mode() const { return mode; }
    const NDateModifier& ModifierInstance() const { return modifierInstance; }
    std::shared_ptr<NDateModifierPreset> ModifierPreset() const { return modifierPreset.Get(); }
    const NDateConditions& Conditions() const { return conditions; }
};
ENG_RECORD(NDateModifierReference, mode, modifierInstance, modifierPreset, extraConditions, conditions);

}  // namespace bm
