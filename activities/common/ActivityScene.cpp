#include "activities/common/ActivityScene.h"

#include "economy/currencies/CurrencyUIController.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/input/WorldTapInput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderers.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm::activityscene {
namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
GlobalCanvasManager* GlobalCanvas() { return Refs() != nullptr ? Refs()->GlobalCanvas() : nullptr; }

}  // namespace

TransitionBackground* Curtain() { return Refs() != nullptr ? Refs()->TransitionBackgroundCurtain() : nullptr; }
SceneNavigationManager* Navigation() { return Refs() != nullptr ? Refs()->SceneNavigation() : nullptr; }
ProjectAudioManager* Cues() { return Refs() != nullptr ? Refs()->Audio() : nullptr; }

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

void GlobalCurrencyDisplay(bool show) {
    GlobalCanvasManager* canvas = GlobalCanvas();
    Show(canvas != nullptr ? canvas->CurrencyDisplay() : nullptr, show);
}

}  // namespace bm::activityscene
