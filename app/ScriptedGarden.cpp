// The built-in player's garden and album road, after the photo booth.
#include "activities/album/AlbumCategories.h"
#include "activities/album/AlbumGrid.h"
#include "activities/album/AlbumSceneController.h"
#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/gardening/GardeningSceneController.h"
#include "activities/gardening/GardeningUI.h"
#include "app/ScriptedPlayer.h"
#include "economy/currencies/CurrencyManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/items/GardeningPlantSaveData.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/popups/CurrencyPopup.h"

namespace bm::app {
namespace {

// The scene on top once navigation has settled, else empty.
std::string SettledScene() {
    // An empty name stands for "not yet": no references, no navigation, a scene change under way
    // or nothing on the stack. Callers compare the result with a scene name, so each of these just
    // leaves their step to be tried again on a later frame.
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    SceneNavigationManager* nav = refs != nullptr ? refs->SceneNavigation() : nullptr;
    if (nav == nullptr || nav->busy || nav->scenesStack.empty()) return {};
    return nav->scenesStack.back().sceneName;
}

// The main room, settled and idle.
bool InIdleRoom() {
    if (SettledScene() != "MainRoom") return false;
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    // The references, the navigation and the stack need no check here, since SettledScene()
    // returned a name and so found them in place. Only the controller may still be null.
    SceneController* room = refs->SceneNavigation()->scenesStack.back().controller.Get();
    return room != nullptr && room->StateMachine()->CurrentState() == room->IdleState();
}

// Hands back the garden in whatever state it is in, as PlayGarden() asks for the idle, growing and
// ready states itself. Null means the scene is not settled on top.
GardeningSceneController* Garden() {
    if (SettledScene() != GardeningSceneController::SceneName) return nullptr;
    return eng::GameObject::FindObjectOfType<GardeningSceneController>();
}

// Stricter than Garden(): the album must be idle too, so that a category's page is read and the
// next button pressed only after the change before it is done.
AlbumSceneController* IdleAlbum() {
    if (SettledScene() != AlbumSceneController::SceneName) return nullptr;
    auto* album = eng::GameObject::FindObjectOfType<AlbumSceneController>();
    return album != nullptr && album->IsIdle() ? album : nullptr;
}

// Null both without popup navigation and with nothing on top, so a non-null result means that a
// popup covers the scene.
NavigationItem* TopPopup() { return Quarn::PopUp() != nullptr ? Quarn::PopUp()->Top() : nullptr; }

}  // namespace

// Takes at most one step a call; a case whose condition fails leaves step as it is and is tried
// again. A full visit plants, finishes the growth, harvests, closes the rewards, browses the
// album, plants once more and leaves.
void ScriptedPlayer::PlayGarden() {
    if (Paused()) return;
    switch (step) {
        case Step::OpenGardenNavigation:
            if (InIdleRoom() && Tap("NavigationMenuButton")) step = Step::OpenGarden;
            break;
        case Step::OpenGarden:
            if (Tap("NavigationButton_" + std::string(GardeningSceneController::SceneName))) step = Step::TendGarden;
            break;
        case Step::TendGarden: {
            // An empty plot gets a seed; a growing plant is finished now, once, paid or by the
            // currency popup's video; a ready one is harvested.
            GardeningSceneController* garden = Garden();
            if (garden == nullptr) break;
            if (auto* currency = dynamic_cast<CurrencyPopup*>(TopPopup())) {
                // One video: the popup stays while it plays.
                if (!adWatched && !currency->animating && currency->adsButton) adWatched = Tap(currency->adsButton->gameObject()->name);
                // While the currency popup is up, nothing below may run, whether its video was
                // just asked for or is still playing.
                break;
            }
            if (TopPopup() != nullptr) break;
            if (garden->IsIdle()) {
                if (Tap("OpenSeedsButton")) step = Step::PickSeed;
            } else if (garden->InState(garden->GrowingState()) && !finishTried) {
                if (garden->uiController == nullptr || garden->uiController->timerDisplay == nullptr ||
                    garden->uiController->timerDisplay->state != QuarnDisplay::State::Visible)
                    break;
                if (CurrencyManager* currencies = CurrencyManager::Registered())
                    eng::Log::Info("Script finishes the growth now with " + std::to_string(currencies->TicketCurrency()) + " tickets");
                // Set only when the press went through, so a missed tap is tried again. Once it is
                // true the growing branch is passed over, and the step waits for the plant to
                // become ready or for the currency popup.
                finishTried = Tap("FinishNowButton");
            } else if (garden->InState(garden->ReadyState()) && garden->harvestTapObject != nullptr) {
                eng::Log::Info("Script sees the plant ready and taps it");
                // Sends only the finger's press; the next Update() lifts it. Whether the plant was
                // hit shows in CollectPlant, which comes back here if the plot is still ready with
                // no popup up.
                if (TapCollider(*garden->harvestTapObject)) step = Step::CollectPlant;
            }
            break;
        }
        case Step::PickSeed: {
            auto* seeds = dynamic_cast<GardeningSeedsPopup*>(TopPopup());
            if (seeds == nullptr || seeds->animating) break;
            if (Tap("YellowSeedButton")) step = Step::WaitPlanted;
            break;
        }
        case Step::WaitPlanted: {
            GardeningSceneController* garden = Garden();
            if (garden == nullptr || !garden->InState(garden->GrowingState())) break;
            eng::Log::Info("Script has planted seed " + std::to_string(garden->plantSaveData.Seed()) + "; planting " +
                           std::to_string(garden->plantSaveData.Count()) + " is ready at " + garden->plantSaveData.finishTime);
            // Once a plant of this visit is harvested, the next one grows while the player is away.
            step = harvested ? Step::LeaveGarden : Step::TendGarden;
            break;
        }
        case Step::CollectPlant: {
            GardeningSceneController* garden = Garden();
            // The tap missed the plant: the plot still waits for it.
            if (garden != nullptr && garden->InState(garden->ReadyState()) && TopPopup() == nullptr) {
                step = Step::TendGarden;
                break;
            }
            auto* plant = dynamic_cast<GardeningPlantPopup*>(TopPopup());
            if (plant == nullptr || plant->animating || !plant->data) break;
            eng::Log::Info("Script harvests " + plant->data->name + (plant->isNew ? ", a new plant" : ""));
            // Read by WaitPlanted: the first seed of a visit leads back to TendGarden to be
            // finished and harvested, the seed planted after this harvest leads to LeaveGarden.
            harvested = true;
            if (CurrencyManager* currencies = CurrencyManager::Registered()) softBeforeRewards = currencies->SoftCurrency();
            if (Tap("PlantCollectButton")) step = Step::CloseGardenRewards;
            break;
        }
        case Step::CloseGardenRewards:
            if (!CloseRewardsPopup()) break;
            if (CurrencyManager* currencies = CurrencyManager::Registered())
                eng::Log::Info("Script sees the soft currency go from " + std::to_string(softBeforeRewards) + " to " +
                               std::to_string(currencies->SoftCurrency()));
            step = Step::OpenAlbumFromGarden;
            break;
        case Step::OpenAlbumFromGarden: {
            GardeningSceneController* garden = Garden();
            if (garden == nullptr || !garden->IsIdle() || TopPopup() != nullptr) break;
            if (Tap("GardeningAlbumButton")) {
                // BrowseAlbum serves two roads, one from the garden and one from the main room.
                // Both the category counter and the step to resume at must be set before it
                // starts, or it would skip pages or go on in the wrong place.
                albumCategory = 0;
                afterAlbum = Step::TendGarden;
                step = Step::BrowseAlbum;
            }
            break;
        }
        case Step::LeaveGarden: {
            GardeningSceneController* garden = Garden();
            if (garden == nullptr || !garden->AcceptsLeaving() || TopPopup() != nullptr) break;
            if (Tap("GardeningBackButton")) step = Step::BackFromGarden;
            break;
        }
        case Step::BackFromGarden:
            if (SettledScene() != "MainRoom") break;
            eng::Log::Info("Script has left the garden");
            // A visit made at the start of the run clears its flags, so that the regular visit
            // later can finish, harvest and watch a video again. After the regular visit the album
            // is opened from the room only if no visit has shown it yet.
            if (gardenFirst) {
                gardenFirst = false;
                finishTried = harvested = adWatched = false;
                step = Step::WaitRoom;
            } else {
                step = visitedAlbum ? Step::OpenKitchenNavigation : Step::OpenAlbumNavigation;
            }
            break;
        case Step::OpenAlbumNavigation:
            if (InIdleRoom() && Tap("NavigationMenuButton")) step = Step::OpenAlbum;
            break;
        case Step::OpenAlbum:
            if (Tap("NavigationButton_" + std::string(AlbumSceneController::SceneName))) {
                albumCategory = 0;
                afterAlbum = Step::OpenKitchenNavigation;
                step = Step::BrowseAlbum;
            }
            break;
        case Step::BrowseAlbum: {
            // Each category once, by its menu button, then back.
            AlbumSceneController* album = IdleAlbum();
            if (album == nullptr) break;
            static const char* const buttons[] = {"AlbumPhotoboothButton", "AlbumCookingButton", "AlbumGardeningButton"};
            // The counter is one ahead of the page shown. At 0 nothing is logged and the photo
            // booth button is tapped; at 1 and 2 the page just opened is logged before the next
            // tap; at 3 the last page is logged and the back button follows.
            if (albumCategory > 0) LogAlbumPage(*album);
            if (albumCategory < 3) {
                if (Tap(buttons[albumCategory])) ++albumCategory;
                break;
            }
            visitedAlbum = true;
            if (Tap("AlbumBackButton")) step = Step::LeaveAlbum;
            break;
        }
        case Step::LeaveAlbum: {
            // The album lies on top of the scene it was opened from, so the one to wait for
            // depends on afterAlbum. Going on earlier would run the next step while the album is
            // still closing.
            const std::string below = afterAlbum == Step::TendGarden ? GardeningSceneController::SceneName : "MainRoom";
            if (SettledScene() != below) break;
            eng::Log::Info("Script has left the album");
            step = afterAlbum;
            break;
        }
        default: break;
    }
}

bool ScriptedPlayer::GardenFirst() {
    // Asks the saved record, as the garden scene is not open yet. The answer is also kept in
    // gardenFirst, which BackFromGarden needs to pick the road after the visit.
    gardenFirst = GardeningPlantSaveData::Read("User:GardeningPlantData", "Script cannot read the garden's record").Planted();
    if (gardenFirst) eng::Log::Info("Script sees a plant in the garden and goes there first");
    return gardenFirst;
}

void ScriptedPlayer::LogAlbumPage(AlbumSceneController& album) {
    const AlbumCategoryState* category = album.CurrentCategory();
    AlbumButtonHandler* cells = album.gridController != nullptr ? album.gridController->GridButtonsHandler() : nullptr;
    if (category == nullptr || cells == nullptr) return;
    int entries = 0;
    std::string owned;
    for (const AlbumItem& item : cells->albumItems) {
        // Empty cells do not count as entries. With four filled cells, of which two are owned, the
        // line reads "4 album plants, owned: " and the two names.
        if (item.IsEmpty()) continue;
        ++entries;
        if (item.ItemData && item.ItemData->ExistsInInventory()) owned += (owned.empty() ? "" : ", ") + item.ItemData->name;
    }
    // Indexed by the category's number, so the names must stay in the order of the category
    // values, and a new category needs a name here.
    static const char* const names[] = {"pictures", "creations", "plants"};
    eng::Log::Info("Script sees " + std::to_string(entries) + " album " + names[static_cast<int>(category->Category())] +
                   (owned.empty() ? std::string() : ", owned: " + owned));
}

}  // namespace bm::app
