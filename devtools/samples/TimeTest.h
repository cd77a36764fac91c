#pragma once
#include <string>

#include "framework/clock/Action.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace bm {

// A developer's panel of the game clock: a timer five seconds ahead that survives a restart through
// a player preference, and facts of the time configuration.
class TimeTest : public eng::Component {
public:
    static constexpr const char* DefaultPrefKey = "TIME_MANAGER_TEST";

    eng::Ref<eng::Text> feedback;
    std::string prefKey = DefaultPrefKey;

    // The device's local time plus 5 s: scheduled on the clock and stored under prefKey.
    void SetTimer();
    // Schedules the date stored under prefKey; a text that is no date schedules nothing.
    void SetScheduleFromPref();
    void OnTimeUp();
    void GetPeriodNameByBlock(int index);
    void GetTotalDays();
    void GetArrangedInfo();
    void GetCurrentBlock();
    void GetTotalBlockByPeriod() {}

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(const std::string& text);
    Action onTimeUp;
};

}  // namespace bm
