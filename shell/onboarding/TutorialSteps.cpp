/*
 * Runs the onboarding steps from the egg to today's tasks, one class per step. The egg hands over
 * to the name, and the name to the closet, by finishing its own key and then triggering the next;
 * the closet is finished by OnboardingManager instead. The welcome and the tasks each trigger the
 * other after their popup closes, so either can come first. Timed parts run as routines on the
 * step object, and popup callbacks that need the step hold it through a Ref tested before use.
 */
#include "shell/onboarding/TutorialSteps.h"

#include <string>

#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "services/Quarn.h"
#include "services/ads/ToolAdsManager.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/onboarding/OnboardingManager.h"
#include "shell/popups/SetNameOnboardingPopup.h"

namespace bm {
namespace {

// Looked up afresh at each call and null when there is no registry, so its users test the result
// first.
ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
ProjectAudioManager* Cues() { return Refs() != nullptr ? Refs()->Audio() : nullptr; }
PartnerAnalyticsManager* Analytics() { return Refs() != nullptr ? Refs()->Analytics() : nullptr; }

void SetBackground(const std::shared_ptr<const BackgroundPattern>& background) {
    if (OnboardingManager* onboarding = Onboarding()) onboarding->SetBackground(background);
    else if (WorldBackgroundController* world = Refs() != nullptr ? Refs()->WorldBackground() : nullptr)
        world->SwitchPattern(background);
}

template <class T>
T* TakePopup(const char* name) {
    PopupNavigationController* popups = Quarn::PopUp();
    return popups != nullptr ? popups->GetPopup<T>(name) : nullptr;
}

// Every active panel of the interface kit, interactive or not.
void EnablePanels(bool enable) {
    for (QuarnDisplay* display : eng::GameObject::FindObjectsOfType<QuarnDisplay>())
        if (display->IsActiveAndEnabled()) display->Enable(enable);
}

}  // namespace

int OpenEggTutorialStep::StartingSoftCurrency(int placementReward, int firstLevelSoftCurrency) {
    // A reward of 0 or below, such as the -1 passed when there is no ads service, counts as 200.
    // With 200 and a first level of 50 the result is 200 * 50 / 2 = 5000. The product is taken
    // before the halving, so 3 and 5 give 15 / 2 = 7, not 3 * 2 = 6; it must fit an int.
    const int v = placementReward > 0 ? placementReward : 200;
    return v * firstLevelSoftCurrency / 2;
}

void OpenEggTutorialStep::Awake() {
    TutorialBlockBase::Awake();
    cracksCount = 0;
    eggMaterialPropertyBlock = eng::MaterialPropertyBlock{};
}

void OpenEggTutorialStep::OnTrigger() {
    TutorialBlockBase::OnTrigger();
    if (ProjectAudioManager* cues = Cues()) {
        cues->SaveMusicValue(0.9f);
        cues->SaveSFXValue(0.9f);
    }
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->Send_T_ShowEgg();
    eng::Log::Info("<color=orange>::: ### OPEN EGG TRIGGERED ### :::</color>");
    if (PartnerService* partner = Refs() != nullptr ? Refs()->Partner() : nullptr) partner->OnboardingFetalPosition();
    SetCrackTexture();
    SetBackground(patternBackground);

    ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>();
    const int r = ads != nullptr ? ads->GetRewardVideoAd(LevelUpPlacement) : -1;
    const int firstLevel = levelsDatabase != nullptr ? levelsDatabase->FirstLevelSoftCurrency() : 0;
    if (CurrencyService* currency = Refs() != nullptr ? Refs()->Currency() : nullptr) {
        // The step runs again when its flag does not read; the starting amounts replace the balances,
        // so a player who already holds currency keeps it.
        if (currency->SoftCurrency() > 0 || currency->TicketCurrency() > 0) {
            eng::Log::Warning("The egg step ran on a save that holds " + std::to_string(currency->SoftCurrency()) + " soft and " +
                              std::to_string(currency->TicketCurrency()) + " ticket currency; the balances are kept");
        } else {
            currency->SoftCurrency(StartingSoftCurrency(r, firstLevel));
            currency->TicketCurrency(3);
        }
    } else {
        eng::Log::Warning("No currencies in the registry; the starting currencies are not set");
    }
    if (ProjectAudioManager* cues = Cues()) cues->PlayActivityMusic();
    OnboardingManager::PlayLoop(handPointerAnimator.Get());
}

void OpenEggTutorialStep::OnTap() {
    // Once the last crack is made further taps do nothing, which also keeps the opening routine
    // from being started twice.
    if (cracksCount >= cracks) return;
    // Both counters are 0 only before the first tap: after a crack tapsCount is 0 again, but
    // cracksCount is not.
    if (cracksCount == 0 && tapsCount == 0)
        if (PartnerAnalyticsManager* analytics = Analytics()) analytics->Send_T_EggStartTap();
    ++tapsCount;
    if (ProjectAudioManager* cues = Cues()) cues->PlayEggTap();
    // With tapsForCrack at 3, taps one and two play the tap particles, and tap three makes the
    // crack and restarts the count. With the default of 1 every tap cracks, so three taps open an
    // egg of three cracks.
    if (tapsCount < tapsForCrack) {
        if (tapParticleSystem) tapParticleSystem->Play();
    } else {
        ++cracksCount;
        tapsCount = 0;
        if (crackParticleSystem) crackParticleSystem->Play();
        if (cracksCount == 1) SetBackground(patternBackground2);
        else if (cracksCount == 2) SetBackground(patternBackground3);
        else if (cracksCount == 3) SetBackground(patternBackground);
    }
    if (eng::Animator* egg = eggAnimator.Get()) egg->SetTrigger("Bounce");
    if (cracksCount >= cracks) {
        if (PartnerAnalyticsManager* analytics = Analytics()) analytics->Send_T_EggEndTap();
        opening = true;
        StartRoutine(OpenEggEnumerator());
    }
    SetCrackTexture();
}

void OpenEggTutorialStep::SetCrackTexture() {
    eng::SkinnedMeshRenderer* renderer = eggMeshRenderer.Get();
    if (renderer == nullptr) return;
    const std::shared_ptr<const eng::Texture>* texture = &noCracks;
    // Counts other than 1 to 3 show the texture without cracks, which covers the untouched egg.
    switch (cracksCount) {
        case 1: texture = &crack1Texture; break;
        case 2: texture = &crack2Texture; break;
        case 3: texture = &crack3Texture; break;
        default: break;
    }
    // The renderer's current block is read first, so writing it back changes only the crack
    // texture and keeps the other values set on it.
    renderer->GetPropertyBlock(eggMaterialPropertyBlock);
    eggMaterialPropertyBlock.SetTexture(CrackTextureProperty, *texture);
    renderer->SetPropertyBlock(eggMaterialPropertyBlock);
}

// Counted from the last crack, the egg opens at 0.25 s, the partner hatches at 1.25 s, its sounds
// come at 2.25, 4.5 and 5.75 s, and the step ends at 8.75 s. OpenEgg is finished only then, so a
// player who leaves in between has not completed the egg. Services are looked up again after each
// wait instead of being held across it.
eng::Routine OpenEggTutorialStep::OpenEggEnumerator() {
    OnboardingManager::StopLoop(handPointerAnimator.Get());
    if (eng::Component* rotator = eggRotator.Get()) {
        // The rotator is switched off before its rotation is reset, otherwise it could turn the
        // egg again during the opening.
        rotator->SetEnabled(false);
        rotator->transform().localRotation = eng::Quaternion::identity();
    }
    co_await eng::WaitForSeconds{0.25f};
    if (eng::Animator* egg = eggAnimator.Get()) egg->SetTrigger("Open");
    if (ProjectAudioManager* cues = Cues()) cues->PlayCelebrateActivity();
    co_await eng::WaitForSeconds{1.f};
    if (PartnerService* partner = Refs() != nullptr ? Refs()->Partner() : nullptr) partner->OnboardingHatch();
    co_await eng::WaitForSeconds{1.f};
    if (ProjectAudioManager* cues = Cues()) cues->PlayPartnerMoan();
    co_await eng::WaitForSeconds{2.25f};
    if (ProjectAudioManager* cues = Cues()) cues->PlayPartnerThink();
    co_await eng::WaitForSeconds{1.25f};
    if (ProjectAudioManager* cues = Cues()) cues->PlayPartnerHappy();
    co_await eng::WaitForSeconds{3.f};
    TutorialManager::Finish(TutorialKeys::OpenEgg);
    TutorialManager::Trigger(TutorialKeys::SetName);
    eng::Destroy(gameObject());
}

void SetNameTutorialStep::OnTrigger() {
    TutorialBlockBase::OnTrigger();
    eng::Log::Info("<color=orange>::: ### SET NAME TRIGGERED ### :::</color>");
    SetBackground(patternBackground);
    SetNameOnboardingPopup* popup = TakePopup<SetNameOnboardingPopup>(SetNameOnboardingPopup::PopupName);
    if (popup == nullptr) return;
    // The popup may outlive this step, so its callback holds a Ref and does nothing once the step
    // is gone. The callback is set before Present, so it is in place for the first close.
    const eng::Ref<SetNameTutorialStep> self(this);
    popup->SetCustomOnClose([self] {
        if (self) self->OnPopupClosed();
    });
    popup->Present();
}

void SetNameTutorialStep::OnPopupClosed() {
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->Send_T_TL_Named();
    PopupNavigationController::AllowBackButton = false;
    TutorialManager::Finish(TutorialKeys::SetName);
    TutorialManager::Trigger(TutorialKeys::Closet);
    if (GlobalCanvasManager* canvas = Refs() != nullptr ? Refs()->GlobalCanvas() : nullptr)
        if (auto* hud = dynamic_cast<HUDService*>(canvas->HUD())) hud->RefreshName();
    if (OnboardingManager* onboarding = Onboarding()) onboarding->LoadDressUpScene();
    eng::Destroy(gameObject(), 2.f);
}

void ClosetTutorialStep::OnTrigger() {
    eng::Log::Info("<color=orange>::: ### CLOSET TRIGGERED ### :::</color>");
    TutorialBlockBase::OnTrigger();
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->Send_T_TL_ClothingWear();
}

void WelcomeTutorialStep::OnTrigger() {
    TutorialBlockBase::OnTrigger();
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->Send_T_IsNotYourPet();
    eng::Log::Info("<color=orange>::: ### WELCOME TRIGGERED ### :::</color>");
    if (WelcomeMessagePopup* popup = TakePopup<WelcomeMessagePopup>(WelcomeMessagePopup::PopupName)) {
        const eng::Ref<WelcomeTutorialStep> self(this);
        popup->SetCustomOnClose([self] {
            if (self) self->StartRoutine(self->AfterPopupClosed());
        });
        popup->Present();
    }
    // The welcome is finished as soon as it is presented, not when it closes, and also when no
    // popup was found. Closing only leads on to the tasks.
    TutorialManager::Finish(TutorialKeys::WelcomeMessage);
    if (OnboardingManager* onboarding = Onboarding()) onboarding->ExecuteAtTheEnd();
}

eng::Routine WelcomeTutorialStep::AfterPopupClosed() {
    co_await eng::WaitForSeconds{0.5f};
    TutorialManager::Trigger(TutorialKeys::TaskPopup);
    co_await eng::WaitForSeconds{2.f};
    eng::Destroy(gameObject());
}

void TaskPopupTutorialStep::OnTrigger() {
    TutorialBlockBase::OnTrigger();
    StartRoutine(ShowPopup());
}

eng::Routine TaskPopupTutorialStep::ShowPopup() {
    co_await eng::NextFrame{};
    EnablePanels(false);
    ProjectPopup* popup = TakePopup<ProjectPopup>(PopupName);
    if (popup == nullptr) co_return;
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->SendOpenedTasksPopupAnalytic();
    const eng::Ref<TaskPopupTutorialStep> self(this);
    // The key is finished when the popup opens, not when the step triggers, so a popup that never
    // opened leaves the tasks pending. This callback uses nothing of the step and needs no Ref.
    popup->SetCustomOnOpen([] {
        TutorialManager::Finish(TutorialKeys::TaskPopup);
        if (DailyTasksService* tasks = Refs() != nullptr ? Refs()->DailyTasks() : nullptr) tasks->OnOpenPopup();
    });
    popup->SetCustomOnClose([self] {
        if (self) self->StartRoutine(self->AfterPopupClosed());
    });
    popup->Present();
}

eng::Routine TaskPopupTutorialStep::AfterPopupClosed() {
    // The panels stay off for one more second after the close, and the welcome is triggered only
    // once they are back on.
    co_await eng::WaitForSeconds{1.f};
    EnablePanels(true);
    if (DailyTasksService* tasks = Refs() != nullptr ? Refs()->DailyTasks() : nullptr) tasks->OnClosePopup();
    TutorialManager::Trigger(TutorialKeys::WelcomeMessage);
}

}  // namespace bm
