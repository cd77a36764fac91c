/*
 * Decides whether a game time falls within a date rule and works out the rule's start and end
 * dates. A rule accepts a time when it has no groups or when one group matches; a group matches
 * when every lapse switched on by its flag does. For dates, a group joins the edge values of its
 * lapses with the current game time, and the rule picks the earliest or latest over its groups.
 * NDateModifierReference forwards to its own rule or a preset's, and the condition classes test
 * named values in the same one-of-many way.
 */
#include "narrative/engine/NDateModifier.h"

#include <algorithm>

#include "framework/clock/NTimeManager.h"
#include "framework/save/ValueText.h"
#include "platform/core/Log.h"

namespace bm {

namespace {

// The game time truncated to whole seconds.
eng::DateTime Now() {
    // The fraction is dropped because EdgeDate compares this with ends on a whole second: at
    // 23:59:59.5 an end of 23:59:59 would already count as past.
    const eng::DateTime now = NTimeManager::CurrentTime();
    return eng::DateTime::FromTicks(now.Ticks() - now.Ticks() % eng::TimeSpan::TicksPerSecond, now.Kind());
}

// A date from parts that may lie outside the calendar (a month of 0 from an empty list, the 31st of
// a short month): each part is kept within its range.
eng::DateTime MakeDate(int year, int month, int day, int hour, int minute, int second) {
    // Year and month are limited first, since the length of the month depends on them: February 31
    // of 2023 becomes February 28. Minute and second are passed on as given.
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, eng::DateTime::DaysInMonth(year, month));
    hour = std::clamp(hour, 0, 23);
    return eng::DateTime(year, month, day, hour, minute, second);
}

// The platform counts Sunday as 0, while WeekDay puts it last, as 7. Monday to Saturday are 1 to 6
// in both, so they can be cast.
WeekDay ToWeekDay(eng::DayOfWeek day) {
    return day == eng::DayOfWeek::Sunday ? WeekDay::Sunday : static_cast<WeekDay>(static_cast<int>(day));
}

std::vector<int> Ascending(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v) values.push_back(v);
    return values;
}

int Smallest(const std::vector<int>& values) { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
int Largest(const std::vector<int>& values) { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }

// Keeps only month and day, so the year written in the text plays no part and the lapse recurs
// yearly.
std::optional<NDateLapse::MonthDay> ReadMonthDay(const std::string& text) {
    const std::optional<eng::DateTime> date = eng::DateTime::Parse(text);
    if (!date) return std::nullopt;
    return NDateLapse::MonthDay{date->Month(), date->Day()};
}

bool NotAfter(NDateLapse::MonthDay a, NDateLapse::MonthDay b) {
    return a.month < b.month || (a.month == b.month && a.day <= b.day);
}

// Numbers are true unless zero. Text that cannot be read as a boolean counts as false, not as an
// error.
bool ToBoolean(const NConditionValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    if (const int32_t* i = std::get_if<int32_t>(&value)) return *i != 0;
    if (const double* d = std::get_if<double>(&value)) return *d != 0.0;
    if (const std::string* s = std::get_if<std::string>(&value)) return ValueText::ParseBool(*s).value_or(false);
    return false;
}

}  // namespace

// Both ends count. For hours 22 to 4 with a total of 24, to becomes 28: 3 is lifted to 27 and lies
// inside, 12 is lifted to 36 and lies outside. In 9 to 17, which does not wrap, 3 also becomes 27
// and stays outside.
bool NModifierLapse::CheckIfIsInRange(int from, int to, int total, int testedValue) {
    if (to < from) to += total;
    if (testedValue < from) testedValue += total;
    return from <= testedValue && testedValue <= to;
}

// The first two entries are the bounds; with fewer than two, no value is in the span.
bool NValueListLapse::InSpan(int value, int cycle) const {
    if (lapse.size() < 2) return false;
    return CheckIfIsInRange(lapse[0], lapse[1], cycle, value);
}

std::vector<int> NValueListLapse::SpanValues() const {
    if (lapse.size() < 2) return {};
    return Ascending(lapse[0], lapse[1]);
}

// The modes count differently: a range holds month numbers from 1, a list holds entries from 0. A
// list entry of 0 is January, while a range of 3 to 5 is March to May.
bool NMonthLapse::TimeInRange(const eng::DateTime& time) const {
    const int month = time.Month();
    if (mode == NModifierLapseMode::Range) return InSpan(month, 12);
    return std::any_of(lapse.begin(), lapse.end(), [month](int entry) { return entry + 1 == month; });
}

