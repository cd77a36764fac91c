/*
 * Reaches the main scene's globals through one references object and wraps them in small calls for
 * the activity scenes. Refs() is asked anew on each call, so no global is kept here between
 * scenes. The plain accessors may return null and leave the test to their caller, while the action
 * functions test for themselves. The routines build on both: CloseOverRoom waits for ShowCurtain,
 * and RestoreAfterRewards brings displays back through Show.
 */
#include "activities/common/ActivityScene.h"

#include "economy/currencies/CurrencyUIController.h"
#include "economy/shop/IAPPopup.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/input/WorldTapInput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderers.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneController.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm::activityscene {
namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
GlobalCanvasManager* GlobalCanvas() { return Refs() != nullptr ? Refs()->GlobalCanvas() : nullptr; }

}  // namespace

TransitionBackground* Curtain() { return Refs() != nullptr ? Refs()->TransitionBackgroundCurtain() : nullptr; }
SceneNavigationManager* Navigation() { return Refs() != nullptr ? Refs()->SceneNavigation() : nullptr; }
ProjectAudioManager* Cues() { return Refs() != nullptr ? Refs()->Audio() : nullptr; }
// Null also when the registered partner is of another class, so callers have a single null to
// test.
PartnerController* Partner() { return Refs() != nullptr ? dynamic_cast<PartnerController*>(Refs()->Partner()) : nullptr; }
PartnerAnalyticsManager* Analytics() { return Refs() != nullptr ? Refs()->Analytics() : nullptr; }
ItemDatabaseManager* Databases() { return Refs() != nullptr ? Refs()->Databases() : ItemDatabaseManager::Instance(); }

void SwitchBackground(const std::shared_ptr<const BackgroundPattern>& pattern) {
    ProjectReferencesManager* refs = Refs();
    if (refs != nullptr && refs->WorldBackground() != nullptr && pattern) refs->WorldBackground()->SwitchPattern(pattern);
}

void EnterClosing(SceneController& scene) {
    // ChangeState takes a reference, so the null test must come first; without a closing state
    // there is nothing to enter and the finish is called directly.
    if (State* closing = scene.ClosingState()) scene.StateMachine()->ChangeState(*closing);
    else scene.FinishClosing();
}

void ResumeActivityMusic() {
    if (ProjectAudioManager* cues = Cues()) {
        cues->ToggleToLowVolumeMusic(false);
        cues->PlayActivityMusic();
    }
}

void AirDragTrail(bool on) {
    WorldTapInput* input = Refs() != nullptr ? Refs()->worldTapInput : nullptr;
    if (input != nullptr && input->AirDragTrailRenderer() != nullptr) input->AirDragTrailRenderer()->gameObject()->SetActive(on);
}

void SoftCurrencyCounter(bool show) {
    GlobalCanvasManager* canvas = GlobalCanvas();
    if (canvas == nullptr) return;
    if (auto* counters = dynamic_cast<CurrencyUIController*>(canvas->currencyUIController)) counters->ShowCurrency(show);
}

void Show(QuarnDisplay* display, bool show) {
    if (display == nullptr) return;
    if (show) display->Show();
    else display->Hide();
}

// Waiting only half the hide time lets the awaiting routine go on while the curtain is still
// leaving: a hide of 0.8 seconds holds it for 0.4. Without a curtain there is no wait.
eng::Routine HideCurtain() {
    TransitionBackground* curtain = Curtain();
    if (curtain == nullptr) co_return;
    curtain->Hide();
    co_await eng::WaitForSeconds{curtain->HideDuration() * 0.5f};
}

eng::Routine ShowCurtain() {
    TransitionBackground* curtain = Curtain();
    if (curtain == nullptr) co_return;
    curtain->Show();
    co_await eng::WaitForSeconds{curtain->ShowDuration()};
}

// The list is taken by value because the routine outlives the call that starts it. The displays
// themselves are plain pointers and must still exist when the wait ends; null entries are skipped
// by Show.
eng::Routine RestoreAfterRewards(std::vector<QuarnDisplay*> displays) {
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION * 2.f};
    for (QuarnDisplay* display : displays) Show(display, true);
    SoftCurrencyCounter(false);
    GlobalCurrencyDisplay(true);
    IAPPopup::ReleaseOpenShop();
}

eng::Routine CloseOverRoom() {
    GlobalCurrencyDisplay(false);
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION};
    co_await ShowCurtain();
    // Only after the curtain's show time has passed, so the change happens behind it.
    SoftCurrencyCounter(true);
    AirDragTrail(true);
}

void GlobalCurrencyDisplay(bool show) {
    GlobalCanvasManager* canvas = GlobalCanvas();
    Show(canvas != nullptr ? canvas->CurrencyDisplay() : nullptr, show);
}

}  // namespace bm::activityscene
