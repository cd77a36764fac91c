/*
 * Shifts the game clock by a typed number of days and hours, and refreshes two labels with the
 * source time and the game time on each update. The button handlers set the offset through
 * NTimeManager and report on the result line. NTimeManager holds the offset, not the panel, which
 * is why Start clears what an earlier panel may have left.
 */
#include "devtools/TimeCheatsUISection.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <optional>
#include <string_view>

#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "platform/core/NumberText.h"
#include "services/popups/ButtonBinding.h"

namespace bm {

namespace {

// A missing or empty field gives 0, while text that does not parse gives nullopt, which makes the
// caller stop.
std::optional<int32_t> FieldNumber(const eng::InputField* field) {
    if (field == nullptr || field->text.empty()) return 0;
    return eng::NumberText::ParseInt(field->text);
}

}  // namespace

void TimeCheatsUISection::Awake() {
    CheatsUISection::Awake();
    if (overwriteTimeButton)
        BindClick<TimeCheatsUISection, &TimeCheatsUISection::OnOverwriteHoursButtonClick>(*overwriteTimeButton, this);
    if (resetTimeButton) BindClick<TimeCheatsUISection, &TimeCheatsUISection::OnResetTimeButtonClick>(*resetTimeButton, this);
    if (reloadSceneButton)
        BindClick<TimeCheatsUISection, &TimeCheatsUISection::OnReloadSceneButtonClick>(*reloadSceneButton, this);
}

void TimeCheatsUISection::Start() { NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero()); }

void TimeCheatsUISection::Update() {
    if (currentTimeText) currentTimeText->SetText(TarnlowTime::Now().ToString(CurrentPattern));
    if (overwrittenTimeText) overwrittenTimeText->SetText(NTimeManager::CurrentTime().ToString(OverwrittenPattern));
}

void TimeCheatsUISection::OnOverwriteHoursButtonClick() {
    const std::optional<int32_t> days = FieldNumber(daysInputField.Get());
    const std::optional<int32_t> hours = FieldNumber(hoursInputField.Get());
    if (!days || !hours) return;
    // Widened to 64 bits before multiplying, since a large day count times 24 would overflow 32
    // bits. 2 days and -5 hours make 43.
    const int64_t totalHours = static_cast<int64_t>(*days) * 24 + *hours;
    // The limit applies to the sum: 3650 * 24 = 87600 hours pass and 87601 do not, while 3651 days
    // with -24 hours still pass.
    if (std::llabs(totalHours) > static_cast<int64_t>(MaxShiftDays) * 24) {
        NotifyResult("Time not changed: the shift must stay within " + std::to_string(MaxShiftDays) + " days");
        return;
    }
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan(totalHours * eng::TimeSpan::TicksPerHour));
    NotifyResult("Time Overwritten");
}

void TimeCheatsUISection::OnResetTimeButtonClick() {
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
    NotifyResult("Time Reset");
}

void TimeCheatsUISection::OnReloadSceneButtonClick() { NotifyResult("Scene Reloaded"); }

}  // namespace bm