std::vector<int> NMonthLapse::FullList() const {
    if (mode == NModifierLapseMode::Range) return SpanValues();
    std::vector<int> months;
    for (int entry : lapse) months.push_back(entry + 1);
    std::sort(months.begin(), months.end());
    return months;
}

int NMonthLapse::FirstUpcomingValue() const { return Smallest(FullList()); }
int NMonthLapse::LastUpcomingValue() const { return Largest(FullList()); }

// A range wraps at 31 whatever the month's length. For 28 to 3 the end becomes 34, so the 2nd,
// lifted to 33, is inside and the 5th, lifted to 36, is not.
bool NMonthDayLapse::TimeInRange(const eng::DateTime& time) const {
    const int day = time.Day();
    if (mode == NModifierLapseMode::Range) return InSpan(day, 31);
    return std::find(lapse.begin(), lapse.end(), day) != lapse.end();
}

std::vector<int> NMonthDayLapse::FullList() const {
    if (mode == NModifierLapseMode::Range) return SpanValues();
    std::vector<int> days(lapse.begin(), lapse.end());
    std::sort(days.begin(), days.end());
    return days;
}

// The month may arrive as 0 from an empty month list, so it is clamped before its length is asked
// for. An empty day list gives day 1.
int NMonthDayLapse::FirstUpcomingValue(int year, int month) const {
    const int length = eng::DateTime::DaysInMonth(std::clamp(year, 1, 9999), std::clamp(month, 1, 12));
    return std::clamp(Smallest(FullList()), 1, length);
}

int NMonthDayLapse::LastUpcomingValue(int year, int month) const {
    const int length = eng::DateTime::DaysInMonth(std::clamp(year, 1, 9999), std::clamp(month, 1, 12));
    return std::clamp(Largest(FullList()), 1, length);
}

bool NWeekDayLapse::TimeInRange(const eng::DateTime& time) const {
    const int day = static_cast<int>(time.GetDayOfWeek());   // Sunday 0
    // Every `WeekDay` bound is at least 1, so the wrap lifts Sunday to 7.
    if (mode == NModifierLapseMode::Range) return InSpan(day, 7);
    // List entries count from Monday as 0, so Sunday moves from 0 to 6 and the other days go down
    // by one: Wednesday, 3, is looked up as 2.
    const int fromMonday = day == 0 ? 6 : day - 1;
    return std::find(lapse.begin(), lapse.end(), fromMonday) != lapse.end();
}

std::vector<WeekDay> NWeekDayLapse::FullList() const {
    std::vector<int> values;
    if (mode == NModifierLapseMode::Range) {
        values = SpanValues();
    } else {
        for (int entry : lapse) values.push_back(entry + 1);
        std::sort(values.begin(), values.end());
    }
    std::vector<WeekDay> days;
    for (int v : values) days.push_back(static_cast<WeekDay>(v));
    return days;
}

int NWeekDayLapse::LastUpcomingValue() const {
    int largest = 0;
    for (WeekDay day : FullList()) largest = std::max(largest, static_cast<int>(day));
    return largest;
}

// Only the whole hour is compared, so a range of 9 to 17 lasts until 17:59:59.
bool NHourLapse::TimeInRange(const eng::DateTime& time) const {
    const int hour = time.Hour();
    if (mode == NModifierLapseMode::Range) return InSpan(hour, 24);
    return std::find(lapse.begin(), lapse.end(), hour) != lapse.end();
}

std::vector<int> NHourLapse::FullList() const {
    if (mode == NModifierLapseMode::Range) return SpanValues();
    std::vector<int> hours(lapse.begin(), lapse.end());
    std::sort(hours.begin(), hours.end());
    return hours;
}

int NHourLapse::FirstUpcomingValue() const { return Smallest(FullList()); }
int NHourLapse::LastUpcomingValue() const { return Largest(FullList()); }

void NDateLapse::SetLapse(std::string from, std::string to) {
    fromDate = std::move(from);
    toDate = std::move(to);
}

// Parses both texts once and reuses the result until one differs from the copy kept with it.
// Comparing the texts also catches a direct write to the fields, so nobody has to reset the cache.
const NDateLapse::Parsed& NDateLapse::Read() const {
    if (!parsed || parsed->from != fromDate || parsed->to != toDate)
        parsed = Parsed{fromDate, toDate, ReadMonthDay(fromDate), ReadMonthDay(toDate)};
    return *parsed;
}

