/*
 * Drives the cooking activity as a state machine whose states mostly start a routine on the
 * controller, and each routine ends by moving on: loading, then opening, then idle. In idle, taps
 * fill two ingredient slots, and a paid cook or a watched video reaches StartActivity, which
 * grants the creation, records the owed reward and plays the timeline. From there the timeline's
 * marks call back into the controller: the first leaves idle, the middle ones move props between
 * table and hands, and the last opens the creation popup, whose closing returns to idle.
 */
#include "activities/cooking/CookingSceneController.h"

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/common/ActivityScene.h"
#include "activities/common/OwedActivityRewards.h"
#include "activities/cooking/CookingUI.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/Quest.h"
#include "economy/shop/IAPPopup.h"
#include "economy/trading/NStoreObject.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/rig/ArmsController.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Template.h"
#include "platform/tween/Tween.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm {
namespace {

using activityscene::AirDragTrail;
using activityscene::Cues;
using activityscene::GlobalCurrencyDisplay;
using activityscene::Navigation;
using activityscene::HideCurtain;
using activityscene::Show;
using activityscene::SoftCurrencyCounter;

// Puts a tool or an ingredient at a point, standing upright on it.
void PlaceAt(eng::GameObject* object, eng::Transform* point) {
    // A null on either side leaves the object where it is, which lets the cutscene steps pass
    // tools and attach points without checking them first.
    if (object == nullptr || point == nullptr) return;
    object->transform().SetParent(point, false);
    // Position and rotation are cleared after the reparenting because they are relative to the
    // parent; zero then means exactly at the new point.
    object->transform().localPosition = eng::Vector3{};
    object->transform().localRotation = eng::Quaternion::identity();
}

}  // namespace

// ---- States ----------------------------------------------------------------------------------

void CookingLoadingState::Enter() {
    activityscene::SwitchBackground(sceneController->backgroundData);
    // Load_IEnumerator waits a frame before doing anything, so the music and the hand pinning
    // below come before the partner is told it entered cooking.
    sceneController->StartRoutine(sceneController->Load_IEnumerator());
    if (ProjectAudioManager* cues = Cues()) cues->PlayActivityMusic();
    PartnerController* partner = CookingSceneController::Partner();
    if (partner != nullptr && partner->ArmsController() != nullptr) {
        partner->ArmsController()->PinLeftHand(sceneController->leftHandPoint);
        partner->ArmsController()->PinRightHand(sceneController->rightHandPoint);
    }
}

void CookingOpeningState::Enter() { sceneController->StartRoutine(sceneController->Open_IEnumerator()); }

void CookingClosingState::Enter() { sceneController->StartRoutine(sceneController->Close_IEnumerator()); }

void CookingTimelineState::Enter() {
    GlobalCurrencyDisplay(false);
    // The cook button and the balloon are missing from this list because CookingUIController::Cook
    // hides both, and PlayIntro hides the cook button once more just before this state is entered.
    if (CookingUIController* ui = sceneController->uiController)
        for (QuarnDisplay* display : {ui->backDisplay, ui->albumDisplay, ui->ingredientsDisplay}) Show(display, false);
    if (ProjectAudioManager* cues = Cues()) {
        cues->ToggleToLowVolumeMusic(false);
        cues->PlayCelebrateActivity();
        cues->PlayActivityVupoMusic();
    }
}

void CookingShowingCreationState::Enter() {
    if (PartnerController* partner = CookingSceneController::Partner()) partner->PlayCookingStep(0);
    // The types have to be registered before the popup is asked for. Repeating the call on every
    // cook is harmless, since the registration runs once.
    RegisterCookingTemplateTypes();
    PopupNavigationController* popups = Quarn::PopUp();
    auto* popup = popups != nullptr ? popups->GetPopup<CookingCreationPopup>(CookingSceneController::CreationPopupName) : nullptr;
    if (popup == nullptr) {
        // The creation is owned already; without its popup the kitchen goes on.
        eng::Log::Warning("Cooking: the creation popup cannot be had; the kitchen goes back to idle");
        sceneController->StateMachine()->ChangeState(*sceneController->IdleState());
        return;
    }
    CookingSceneController* scene = sceneController;
    // The close callback can outlive this scene, so it holds a checked reference instead of a raw
    // pointer; if the controller is gone by then, closing the popup changes no state.
    const eng::Ref<CookingSceneController> alive(scene);
    popup->SetCustomOnClose([alive] {
        if (alive) alive->StateMachine()->ChangeState(*alive->IdleState());
    });
    // The flag was recorded by StartActivity. Asking the inventory at this point would give the
    // wrong answer, since the creation has been added to it by now.
    popup->SetPopup(sceneController->creationData, markAsNew);
    popup->Present();
}

// ---- Controller ------------------------------------------------------------------------------

