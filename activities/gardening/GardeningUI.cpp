/*
 * Runs the garden's panels, its countdown text and its two popups. The countdown takes the finish
 * time from the scene controller's plant save data once a second and writes what is left of it. A
 * seed picked in the popup goes back to a scene controller to be planted. The click handlers for
 * the seeds are attached while the popup is read from its template, so registration has to come
 * before that popup can work.
 */
#include "activities/gardening/GardeningUI.h"

#include <mutex>

#include "activities/catalogues/ActivityRecords.h"
#include "activities/common/ActivityScene.h"
#include "activities/gardening/GardeningSceneController.h"
#include "economy/currencies/CurrencyManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/popups/ShellPopupTypes.h"
#include "shell/timers/TimersManager.h"

namespace bm {

// ---- Panels ----------------------------------------------------------------------------------

std::vector<QuarnDisplay*> GardeningUIController::Panels() const { return {backDisplay, albumDisplay, openSeedsDisplay, timerDisplay}; }

void GardeningUIController::HideAll() {
    for (QuarnDisplay* display : Panels())
        if (display != nullptr) display->Hide();
}

// The display that opens the seeds is left out here and keeps its own durations.
void GardeningUIController::SetShowDurations() {
    for (QuarnDisplay* display : {backDisplay, albumDisplay, timerDisplay})
        if (display != nullptr) {
            display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
            display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
        }
}

void GardeningUIController::EvaluateTicketCurrency() {
    const CurrencyManager* currencies = CurrencyManager::Registered();
    // A missing currency manager counts as having no tickets, so the icons are shown in that case
    // too.
    const bool noTickets = currencies == nullptr || currencies->TicketCurrency() == 0;
    for (eng::GameObject* icon : adIcons)
        if (icon != nullptr) icon->SetActive(noTickets);
}

void GardeningUIController::StartTimer() {
    // Stopping first keeps one loop at most; otherwise a second start would overwrite the handle
    // and leave the earlier loop with no way to stop it.
    StopTimer();
    timer = StartRoutine(Timer());
}

void GardeningUIController::StopTimer() {
    if (timer.IsValid()) StopRoutine(timer);
    timer = eng::RoutineHandle();
}

eng::Routine GardeningUIController::Timer() {
    while (true) {
        eng::TimeSpan left;
        if (sceneController != nullptr) left = sceneController->plantSaveData.FinishTime() - NTimeManager::CurrentTime();
        // A finish time already passed gives a negative span: five seconds late is -5, shown as
        // zero. The loop keeps running at zero until StopTimer ends it.
        if (left.TotalSeconds() <= 0.0) left = eng::TimeSpan();
        if (timerText != nullptr) timerText->text = TimersManager::GetRemainingTimeForSpan(left);
        co_await eng::WaitForSeconds{1.f};
    }
}

// ---- Popups ----------------------------------------------------------------------------------

void GardeningSeedsPopup::Plant(int seedValue) {
    if (sceneController != nullptr) sceneController->Plant(seedValue);
    Unpresent();
}

void GardeningPlantPopup::SetPopup(std::shared_ptr<GardeningPlantData> plant, bool markAsNew) {
    // The plant and the flag are stored before the analytics check, so Record works even when no
    // event can be sent.
    data = std::move(plant);
    isNew = markAsNew;
    PartnerAnalyticsManager* analytics = activityscene::Analytics();
    if (analytics == nullptr || !data) return;
    if (isNew) analytics->SendUnlockNewPlant();
    analytics->SendDaysFirstPlant(data->name);
}

// The popup keeps ownership; the result is null until SetPopup has been given a plant.
SellablePartnerItemData* GardeningPlantPopup::Record() const { return data.get(); }

// ---- Template types --------------------------------------------------------------------------

void RegisterGardeningTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterActivityPopupBaseTypes();
        eng::TemplateTypes::Register<GardeningSeedsPopup>("GardeningSeedsPopup", [](GardeningSeedsPopup& p, const eng::TemplateValues& v) {
            ReadProjectPopup(p, v);
            int seed = 0;
            for (eng::GameObject* object : v.Objects("seedButtons")) {
                // A missing button is still stored as null and still counted, so positions match
                // seed values: with the second of three missing, the others plant 0 and 2.
                auto* button = object != nullptr ? object->GetComponent<QuarnButton>() : nullptr;
                p.seedButtons.push_back(button);
                const eng::Ref<GardeningSeedsPopup> popup(&p);
                if (button != nullptr)
                    button->onClick.Add([popup, seed] {
                        // The seed was copied when the handler was made, so the later increment
                        // does not change it. The Ref is tested at click time because the handler
                        // may outlast the popup.
                        if (popup) popup->Plant(seed);
                    });
                ++seed;
            }
        });
        RegisterResultPopupType<GardeningPlantPopup>("GardeningPlantPopup");
    });
}

}  // namespace bm