std::optional<NDateLapse::MonthDay> NDateLapse::From() const { return Read().fromDay; }
std::optional<NDateLapse::MonthDay> NDateLapse::To() const { return Read().toDay; }

bool NDateLapse::TimeInRange(const eng::DateTime& time) const {
    const Parsed& dates = Read();
    if (!dates.fromDay || !dates.toDay) return false;
    const MonthDay from = *dates.fromDay;
    const MonthDay to = *dates.toDay;
    const MonthDay tested{time.Month(), time.Day()};
    // From March 5 to March 20 both tests must hold. From December 20 to January 10 one is enough:
    // December 25 passes the first, January 5 the second, June 1 neither.
    if (NotAfter(from, to)) return NotAfter(from, tested) && NotAfter(tested, to);
    return NotAfter(from, tested) || NotAfter(tested, to);   // wraps through the new year
}

std::vector<int> NDateLapse::Months() const {
    const Parsed& dates = Read();
    if (!dates.fromDay || !dates.toDay) return {};
    return Ascending(dates.fromDay->month, dates.toDay->month);
}

// For March 10 to May 4, March gives 10 to 31, April gives all its 30 days and May gives 1 to 4.
// The month is not checked: one outside the lapse also gives all its days.
std::vector<int> NDateLapse::Days(int month, int daysInMonth) const {
    const Parsed& dates = Read();
    const bool fromMonth = dates.fromDay && dates.fromDay->month == month;
    const bool toMonth = dates.toDay && dates.toDay->month == month;
    const int first = fromMonth ? dates.fromDay->day : 1;
    const int last = toMonth ? std::min(dates.toDay->day, daysInMonth) : daysInMonth;
    return Ascending(first, last);
}

// Each cycle is out for waitDays and then in for showDays. With 5 and 2 the cycle is 7 days:
// remainders 0 to 4 are out, 5 and 6 are in.
bool NDaysEventLapse::TimeInRange(const eng::DateTime& time) const {
    const int64_t days = time.Ticks() / eng::TimeSpan::TicksPerDay;   // whole days since 0001-01-01
    const int64_t cycle = static_cast<int64_t>(waitDays) + showDays;
    // Guards against a division by zero when the cycle has no days; with both settings 0 the lapse
    // matches any time.
    const int64_t remainder = cycle == 0 ? days : days % cycle;
    return remainder >= waitDays;
}

bool NDateModifierGroup::TimeInRange(const eng::DateTime& time) const {
    if (Has(NDateLapseFlags::Month) && !internalMonth.TimeInRange(time)) return false;
    if (Has(NDateLapseFlags::MonthDay) && !internalMonthDay.TimeInRange(time)) return false;
    if (Has(NDateLapseFlags::Date) && !internalDate.TimeInRange(time)) return false;
    if (Has(NDateLapseFlags::WeekDay) && !internalWeekDay.TimeInRange(time)) return false;
    if (Has(NDateLapseFlags::Hour) && !internalHour.TimeInRange(time)) return false;
    if (Has(NDateLapseFlags::Event) && !internalDaysEvent.TimeInRange(time)) return false;
    return true;
}

// Parts without a lapse of their own come from the current month and day and from the first or
// last hour. Weekday and event lapses play no part. The month is settled before the day, whose
// limit depends on it.
eng::DateTime NDateModifierGroup::EdgeDate(bool last) const {
    const eng::DateTime now = Now();
    const int year = now.Year();
    int month = now.Month();
    if (Has(NDateLapseFlags::Month)) month = last ? internalMonth.LastUpcomingValue() : internalMonth.FirstUpcomingValue();
    int day = now.Day();
    if (Has(NDateLapseFlags::MonthDay))
        day = last ? internalMonthDay.LastUpcomingValue(year, month) : internalMonthDay.FirstUpcomingValue(year, month);
    int hour = last ? 23 : 0;
    if (Has(NDateLapseFlags::Hour)) hour = last ? internalHour.LastUpcomingValue() : internalHour.FirstUpcomingValue();
    // A date lapse overrides the month and day found so far but not the hour; an unreadable end
    // leaves them as they are.
    if (Has(NDateLapseFlags::Date)) {
        if (const std::optional<NDateLapse::MonthDay> edge = last ? internalDate.To() : internalDate.From()) {
            month = edge->month;
            day = edge->day;
        }
    }
    if (!last) return MakeDate(year, month, day, hour, 0, 0);
    const eng::DateTime end = MakeDate(year, month, day, hour, 59, 59);
    // An end that has passed moves on a year: with an end on March 15 and a game date of June 1,
    // the result lies in next year's March. A start is returned even when past.
    return end < now ? end.AddYears(1) : end;
}