CookingSceneController::CookingSceneController() = default;
CookingSceneController::~CookingSceneController() = default;

State* CookingSceneController::LoadingState() { return loadingState.get(); }
State* CookingSceneController::OpeningState() { return openingState.get(); }
State* CookingSceneController::ClosingState() { return closingState.get(); }
// Idle, tutorial and popup are plain CookingState objects with no Enter of their own. They matter
// by identity: IsIdle compares the current state with this very object. The getters lend pointers
// that the controller keeps owning.
State* CookingSceneController::IdleState() { return idleState.get(); }
State* CookingSceneController::ShowingTutorialState() { return showingTutorialState.get(); }
State* CookingSceneController::ShowingPopupState() { return showingPopupState.get(); }
State* CookingSceneController::TimelineState() const { return timelineState.get(); }
CookingShowingCreationState* CookingSceneController::ShowingCreationState() const { return showingCreationState.get(); }
bool CookingSceneController::IsIdle() const { return InState(idleState.get()); }

CookingActivityDatabaseManager* CookingSceneController::Catalogue() {
    ItemDatabaseManager* hub = activityscene::Databases();
    // The cast yields null when the hub's cooking database is of another type, so callers handle a
    // missing hub and a wrong type with one null check.
    return hub != nullptr ? dynamic_cast<CookingActivityDatabaseManager*>(hub->CookingActivity()) : nullptr;
}

PartnerController* CookingSceneController::Partner() { return activityscene::Partner(); }

eng::GameObject* CookingSceneController::IngredientObject(int slot) const {
    // Slots are numbered 1 and 2, not from 0; any other number gives null.
    return slot == 1 ? ingredient1Object.Get() : slot == 2 ? ingredient2Object.Get() : nullptr;
}

void CookingSceneController::Init() {
    // All states exist before the machine starts, since loading leads to opening and idle through
    // these pointers. Another Init would replace them, which is why the machine is also made anew.
    loadingState = std::make_unique<CookingLoadingState>(*this);
    openingState = std::make_unique<CookingOpeningState>(*this);
    closingState = std::make_unique<CookingClosingState>(*this);
    idleState = std::make_unique<CookingState>(*this);
    showingTutorialState = std::make_unique<CookingState>(*this);
    showingPopupState = std::make_unique<CookingState>(*this);
    timelineState = std::make_unique<CookingTimelineState>(*this);
    showingCreationState = std::make_unique<CookingShowingCreationState>(*this);
    stateMachine = bm::StateMachine();
    // After Play, these marks alone carry the cook forward: PlayIntro leaves idle, the steps move
    // the props and FinalStep opens the popup. They are bound before the first state is entered.
    activityscene::BindMarkers<CookingSceneController>(playableDirector, *this,
                                                       {{"PlayIntro", &CookingSceneController::PlayIntro},
                                                        {"Step1", &CookingSceneController::PlayStep1},
                                                        {"Step2", &CookingSceneController::PlayStep2},
                                                        {"Step3", &CookingSceneController::PlayStep3},
                                                        {"FinalStep", &CookingSceneController::PlayFinalStep}});
    stateMachine.ChangeState(*loadingState);
    // Setting the durations after entering the loading state is early enough, because no panel is
    // shown until the opening routine, at least a frame later.
    if (uiController != nullptr) uiController->SetDurations();
}

void CookingSceneController::OnCloseRewardsPopup() {
    // The cook button is left out of the panels to restore: StartActivity emptied both slots, so
    // there is nothing to cook until two new ingredients are picked.
    std::vector<QuarnDisplay*> displays;
    if (uiController != nullptr)
        displays = {uiController->backDisplay, uiController->albumDisplay, uiController->ingredientsDisplay, uiController->balloonDisplay};
    StartRoutine(activityscene::RestoreAfterRewards(std::move(displays)));
    activityscene::ResumeActivityMusic();
}

// ---- The table -------------------------------------------------------------------------------

