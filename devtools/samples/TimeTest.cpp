/*
 * Both ways of scheduling hand the clock the same callback, which Awake builds, so Awake has to
 * run before Start picks up a date left by an earlier run. SetTimer writes prefKey and OnTimeUp
 * deletes it, so a key found at Start stands for a timer whose end was not yet handled. The
 * remaining methods read the clock or its configuration and answer through the feedback text or
 * the log.
 */
#include "devtools/samples/TimeTest.h"

#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimeConfiguration.h"
#include "framework/save/ValueText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/Quarn.h"

namespace bm {
namespace {

std::string PeriodName(eDayPeriods period) {
    switch (period) {
        case eDayPeriods::none: return "none";
        case eDayPeriods::Sunrrise: return "Sunrrise";
        case eDayPeriods::Day: return "Day";
        case eDayPeriods::Night: return "Night";
    }
    // A value that matches no case is given as its number.
    return std::to_string(static_cast<int>(period));
}

}  // namespace

void TimeTest::Awake() {
    const eng::Ref<TimeTest> self(this);
    // The callback asks the Ref for the panel when it fires and does nothing if Get gives null; a
    // captured this could dangle.
    onTimeUp = [self] {
        if (TimeTest* panel = self.Get()) panel->OnTimeUp();
    };
}

void TimeTest::Start() {
    if (eng::PlayerPrefs::HasKey(prefKey)) SetScheduleFromPref();
}

void TimeTest::Show(const std::string& text) {
    if (feedback) feedback->SetText(text);
}

void TimeTest::SetTimer() {
    const eng::DateTime date = eng::DateTime::Now().AddSeconds(5);
    if (NTimeManager* clock = Quarn::TimeManager()) clock->ScheduleNewTask(onTimeUp, date);
    // Stored even when there is no clock, so the next Start can still schedule it.
    eng::PlayerPrefs::SetString(prefKey, ValueText::Format(date));
}

void TimeTest::SetScheduleFromPref() {
    const std::string stored = eng::PlayerPrefs::GetString(prefKey);
    const std::optional<eng::DateTime> date = ValueText::ParseDateTime(stored);
    if (!date) {
        eng::Log::Warning("TimeTest: the stored date \"" + stored + "\" is no date; nothing is scheduled");
        return;
    }
    if (NTimeManager* clock = Quarn::TimeManager()) clock->ScheduleNewTask(onTimeUp, date->SpecifyKind(eng::DateTimeKind::Local));
}

void TimeTest::OnTimeUp() {
    Show("Time Up");
    // Without this, the next Start would schedule the elapsed date again.
    eng::PlayerPrefs::DeleteKey(prefKey);
}

void TimeTest::GetPeriodNameByBlock(int index) {
    if (const auto config = NTimeManager::Config()) Show(PeriodName(config->GetPeriobByBlockIndex(index)));
}

void TimeTest::GetTotalDays() {
    if (NTimeManager* clock = Quarn::TimeManager()) Show(std::to_string(clock->DayLenght()));
}

void TimeTest::GetArrangedInfo() {
    if (const auto config = NTimeManager::Config())
        for (const TimeManagementUI& entry : config->GetArrangedTimeDay()) eng::Log::Info(PeriodName(entry.ownerPeriod));
}

void TimeTest::GetCurrentBlock() {
    const auto config = NTimeManager::Config();
    if (!config) return;
    // One index serves both log lines, so they describe the same block.
    const int block = config->GetCurrentTimePeriod(NTimeManager::CurrentTime());
    eng::Log::Info("Curernt Block : " + std::to_string(block));
    eng::Log::Info("Curren Period Name : " + PeriodName(config->GetPeriobByBlockIndex(block)));
}

}  // namespace bm
