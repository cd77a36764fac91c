#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/popups/CurrencyPopup.h"

namespace bm {

class ProjectAudioManager;
class QuarnDisplay;
class TransitionBackground;
class SceneNavigationManager;

// What every activity scene asks of the main scene's globals as it opens and closes; each does
// nothing when the global it needs is not there.
namespace activityscene {

TransitionBackground* Curtain();
SceneNavigationManager* Navigation();
ProjectAudioManager* Cues();
// The world's finger trail, off while an activity is open.
void AirDragTrail(bool on);
// The HUD's soft-currency counter, hidden while an activity is open.
void SoftCurrencyCounter(bool show);
// The global currency panel.
void GlobalCurrencyDisplay(bool show);
void Show(QuarnDisplay* display, bool show);
// The curtain goes, and half its hide time passes.
eng::Routine HideCurtain();
// The curtain comes, and its show time passes.
eng::Routine ShowCurtain();

// The currency popup for tickets, once until it closes: a completed video answers the scene's
// OnAdSuccess, and any close of the popup (the back key's too) lets the player ask again. The
// scene keeps the open mark in `popupOpened`.
template <class Scene>
void OpenTicketPopup(Scene& scene) {
    if (scene.popupOpened) return;
    PopupNavigationController* popups = Quarn::PopUp();
    CurrencyPopup* popup = popups != nullptr ? popups->GetPopup<CurrencyPopup>(CurrencyPopup::PopupName) : nullptr;
    if (popup == nullptr) return;
    const eng::Ref<Scene> self(&scene);
    popup->SetOnAdSuccess(
        [self](int reward, CurrencyTypes type, eng::GameObject* icon) {
            if (self) self->OnAdSuccess(reward, type, icon);
        },
        CurrencyTypes::Ticket);
    popup->SetCustomOnClose([self] {
        if (self) self->SetCurrencyCloseBehaviour();
    });
    popups->PresentNavigationItem(popup);
    scene.popupOpened = true;
}

}  // namespace activityscene
}  // namespace bm
