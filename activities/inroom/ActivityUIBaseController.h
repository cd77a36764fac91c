/*
 * Rebuilds a row of shop buttons from a list of consumable records, and shows or hides that row
 * together with the back button. A rebuild runs as a routine: it destroys the old buttons, waits
 * for the end of the frame, then fills the container from the template the subclass supplies. Init
 * has to run before a rebuild, which makes no buttons without an activity controller.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "activities/inroom/ConsumableBaseButton.h"
#include "activities/inroom/InRoomScene.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {

// The panels of an in-room activity: its back button and a row of shop buttons, one per offered
// consumable, made from the activity's button template.
template <class ActivityController, class ConsumableData, class ConsumableButton>
class ActivityUIBaseController : public eng::Component {
public:
    using DataList = std::vector<std::shared_ptr<ConsumableData>>;

    float showUIDuration = 0.5f;
    float hideUIDuration = 0.5f;
    eng::Transform* buttonsContainer = nullptr;
    DisplayJuiceEffect2D* buttonsContainerDisplay = nullptr;
    QuarnDisplay* backButton = nullptr;
    std::vector<eng::Ref<TuftButton>> consumableButtons;
    ActivityController* activityController = nullptr;

    float ShowUIDuration() const { return showUIDuration; }
    float HideUIDuration() const { return hideUIDuration; }

    // Only the controller's address is kept, so the controller must outlive its use here. The list
    // is ignored at this level and is there for overrides.
    virtual void Init(const DataList&, ActivityController& controller) { activityController = &controller; }
    virtual void OnDataConsumed(const ConsumableData& data) = 0;

    // The routine takes its list by value, so the records stay alive across the wait even if the
    // caller's list is gone.
    void ReloadConsumables(const DataList& list) { this->StartRoutine(ReloadConsumablesEnumerator(list)); }
    // The old buttons go, last first; at the end of the frame one button per consumable is made.
    eng::Routine ReloadConsumablesEnumerator(DataList list) {
        for (auto it = consumableButtons.rbegin(); it != consumableButtons.rend(); ++it)
            if (*it) eng::Destroy((*it)->gameObject());
        // The old entries stay in the vector during this wait, so anyone reading it meanwhile must
        // test each Ref before use.
        co_await eng::WaitForEndOfFrame{};
        consumableButtons.clear();
        const std::shared_ptr<const eng::Template> prefab = ButtonPrefab();
        // This check follows the clearing, so a missing template or controller leaves an empty
        // row, not stale entries.
        if (!prefab || activityController == nullptr) co_return;
        for (const auto& record : list) {
            eng::GameObject* copy = eng::Instantiate(*prefab, buttonsContainer != nullptr ? buttonsContainer->gameObject() : this->gameObject(), false);
            auto* button = copy != nullptr ? copy->GetComponent<ConsumableButton>() : nullptr;
            // A copy without the expected button component is destroyed so that no stray object
            // stays in the row; the remaining records still get their buttons.
            if (button == nullptr) {
                if (copy != nullptr) eng::Destroy(copy);
                continue;
            }
            // The record is used without a test, so the list must hold no null entries. A type
            // name of "FoodButton" and a record named "apple" give "FoodButton_apple".
            copy->name = std::string(ConsumableButton::TemplateTypeName) + "_" + record->name;
            button->SetButton(record, *activityController);
            consumableButtons.emplace_back(button);
        }
    }
    void ShowUI() {
        if (backButton != nullptr) backButton->Show();
        if (buttonsContainerDisplay != nullptr) buttonsContainerDisplay->Show();
    }
    void HideUI() {
        if (backButton != nullptr) backButton->Hide();
        if (buttonsContainerDisplay != nullptr) buttonsContainerDisplay->Hide();
    }
    void ShowGlobalUI() { inroomscene::GlobalUI(true); }
    void HideGlobalUI() { inroomscene::GlobalUI(false); }

protected:
    virtual std::shared_ptr<const eng::Template> ButtonPrefab() const = 0;
    // Every button showing the record runs its consume event and refreshes.
    void InvokeOnConsume(const ConsumableData& data) {
        // A button that is gone gives null, which the cast passes through as null. HasData
        // compares addresses, so the argument must be the very record the button was given; an
        // equal copy matches nothing.
        for (const eng::Ref<TuftButton>& b : consumableButtons)
            if (auto* button = dynamic_cast<ConsumableBaseButton*>(b.Get()); button != nullptr && button->HasData(&data))
                button->InvokeOnConsume();
    }
};

}  // namespace bm