bool CookingSceneController::TrySlot(int slot, const std::shared_ptr<FoodIngredientData>& ingredient) {
    // Slot 1 is the first pair of fields and any other number means slot 2. The references let the
    // rest of the method write to the chosen slot directly.
    std::shared_ptr<FoodIngredientData>& held = slot == 1 ? ingredient1Data : ingredient2Data;
    eng::Ref<eng::GameObject>& object = slot == 1 ? ingredient1Object : ingredient2Object;
    // False means the slot already holds this very ingredient and nothing was touched; the caller
    // uses that to try the other slot. The ingredient must not be null, which OnIngredientSelected
    // checks.
    if (held == ingredient) return false;
    if (object) eng::Destroy(object.Get());
    object.Reset();
    // The slot counts as filled from here on, even if no prefab or point is found and nothing
    // appears on the table. Cook looks at the data, not at the object.
    held = ingredient;
    lastIngredientAdded = slot;
    eng::Transform* point = slot == 1 ? ingredient1Point : ingredient2Point;
    const std::shared_ptr<const eng::Template> prefab = ingredient->InstanceablePrefab();
    if (prefab != nullptr && point != nullptr) {
        eng::GameObject* placed = eng::Instantiate(*prefab, point->gameObject(), false);
        if (placed != nullptr) {
            object = placed;
            eng::Transform& t = placed->transform();
            // A squash and stretch as the ingredient lands: wide and flat, then narrow and tall,
            // then normal size. It takes 0.01 + 3 x 0.1 = 0.31 seconds.
            eng::Tweens::NewSequence()
                .AppendInterval(0.01f)
                .Append(eng::Tweens::Scale(t, {1.2f, 0.8f, 1.2f}, 0.1f))
                .Append(eng::Tweens::Scale(t, {0.8f, 1.2f, 0.8f}, 0.1f))
                .Append(eng::Tweens::Scale(t, {1.f, 1.f, 1.f}, 0.1f));
        }
    }
    if (ProjectAudioManager* cues = Cues()) cues->PlayFoodAppearsOnTable();
    return true;
}

void CookingSceneController::OnIngredientSelected(const std::shared_ptr<FoodIngredientData>& ingredient) {
    if (!ingredient) return;
    // The previous cook's result leaves the table on any valid tap, even one that changes neither
    // slot.
    if (creationObject) eng::Destroy(creationObject.Get());
    creationObject.Reset();
    // Taps alternate between the slots. From an empty table, A goes to slot 1, B to slot 2 and C
    // replaces A in slot 1. Tapping B next finds it already in slot 2, so it goes to slot 1 and
    // the table holds B twice. A further B changes nothing.
    if (lastIngredientAdded == 1) {
        if (!TrySlot(2, ingredient)) TrySlot(1, ingredient);
    } else if (!TrySlot(1, ingredient) && !TrySlot(2, ingredient)) {
        TrySlot(1, ingredient);
    }
}

void CookingSceneController::Cook() {
    if (!IsIdle() || !ingredient1Data || !ingredient2Data) return;
    CookingActivityDatabaseManager* catalogue = Catalogue();
    // The result is kept in a field because the cook may start later, from OnAdSuccess, and the
    // popup reads it at the end of the cutscene.
    creationData = catalogue != nullptr ? catalogue->FindCreation(ingredient1Data, ingredient2Data) : nullptr;
    if (!creationData) return;
    // A missing store or service ends in the currency popup, just like a refused purchase. The
    // service can only be non-null when the store is, so the purchase needs no store check of its
    // own.
    const ServiceObject* service = store ? store->GetServiceByName(ServiceName) : nullptr;
    if (service != nullptr && store->buyService(service, 1)) StartActivity();
    else OpenCurrencyPopup();
}

void CookingSceneController::OpenCurrencyPopup() { activityscene::OpenTicketPopup(*this); }

void CookingSceneController::OnAdSuccess(int, CurrencyTypes, eng::GameObject*) {
    // The reward's amount, type and icon are ignored: the video pays for the cook itself, using
    // the creation that Cook has already found.
    popupOpened = false;
    StartActivity();
}

int CookingSceneController::CreationReward() {
    // The popup's own value once it has been made; its template's before.
    PopupNavigationController* popups = Quarn::PopUp();
    const auto* popup = popups != nullptr ? popups->GetPopupReference<CookingCreationPopup>(CreationPopupName) : nullptr;
    return popup != nullptr ? popup->rewardAmount : ActivityResultPopup::DefaultRewardAmount;
}

void CookingSceneController::StartActivity() {
    // A second answer, or one after the table changed, cooks nothing more.
    if (!IsIdle() || CookStarted() || !creationData || !ingredient1Data || !ingredient2Data) return;
    if (DailyTasksManager* tasks = DailyTasksManager::Registered()) tasks->UpdateTask(Quest::Eat1Snack);
    // This must be read before the creation is added to the inventory; afterwards even a first
    // creation would count as already owned.
    showingCreationState->markAsNew = !creationData->ExistsInInventory();
    // The creation and the reward it is owed are stored in the same write.
    creationData->AddItemToInventory(1, false);
    OwedActivityRewards::Owe(OwedActivityRewards::Cooking, CreationReward());
    if (creationObject) eng::Destroy(creationObject.Get());
    creationObject.Reset();
    const std::shared_ptr<const eng::Template> prefab = creationData->InstanceablePrefab();
    if (prefab != nullptr && creationPoint != nullptr) creationObject = eng::Instantiate(*prefab, creationPoint->gameObject(), false);
    // Only the slots' data is cleared. The ingredient objects stay on the table for the cutscene,
    // which moves them to the cutting board in step 1 and destroys them in step 2. Resetting the
    // slot number sends the next pick to slot 1 first.
    lastIngredientAdded = 0;
    ingredient1Data.reset();
    ingredient2Data.reset();
    if (playableDirector != nullptr) {
        cookStarted = true;
        playableDirector->Play();
    }
}