// Tries the candidate months, then the days of each, and stops at the first that passes. The
// return value tells whether date is a real result or still the smallest date.
bool NDateModifierGroup::FindMostNearestDateTo(const eng::DateTime& time, eng::DateTime& date) const {
    date = eng::DateTime::MinValue();
    std::vector<int> allowed;
    if (Has(NDateLapseFlags::Month)) allowed = internalMonth.FullList();
    else if (Has(NDateLapseFlags::Date)) allowed = internalDate.Months();
    else allowed = Ascending(1, 12);
    std::vector<int> months;
    for (int k = 0; k < 12; ++k) {
        // Starts at the current month and wraps, so in November the order is 11, 12, 1 and on to
        // 10. In plain order January would be tried before a nearer December.
        const int month = (time.Month() - 1 + k) % 12 + 1;
        if (std::find(allowed.begin(), allowed.end(), month) != allowed.end()) months.push_back(month);
    }
    std::vector<int> hours;
    if (Has(NDateLapseFlags::Hour)) hours = internalHour.FullList();
    else
        for (int k = 0; k < 24; ++k) hours.push_back((time.Hour() + k) % 24);
    std::vector<WeekDay> weekdays;
    if (Has(NDateLapseFlags::WeekDay)) weekdays = internalWeekDay.FullList();

    for (int month : months) {
        int year = time.Year() + (month < time.Month() ? 1 : 0);
        const int length = eng::DateTime::DaysInMonth(std::min(year, 9999), month);
        std::vector<int> days;
        if (Has(NDateLapseFlags::MonthDay)) {
            // Days that the month does not have are left out, not clamped, so the 31st does not
            // turn into April 30.
            for (int d : internalMonthDay.FullList())
                if (d <= length) days.push_back(d);
        } else if (Has(NDateLapseFlags::Date)) {
            days = internalDate.Days(month, length);
        } else {
            days = Ascending(1, length);
        }
        if (months.size() == 1 && days.size() == 1 && days[0] < time.Day()) year = time.Year() + 1;
        for (int d : days) {
            const std::optional<eng::DateTime> dayStart = eng::DateTime::TryCreate(year, month, d);
            if (!dayStart || *dayStart < time) continue;
            // The weekday lapse only filters the days collected above; it adds none of its own.
            if (Has(NDateLapseFlags::WeekDay) &&
                std::find(weekdays.begin(), weekdays.end(), ToWeekDay(dayStart->GetDayOfWeek())) == weekdays.end())
                continue;
            const auto hour = std::find_if(hours.begin(), hours.end(), [&](int h) { return h > time.Hour(); });
            if (hour == hours.end()) continue;
            date = eng::DateTime(year, month, d, *hour, 0, 0);
            return true;
        }
    }
    return false;
}

bool NDateModifier::TimeInRange(const eng::DateTime& time) const {
    if (groups.empty()) return true;
    return std::any_of(groups.begin(), groups.end(), [&](const NDateModifierGroup& g) { return g.TimeInRange(time); });
}

// Without the early return, a rule with no groups would give the largest date, from which the
// minimum starts.
eng::DateTime NDateModifier::FindNearestEndDate() const {
    if (groups.empty()) return NTimeManager::CurrentTime();
    eng::DateTime nearest = eng::DateTime::MaxValue();
    for (const NDateModifierGroup& group : groups) nearest = std::min(nearest, group.FindLastUpcomingDate());
    return nearest;
}

eng::DateTime NDateModifier::FindLatestEndDate() const {
    if (groups.empty()) return NTimeManager::CurrentTime();
    eng::DateTime latest = eng::DateTime::MinValue();
    for (const NDateModifierGroup& group : groups) latest = std::max(latest, group.FindLastUpcomingDate());
    return latest;
}

eng::DateTime NDateModifier::GetStartDate() const {
    if (groups.empty()) return eng::DateTime::MinValue();
    eng::DateTime earliest = eng::DateTime::MaxValue();
    for (const NDateModifierGroup& group : groups) earliest = std::min(earliest, group.FindStartDate());
    return earliest;
}

