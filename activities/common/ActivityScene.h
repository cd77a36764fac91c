#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/popups/CurrencyPopup.h"

namespace bm {

struct BackgroundPattern;
class PartnerAnalyticsManager;
class PartnerController;
class ProjectAudioManager;
class QuarnDisplay;
class ItemDatabaseManager;
class SceneController;
class TransitionBackground;
class SceneNavigationManager;

// What every activity scene asks of the main scene's globals as it opens and closes; each does
// nothing when the global it needs is not there.
namespace activityscene {

TransitionBackground* Curtain();
SceneNavigationManager* Navigation();
ProjectAudioManager* Cues();
PartnerController* Partner();
PartnerAnalyticsManager* Analytics();
// The item catalogues of the registry, or the process's own when there is no registry.
ItemDatabaseManager* Databases();
// The room background the activity shows while it is open.
void SwitchBackground(const std::shared_ptr<const BackgroundPattern>& pattern);
// Enters the scene's closing state; a scene closed before it was initialised finishes at once.
void EnterClosing(SceneController& scene);
// The activity's music again, at full volume.
void ResumeActivityMusic();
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
// Once a rewards popup has gone: the displays and the global currency panel come back, the HUD's
// counter stays hidden and the currency shop may open again.
eng::Routine RestoreAfterRewards(std::vector<QuarnDisplay*> displays);
// The activity hands the screen back to the room: the global currency panel goes, the curtain
// comes, and the HUD's counter and the finger trail are back.
eng::Routine CloseOverRoom();

// Calls the scene's operation of each mark its cutscene reaches; other marks do nothing.
template <class Scene>
void BindMarkers(eng::PlayableDirector* director, Scene& scene, std::vector<std::pair<std::string, void (Scene::*)()>> marks) {
    if (director == nullptr) return;
    const eng::Ref<Scene> self(&scene);
    director->onMarker = [self, marks = std::move(marks)](const std::string& marker) {
        if (!self) return;
        for (const auto& [name, mark] : marks)
            if (marker == name) {
                (self.Get()->*mark)();
                return;
            }
    };
}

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