// ---- The cutscene's marks --------------------------------------------------------------------

bool CookingSceneController::CookStarted() const {
    // The flag alone is not enough: if the timeline stops without reaching its first mark,
    // IsPlaying turns false and the player can leave or cook again.
    return cookStarted && playableDirector != nullptr && playableDirector->IsPlaying();
}

void CookingSceneController::PlayIntro() {
    cookStarted = false;   // the cutscene's state holds the buttons from here
    if (uiController != nullptr) Show(uiController->cookDisplay, false);
    stateMachine.ChangeState(*timelineState);
}

void CookingSceneController::PlayStep1() {
    PartnerController* partner = Partner();
    if (partner != nullptr) partner->PlayCookingStep(1);
    if (ProjectAudioManager* cues = Cues()) cues->PlayCookingCutscene();
    if (partner != nullptr) PlaceAt(knife.Get(), partner->LeftHandAttachPoint());
    // The ingredients go to the board even without a partner; only the knife needs a hand.
    PlaceAt(ingredient1Object.Get(), cuttingBoardIngredient1Point);
    PlaceAt(ingredient2Object.Get(), cuttingBoardIngredient2Point);
}

void CookingSceneController::PlayStep2() {
    // The ingredients are destroyed before the partner check, so they leave the table even when no
    // partner is there to hold the pan.
    for (eng::Ref<eng::GameObject>* object : {&ingredient1Object, &ingredient2Object}) {
        if (*object) eng::Destroy(object->Get());
        object->Reset();
    }
    PartnerController* partner = Partner();
    if (partner == nullptr) return;
    partner->PlayCookingStep(2);
    PlaceAt(pan.Get(), partner->RightHandAttachPoint());
}

void CookingSceneController::PlayStep3() {
    PartnerController* partner = Partner();
    if (partner == nullptr) return;
    partner->PlayCookingStep(3);
    PlaceAt(plate.Get(), partner->LeftHandAttachPoint());
}

void CookingSceneController::PlayFinalStep() { stateMachine.ChangeState(*showingCreationState); }

void CookingSceneController::TakeToolsBack() {
    // The cutscene steps never detach a tool, so each one used stays parented to a hand until this
    // runs. A tool that was never picked up is simply parented to the scene again.
    for (const eng::Ref<eng::GameObject>& tool : {knife, pan, plate})
        if (tool) tool->transform().SetParent(&transform(), false);
}

// ---- The states' routines --------------------------------------------------------------------

eng::Routine CookingSceneController::Load_IEnumerator() {
    co_await eng::NextFrame{};
    if (PartnerController* partner = Partner()) partner->OnEnterCooking();
    if (uiController != nullptr) {
        // The link has to be set before a button can be pressed: without it, a tap on an
        // ingredient never reaches the table.
        uiController->sceneController = this;
        uiController->LoadIngredientsButtons();
    }
    stateMachine.ChangeState(*openingState);
    if (playableDirector != nullptr && eng::Camera::main() != nullptr) playableDirector->BindFirstOutputOf(CameraBrainTrack, eng::Camera::main());
}

eng::Routine CookingSceneController::Open_IEnumerator() {
    AirDragTrail(false);
    // The panels wait until the curtain's routine has finished, and idle comes after them, so Cook
    // refuses to run while the scene is still opening.
    co_await HideCurtain();
    SoftCurrencyCounter(false);
    GlobalCurrencyDisplay(true);
    if (uiController != nullptr)
        for (QuarnDisplay* display : {uiController->backDisplay, uiController->albumDisplay, uiController->ingredientsDisplay,
                                      uiController->balloonDisplay})
            Show(display, true);
    stateMachine.ChangeState(*idleState);
}

eng::Routine CookingSceneController::Close_IEnumerator() {
    // Closing goes through Panels, which includes the cook button that opening leaves out, because
    // the player may leave with two ingredients on the table.
    if (uiController != nullptr)
        for (QuarnDisplay* display : uiController->Panels()) Show(display, false);
    co_await activityscene::CloseOverRoom();
    // The partner stays when the kitchen goes: its hands are let go and its tools stay here.
    PartnerController* partner = Partner();
    if (partner != nullptr && partner->ArmsController() != nullptr) partner->ArmsController()->HardRelease();
    // The tools must be back before FinishClosing, or they would stay attached to the partner
    // after the scene has gone.
    TakeToolsBack();
    FinishClosing();
}

}  // namespace bm