// Nullopt means that the rule has no groups; an empty list means that its groups name no weekday.
// A day shared by groups is kept once, in the order first met.
std::optional<std::vector<WeekDay>> NDateModifier::GetWeekdays() const {
    if (groups.empty()) return std::nullopt;
    std::vector<WeekDay> days;
    for (const NDateModifierGroup& group : groups) {
        if (!group.Has(NDateLapseFlags::WeekDay)) continue;
        for (WeekDay day : group.internalWeekDay.FullList())
            if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
    }
    return days;
}

eng::DateTime NDateModifier::TimeRemaining(const eng::DateTime& time) const {
    if (groups.empty()) return time;
    std::vector<eng::DateTime> dates;
    bool lastFound = false;
    for (const NDateModifierGroup& group : groups) {
        eng::DateTime date;
        lastFound = group.FindMostNearestDateTo(time, date);
        eng::Log::Info(" NearestDate " + date.ToString("yyyy-MM-dd"));
        dates.push_back(date);
    }
    if (!lastFound) return time;
    return *std::min_element(dates.begin(), dates.end());
}

// A value under another name never satisfies the condition, not even when active is false.
bool NBooleanCondition::CompareValue(const std::string& name, const NConditionValue& value) const {
    if (name != condition.conditionName) return false;
    return ToBoolean(value) == condition.active;
}

// Without the Boolean flag the group tests nothing and accepts any name and value.
bool NDateConditionsGroup::CompareValue(const std::string& name, const NConditionValue& value) const {
    const bool booleanOn = (static_cast<int32_t>(conditionFlags) & static_cast<int32_t>(NDateConditionsFlags::Boolean)) != 0;
    return !(booleanOn && !internalBoolean.CompareValue(name, value));
}

bool NDateConditions::CompareValue(const std::string& name, const NConditionValue& value) const {
    if (groups.empty()) return true;
    return std::any_of(groups.begin(), groups.end(),
                       [&](const NDateConditionsGroup& g) { return g.CompareValue(name, value); });
}

std::optional<std::vector<ObjectCondition>> NDateConditions::GetConditions() const {
    if (groups.empty()) return std::nullopt;
    std::vector<ObjectCondition> all;
    for (const NDateConditionsGroup& group : groups)
        for (ObjectCondition& condition : group.GetConditions()) all.push_back(std::move(condition));
    return all;
}

// In instance mode the rule is part of this object, so it is never null; a preset reference that
// gives no object yields null, which callers have to test.
const NDateModifier* NDateModifierReference::Rule() const {
    if (mode == NDateModifierReferenceMode::Instance) return &modifierInstance;
    const std::shared_ptr<NDateModifierPreset> preset = modifierPreset.Get();
    return preset ? &preset->dateModifier : nullptr;
}

// Reuses the const overload so that the choice is made in one place. The cast is allowed because
// this object is not const here.
NDateModifier* NDateModifierReference::Rule() {
    return const_cast<NDateModifier*>(static_cast<const NDateModifierReference&>(*this).Rule());
}

// A missing preset matches no time, unlike a rule without groups, which matches any.
bool NDateModifierReference::TimeInRange(const eng::DateTime& time) const {
    const NDateModifier* rule = Rule();
    return rule != nullptr && rule->TimeInRange(time);
}

eng::DateTime NDateModifierReference::TimeRemaining(const eng::DateTime& time) const {
    const NDateModifier* rule = Rule();
    return rule != nullptr ? rule->TimeRemaining(time) : time;
}

// In preset mode this writes into the preset's own rule, so other users of that preset object see
// the new groups. Without a preset the groups are dropped.
void NDateModifierReference::SetModifierGroups(std::vector<NDateModifierGroup> groups) {
    if (NDateModifier* rule = Rule()) rule->groups = std::move(groups);
}

// A preset is not asked and gives the largest date, a value that leaves a minimum over several
// references unchanged.
eng::DateTime NDateModifierReference::FindNearestEndDate() const {
    if (mode != NDateModifierReferenceMode::Instance) return eng::DateTime::MaxValue();
    return modifierInstance.FindNearestEndDate();
}

eng::DateTime NDateModifierReference::FindLatestEndDate() const {
    if (mode != NDateModifierReferenceMode::Instance) return eng::DateTime::MinValue();
    return modifierInstance.FindLatestEndDate();
}

// A preset gives the same answer as a rule without groups: the smallest date, as if it had begun
// long ago.
eng::DateTime NDateModifierReference::FindStartDate() const {
    if (mode != NDateModifierReferenceMode::Instance) return eng::DateTime::MinValue();
    return modifierInstance.GetStartDate();
}

}  // namespace bm
