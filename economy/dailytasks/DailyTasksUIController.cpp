/*
 * Keeps the tasks button in step with the daily tasks manager and opens the tasks popup. Init
 * subscribes to the manager's two events: a data update redraws the progress and switches the
 * highlight on or off, while a completed task plays a cue and shows a snackbar. OpenPopup hands
 * the popup callbacks that lock the button while it is open. The scene references are optional,
 * and each is checked before use.
 */
#include "economy/dailytasks/DailyTasksUIController.h"

#include <string>

#include "economy/EconomyTemplateTypes.h"
#include "economy/dailytasks/TodaysTasksPopup.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "services/Quarn.h"
#include "services/localization/Localization.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {

namespace {
constexpr float kPulseSeconds = 0.5f;
const eng::Vector3 kPulseScale{1.1f, 1.1f, 1.f};
}  // namespace

void DailyTasksUIController::Init() {
    DailyTasksManager* manager = dailyTasksManager.Get();
    if (!manager) return;
    dataSubscription = manager->onDataUpdated.Subscribe([this] { OnDataUpdated(); });
    completeSubscription = manager->onTaskComplete.Subscribe(
        [this](const std::shared_ptr<ProjectQuestData>& data) { OnTaskComplete(data); });
    OnDataUpdated();
}

void DailyTasksUIController::OnDataUpdated() {
    const DailyTasksManager* manager = dailyTasksManager.Get();
    if (!manager) return;
    if (progressTMP)
        progressTMP->text = std::to_string(manager->DailyTasksCount()) + "/" + std::to_string(manager->DailyTotalTasks());
    if (manager->Completed() && !manager->Claimed()) {
        if (quarnButton) quarnButton->EnableBadge(true);
        HighlightButton();
        return;
    }
    // Both play triggers are cleared before Stop is set, so a play request still pending cannot
    // start the hand again.
    if (handPointerAnimator) {
        handPointerAnimator->ResetTrigger("PlayLoop");
        handPointerAnimator->ResetTrigger("Play");
        handPointerAnimator->SetTrigger("Stop");
    }
    if (quarnButton) quarnButton->EnableBadge(false);
    eng::Tweens::Kill(std::string(HighlightTweenId));
    // Killing the pulse can leave the button partly enlarged and the highlight partly visible, so
    // both are put back to their resting values by hand.
    if (quarnButton) quarnButton->transform().localScale = eng::Vector3::one();
    if (completedHighlightCanvasGroup) completedHighlightCanvasGroup->alpha = 0.f;
}

void DailyTasksUIController::HighlightButton() {
    // Data updates call this again while the reward waits, so the running pulse is ended first;
    // otherwise several loops would drive the same scale.
    eng::Tweens::Kill(std::string(HighlightTweenId));
    if (!quarnButton) return;
    quarnButton->transform().localScale = eng::Vector3::one();
    if (handPointerAnimator) {
        handPointerAnimator->ResetTrigger("Stop");
        handPointerAnimator->ResetTrigger("Play");
        handPointerAnimator->SetTrigger("PlayLoop");
    }
    eng::Sequence pulse = eng::Tweens::NewSequence().SetId(std::string(HighlightTweenId)).SetLoops(-1);
    // Each loop lasts one second: half a second growing to 1.1 while the highlight fades to 0.5,
    // then half a second back to normal size and zero alpha. Join ties each fade to the scale step
    // appended just before it, so the order of these calls matters.
    pulse.Append(eng::Tweens::Scale(quarnButton->transform(), kPulseScale, kPulseSeconds).SetEase(eng::Ease::InOutSine));
    if (completedHighlightCanvasGroup)
        pulse.Join(eng::Tweens::Fade(*completedHighlightCanvasGroup, 0.5f, kPulseSeconds).SetEase(eng::Ease::InOutSine));
    pulse.Append(eng::Tweens::Scale(quarnButton->transform(), eng::Vector3::one(), kPulseSeconds).SetEase(eng::Ease::InOutSine));
    if (completedHighlightCanvasGroup)
        pulse.Join(eng::Tweens::Fade(*completedHighlightCanvasGroup, 0.f, kPulseSeconds).SetEase(eng::Ease::InOutSine));
}

void DailyTasksUIController::OnTaskComplete(const std::shared_ptr<ProjectQuestData>& data) {
    eng::Log::Info("[ Daily Tasks UI Controller ] OnTaskComplete");
    if (!data) return;
    // A goal of 5 passes "5" into the text; a goal of 1 uses the text without a parameter.
    const std::string text = data->goal > 1 ? Localization::Get(data->localizationKey, std::to_string(data->goal))
                                            : Localization::Get(data->localizationKey);
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayTaskCompleted();
    if (snackbarText) snackbarText->text = text;
    if (snackbar) snackbar->Show();
    if (snackbarGradient) snackbarGradient->Show();
}

void DailyTasksUIController::OpenPopup() {
    RegisterEconomyTemplateTypes();   // the popup is made from its template
    PopupNavigationController* popups = Quarn::PopUp();
    TodaysTasksPopup* popup = popups != nullptr ? popups->GetPopup<TodaysTasksPopup>(TodaysTasksPopup::PopupName) : nullptr;
    if (popup == nullptr) return;
    if (ProjectReferencesManager* refs = GlobalGameStateManager::References())
        if (PartnerAnalyticsManager* analytics = refs->Analytics()) analytics->SendOpenedTasksPopupAnalytic();
    // The callbacks stay with the popup, so they hold a Ref and test it instead of relying on this
    // controller still being there. They are set before Present so that the opening is reported
    // too.
    const eng::Ref<DailyTasksUIController> self(this);
    popup->SetCustomOnOpen([self] {
        if (self) self->OnOpenPopup();
    });
    popup->SetCustomOnClose([self] {
        if (self) self->OnClosePopup();
    });
    popup->Present();
}

void DailyTasksUIController::OnOpenPopup() {
    // Disabled while the popup is open, so the button cannot ask for it a second time;
    // OnClosePopup enables it again.
    if (quarnButton) quarnButton->SetInteractable(false);
    if (DailyTasksManager* manager = dailyTasksManager.Get()) manager->OnOpenPopup();
}

void DailyTasksUIController::OnClosePopup() {
    if (quarnButton) quarnButton->SetInteractable(true);
    if (DailyTasksManager* manager = dailyTasksManager.Get()) manager->OnClosePopup();
}

}  // namespace bm
