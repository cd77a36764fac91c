#include "devtools/TimeCheatsUISection.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/clock/NTimeManager.h"
#include "platform/core/NumberText.h"

namespace bm {

namespace {

std::optional<int32_t> FieldNumber(std::string_view text) {
    if (text.empty()) return 0;
    return eng::NumberText::ParseInt(text);
}

}  // namespace

void TimeCheatsUISection::Start() { NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero()); }

void TimeCheatsUISection::OnOverwriteHoursButtonClick() {
    const std::optional<int32_t> days = FieldNumber(daysInputField);
    const std::optional<int32_t> hours = FieldNumber(hoursInputField);
    if (!days || !hours) return;
    int64_t dayTicks = 0;
    int64_t hourTicks = 0;
    int64_t total = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(*days), eng::TimeSpan::TicksPerDay, &dayTicks) ||
        __builtin_mul_overflow(static_cast<int64_t>(*hours), eng::TimeSpan::TicksPerHour, &hourTicks) ||
        __builtin_add_overflow(dayTicks, hourTicks, &total))
        return;
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan(total));
    NotifyResult("Time Overwritten");
}

void TimeCheatsUISection::OnResetTimeButtonClick() {
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
    NotifyResult("Time Reset");
}

}  // namespace bm
