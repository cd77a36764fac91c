#pragma once
#include <string>

#include "devtools/CheatsUISection.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace bm {

// The cheat menu's time panel: shifts the game clock by whole days and hours, and shows the clock
// source's time beside the game time while it is shown.
class TimeCheatsUISection : public CheatsUISection {
public:
    // The widest shift taken, either way: ten years keeps every game date readable.
    static constexpr int32_t MaxShiftDays = 3650;
    static constexpr const char* CurrentPattern = "'Current: 'dd/MM/yyyy hh:mm tt";
    static constexpr const char* OverwrittenPattern = "'Overwritten: 'dd/MM/yyyy hh:mm tt";

    eng::Ref<eng::Text> currentTimeText;
    eng::Ref<eng::Text> overwrittenTimeText;
    eng::Ref<eng::InputField> daysInputField;
    eng::Ref<eng::InputField> hoursInputField;
    eng::Ref<eng::Button> overwriteTimeButton;
    eng::Ref<eng::Button> resetTimeButton;
    eng::Ref<eng::Button> reloadSceneButton;

protected:
    void Awake() override;
    void Start() override;    // a new panel starts from no offset
    void Update() override;   // both clocks on their labels

    // The offset becomes days + hours (empty fields count 0), replacing any earlier one. A text that
    // is not a whole number, or a shift of more than MaxShiftDays, changes nothing; the first reports
    // nothing, the second says why.
    virtual void OnOverwriteHoursButtonClick();
    virtual void OnResetTimeButtonClick();
    // Reports "Scene Reloaded"; a derived panel supplies a reload.
    virtual void OnReloadSceneButtonClick();
};

}  // namespace bm
