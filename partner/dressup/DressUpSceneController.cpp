/*
 * Runs the dress-up scene through two state machines, one for what the scene is doing and one for
 * the open category. Init builds the states and enters loading, which leads to opening and then to
 * the starting category; each grid load ends in idle, or in the tutorial while onboarding is
 * unfinished. Taps are accepted in those two states, and opening a category or subcategory first
 * moves to the grid-loading state, which blocks further taps until LoadGrid finishes. Closing
 * draws the curtain, puts the main camera back and then finishes. Shared services are looked up
 * afresh through Refs() and may be absent, so their uses are guarded.
 */
#include "partner/dressup/DressUpSceneController.h"

#include <algorithm>

#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/VirtualCamera.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/world/WorldBackgroundController.h"
#include "shell/world/WorldComponents.h"

namespace bm {

namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
ProjectAudioManager* Cues() { return Refs() != nullptr ? Refs()->Audio() : nullptr; }
TransitionBackground* Curtain() { return Refs() != nullptr ? Refs()->TransitionBackgroundCurtain() : nullptr; }

// Accepts a null panel, so the show and hide methods below need no checks of their own.
void Display(QuarnDisplay* display, bool show) {
    if (display == nullptr) return;
    if (show) display->Show();
    else display->Hide();
}

}  // namespace

// ---- Camera rig ------------------------------------------------------------------------------

void DressUpCamerasController::ChangeCamPosition(CustomizationCamType type) {
    // The cast makes one bound check enough: a type of -1 becomes the largest size_t, fails the
    // comparison and leaves the cameras as they are.
    const auto index = static_cast<size_t>(type);
    if (index >= renderCameras.size() || renderCameras[index] == nullptr) return;
    eng::GameObject* object = renderCameras[index]->gameObject();
    // Turning the object off first makes this a real activation even when the camera was already
    // on. The other cameras are not touched.
    object->SetActive(false);
    object->SetActive(true);
}

// ---- Scene states ----------------------------------------------------------------------------

void DressUpLoadingState::Enter() {
    if (Refs() != nullptr && Refs()->WorldBackground() != nullptr && sceneController->backgroundData)
        Refs()->WorldBackground()->SwitchPattern(sceneController->backgroundData);
    // Enter only starts the routine. Load_IEnumerator itself moves the scene on to the opening
    // state when it is done.
    sceneController->StartRoutine(sceneController->Load_IEnumerator());
    if (ProjectAudioManager* cues = Cues()) cues->PlayActivityMusic();
}

void DressUpOpeningState::Enter() { sceneController->StartRoutine(sceneController->ShowCCMenu_IEnumerator()); }

void DressUpClosingState::Enter() { sceneController->StartRoutine(sceneController->Close_IEnumerator()); }

// Called by EnterIdleOrTutorial the first time the tutorial state is entered, when no step has
// been set.
void DressUpShowingTutorialState::FirstStep() {
    step = CustomizationCategories::SkinSection;
    SetStep();
}

void DressUpShowingTutorialState::SetStep() {
    // Both buttons are hidden first, so that a step starts from the same point whatever the one
    // before it left showing.
    sceneController->HideNextButton();
    sceneController->HideDoneButton();
    CategoryMenuHandler* menu = sceneController->CategoryMenu();
    switch (step) {
        // Unlike the later steps, this one opens no category: it unlocks the skin button and
        // leaves the current grid in place.
        case CustomizationCategories::SkinSection:
            if (menu != nullptr) menu->EnableCategoryButton(step, true);
            sceneController->ShowNextButton();
            break;
        case CustomizationCategories::FaceSection:
        case CustomizationCategories::HairSection:
        case CustomizationCategories::ClothingSection:
            if (menu != nullptr) menu->EnableCategoryButton(step, true);
            sceneController->ShowNextButton();
            // The scene is in the tutorial state here, so OpenCategory accepts the call. It goes
            // through the grid-loading state and comes back to the tutorial state, where the step
            // is already set and is therefore not restarted.
            if (menu != nullptr) sceneController->OpenCategory(menu->FindCategoryButton(step));
            break;
        default: break;
    }
}

// Walks through skin, face, hair and clothing in that order, one press of the next button at a
// time. Clothing takes two presses: the first runs LastStep, which sets lastStepDone, and the
// second finishes the tutorial.
void DressUpShowingTutorialState::NextStep() {
    switch (step) {
        case CustomizationCategories::SkinSection: step = CustomizationCategories::FaceSection; SetStep(); break;
        case CustomizationCategories::FaceSection: step = CustomizationCategories::HairSection; SetStep(); break;
        case CustomizationCategories::HairSection: step = CustomizationCategories::ClothingSection; SetStep(); break;
        case CustomizationCategories::ClothingSection:
            if (lastStepDone) FinishTutorial();
            else LastStep();
            break;
        default: break;
    }
}

void DressUpShowingTutorialState::LastStep() {
    DressUpSubcategoryButtonHandler* clothing =
        sceneController->SubcategoryMenu() != nullptr
            ? sceneController->SubcategoryMenu()->GetButtonsHandler(CustomizationCategories::ClothingSection)
            : nullptr;
    // The button at index 1 is opened, the second clothing subcategory, so the list needs at least
    // two entries.
    if (clothing != nullptr && clothing->SubCategoryButtons().size() > 1)
        sceneController->OpenSubcategory(clothing->SubCategoryButtons()[1]);
    // Runs even if there was no second subcategory to open; otherwise the done button would not
    // appear and the tutorial could not be ended. It does not wait for the grid, but TryClose
    // ignores a press until the load is over.
    LastStepSubcategoryButton();
}

void DressUpShowingTutorialState::LastStepSubcategoryButton() {
    sceneController->ShowDoneButton();
    if (sceneController->CategoryMenu() != nullptr) sceneController->CategoryMenu()->EnableAll();
    lastStepDone = true;
}

// Reports to the onboarding service and changes no state here, so leaving the scene is up to that
// service.
void DressUpShowingTutorialState::FinishTutorial() {
    if (Refs() != nullptr && Refs()->Onboarding() != nullptr) Refs()->Onboarding()->FinishDressUpStep();
}

// ---- Controller ------------------------------------------------------------------------------

PartnerController* DressUpSceneController::Partner() {
    // Gives null when there are no references or when the partner is of another type.
    return Refs() != nullptr ? dynamic_cast<PartnerController*>(Refs()->Partner()) : nullptr;
}

bool DressUpSceneController::OnboardingFinished() {
    OnboardingService* onboarding = Refs() != nullptr ? Refs()->Onboarding() : nullptr;
    // Without an onboarding service the player counts as finished, so the scene goes to idle and
    // the back and store buttons may appear.
    return onboarding == nullptr || onboarding->IsFinished();
}

DressUpCategoriesState* DressUpSceneController::CurrentCategoryState() const {
    // Null before the first category is opened.
    return dynamic_cast<DressUpCategoriesState*>(categorystateMachine.CurrentState());
}

// The returned pointer belongs to the controller. It is null for a value without a state, and for
// all categories before SetStateMachines has run.
DressUpCategoriesState* DressUpSceneController::CategoryState(CustomizationCategories category) const {
    switch (category) {
        case CustomizationCategories::FaceSection: return faceState.get();
        case CustomizationCategories::ClothingSection: return clothesState.get();
        case CustomizationCategories::AccessoriesSection: return accesoriesState.get();
        case CustomizationCategories::HairSection: return hairState.get();
        case CustomizationCategories::SkinSection: return skinState.get();
        default: return nullptr;
    }
}

// The order matters: states first, then the handlers that receive this controller, and the loading
// state last, because entering it starts the routine that uses all of them.
void DressUpSceneController::Init() {
    for (eng::GameObject* child : gameObject()->Children())
        if (auto* cams = child->GetComponent<DressUpCamerasController>()) closetCams = cams;
    // Saved before Load_IEnumerator moves the camera. ReturnCamAndQuadOriginalPosition puts back
    // exactly this position on closing.
    if (eng::Camera* camera = eng::Camera::main()) mainCamPos = camera->transform().position();
    if (startingCategoryButton == nullptr && categoryMenu != nullptr && !categoryMenu->categoryButtons.empty())
        startingCategoryButton = categoryMenu->categoryButtons.front();
    SetStateMachines();
    if (categoryMenu != nullptr) categoryMenu->SetHandler(this);
    if (subcategoryMenu != nullptr) subcategoryMenu->SetHandler(this);
    if (gridController != nullptr) gridController->SetController(this);
    stateMachine.ChangeState(*loadingState);
}

void DressUpSceneController::SetStateMachines() {
    accesoriesState = std::make_unique<CategoryAccesoriesState>(*this, CustomizationCategories::AccessoriesSection);
    clothesState = std::make_unique<CategoryClothesState>(*this, CustomizationCategories::ClothingSection);
    faceState = std::make_unique<CategoryFaceState>(*this, CustomizationCategories::FaceSection);
    hairState = std::make_unique<CategoryHairState>(*this, CustomizationCategories::HairSection);
    skinState = std::make_unique<CategorySkinState>(*this, CustomizationCategories::SkinSection);
    loadingState = std::make_unique<DressUpLoadingState>(*this);
    openingState = std::make_unique<DressUpOpeningState>(*this);
    closingState = std::make_unique<DressUpClosingState>(*this);
    idleState = std::make_unique<DressUpIdleState>(*this);
    gridLoadingState = std::make_unique<DressUpGridLoadingState>(*this);
    showingPopupState = std::make_unique<DressUpShowingPopupState>(*this);
    showingTutorialState = std::make_unique<DressUpShowingTutorialState>(*this);
    // Fresh machines hold no pointer to states that the assignments above have just replaced and
    // destroyed.
    categorystateMachine = bm::StateMachine();
    stateMachine = bm::StateMachine();
}

void DressUpSceneController::ChangeCategory(CustomizationCategories category) {
    // A category without a state is ignored and the open one stays.
    if (DressUpCategoriesState* state = CategoryState(category)) categorystateMachine.ChangeState(*state);
}

void DressUpSceneController::CloseSceneController() {
    if (closingState) stateMachine.ChangeState(*closingState);
    else FinishClosing();   // closed before it was ever initialised
}

void DressUpSceneController::OnStartLevelUp() {
    // Before Init there is no popup state to enter, so an early level-up is ignored here.
    if (showingPopupState) stateMachine.ChangeState(*showingPopupState);
}

void DressUpSceneController::OnEndLevelUp() {
    // A grid load that ended under the level-up left its idle or tutorial state pending.
    if (levelUpDuringLoad) {
        // Cleared first, so that the next level-up is judged on its own. Example: a load is
        // running, the popup opens, the load ends and sets the flag. The previous state is then
        // grid loading, which nothing would leave any more, so idle or the tutorial is entered
        // instead.
        levelUpDuringLoad = false;
        EnterIdleOrTutorial();
        return;
    }
    // Without the flag the scene goes back to where it was. If that is a grid load still in
    // progress, LoadGrid will finish it in the usual way.
    if (stateMachine.PreviousState() != nullptr) stateMachine.ChangeState(*stateMachine.PreviousState());
}

// Serves both the next and the done button. In the tutorial it advances a step, in idle it leaves
// the scene, and in other states, such as a running grid load, the press does nothing.
void DressUpSceneController::TryClose() {
    if (InState(showingTutorialState.get())) {
        showingTutorialState->NextStep();
    } else if (InState(idleState.get())) {
        if (Refs() != nullptr && Refs()->SceneNavigation() != nullptr) Refs()->SceneNavigation()->PopScene();
    }
}

void DressUpSceneController::OpenCategory(DressUpCategoryButton* button) {
    if (!IsIdleOrTutorial()) return;
    // Changed before the routine starts, so a second tap is refused at once instead of starting a
    // load beside this one.
    stateMachine.ChangeState(*gridLoadingState);
    StartRoutine(OpenCategoryIEnumerator(button));
}

eng::Routine DressUpSceneController::OpenCategoryIEnumerator(DressUpCategoryButton* button) {
    // The camera and rotation are set up before the category state changes.
    co_await CategoryChangeTransition(button);
    if (button != nullptr) ChangeCategory(button->Category());
}

void DressUpSceneController::OpenSubcategory(DressUpCategoryButton* button) {
    if (!IsIdleOrTutorial()) return;
    stateMachine.ChangeState(*gridLoadingState);
    StartRoutine(OpenSubcategoryIEnumerator(button));
}

eng::Routine DressUpSceneController::OpenSubcategoryIEnumerator(DressUpCategoryButton* button) {
    co_await SubCategoryChangeTransition(button);
    if (button == nullptr) co_return;
    // Asks the state of the button's own category, which need not be the one currently open.
    if (DressUpCategoriesState* state = CategoryState(button->Category())) state->OpenSubcategory(button);
}

void DressUpSceneController::OpenStoreButton() {
    // Idle only, so the store cannot be opened from the tutorial or while a grid is loading.
    if (!InState(idleState.get())) return;
    if (Refs() != nullptr && Refs()->SceneNavigation() != nullptr) Refs()->SceneNavigation()->PushScene(StoreScene);
}

eng::Routine DressUpSceneController::LoadGrid() {
    if (gridController != nullptr) co_await gridController->LoadGrid();
    // The load spans frames, so the state is checked again after it. If the scene began to close
    // meanwhile, entering idle here would undo the closing.
    if (InState(closingState.get())) co_return;
    if (InState(showingPopupState.get())) {
        // A level-up opened during the load: its end enters the state the load would have.
        levelUpDuringLoad = true;
        co_return;
    }
    EnterIdleOrTutorial();
}

void DressUpSceneController::EnterIdleOrTutorial() {
    if (OnboardingFinished()) {
        stateMachine.ChangeState(*idleState);
    } else {
        stateMachine.ChangeState(*showingTutorialState);
        // The step is None just on the first entry. Later entries, after each tutorial grid load,
        // keep the step that was reached.
        if (showingTutorialState->OnBoardingStep() == CustomizationCategories::None) showingTutorialState->FirstStep();
    }
}

ItemList DressUpSceneController::OrderWornItemsFirst(const std::shared_ptr<SellablePartnerItemData>& worn, const ItemList& list) {
    if (!worn) return list;
    ItemList ordered = list;
    // Puts the worn item first and, because the sort is stable, leaves the rest in order: with B
    // worn, A, B, C becomes B, A, C. Items are compared by pointer, so an equal copy does not
    // count as worn. The test on b keeps the ordering valid when both sides are the worn item. A
    // worn item missing from the list changes nothing.
    std::stable_sort(ordered.begin(), ordered.end(), [&worn](const auto& a, const auto& b) { return (a == worn) && (b != worn); });
    return ordered;
}

void DressUpSceneController::MoveCamera(CustomizationCamType type) {
    if (closetCams != nullptr) closetCams->ChangeCamPosition(type);
}

void DressUpSceneController::ResetDragRotator() {
    if (dragRotator != nullptr) dragRotator->ResetRotation();
}

// A category change looks the same as a subcategory change; the separate name lets the two differ
// later without touching callers.
eng::Routine DressUpSceneController::CategoryChangeTransition(DressUpCategoryButton* button) {
    co_await SubCategoryChangeTransition(button);
}

eng::Routine DressUpSceneController::SubCategoryChangeTransition(DressUpCategoryButton* button) {
    // A null button means the starting category, which is how ShowCCMenu_IEnumerator calls it.
    DressUpCategoryButton* target = button != nullptr ? button : startingCategoryButton;
    if (target != nullptr && closetCams != nullptr) closetCams->ChangeCamPosition(target->CamType());
    // The camera switch gets one frame before the notice is hidden and the partner is turned back
    // to the front.
    co_await eng::NextFrame{};
    if (gridController != nullptr) gridController->HideComingSoon();
    ResetDragRotator();
}

// Back and store stay out of reach during onboarding because showing them is refused here. Hiding
// has no such condition.
void DressUpSceneController::ShowBackButton() {
    if (OnboardingFinished()) Display(backButton, true);
}
void DressUpSceneController::ShowStoreButton() {
    if (OnboardingFinished()) Display(storeButton, true);
}
void DressUpSceneController::HideBackButton() { Display(backButton, false); }
void DressUpSceneController::ShowNextButton() { Display(nextButton, true); }
void DressUpSceneController::HideNextButton() { Display(nextButton, false); }
void DressUpSceneController::ShowDoneButton() { Display(doneButton, true); }
void DressUpSceneController::HideDoneButton() { Display(doneButton, false); }

void DressUpSceneController::SendCamAndQuadNewCoordinates() {
    // Keeps the saved x and y and replaces z alone. It starts from mainCamPos, not the current
    // position, so calling it twice gives the same result.
    if (eng::Camera* camera = eng::Camera::main()) camera->transform().SetPosition({mainCamPos.x, mainCamPos.y, offsetCamAndQuad});
}

void DressUpSceneController::ReturnCamAndQuadOriginalPosition() {
    if (eng::Camera* camera = eng::Camera::main()) camera->transform().SetPosition(mainCamPos);
}

eng::Routine DressUpSceneController::Load_IEnumerator() {
    co_await eng::NextFrame{};
    if (PartnerController* partner = Partner()) partner->OnEnterCustomization();
    if (closetCams != nullptr) closetCams->ChangeCamPosition(CustomizationCamType::full);
    SendCamAndQuadNewCoordinates();
    // Last on purpose: the opening state shows the menu, so the partner and both cameras should be
    // in place by then.
    stateMachine.ChangeState(*openingState);
}

eng::Routine DressUpSceneController::ShowCCMenu_IEnumerator() {
    if (TransitionBackground* curtain = Curtain()) {
        curtain->Hide();
        if (ProjectAudioManager* cues = Cues()) cues->PlayOpenDressup();
        // Waits for half of the curtain's hide time, so the menu appears while the curtain is
        // still going: a hide of 1 second gives a wait of 0.5.
        co_await eng::WaitForSeconds{curtain->HideDuration() * 0.5f};
    } else if (ProjectAudioManager* cues = Cues()) {
        // Without a curtain the sound still plays, and there is nothing to wait for.
        cues->PlayOpenDressup();
    }
    if (categoryMenu != nullptr) Display(categoryMenu->Display(), true);
    co_await eng::WaitForEndOfFrame{};
    ShowStoreButton();
    StartRoutine(CategoryChangeTransition(nullptr));
    // Goes straight to ChangeCategory because OpenCategory would refuse: the scene is still in its
    // opening state, neither idle nor tutorial.
    if (startingCategoryButton != nullptr) ChangeCategory(startingCategoryButton->Category());
    ShowBackButton();
}

eng::Routine DressUpSceneController::Close_IEnumerator() {
    if (TransitionBackground* curtain = Curtain()) {
        curtain->Show();
        // Waits for the full show time, so the camera's jump back happens behind the closed
        // curtain.
        co_await eng::WaitForSeconds{curtain->ShowDuration()};
    }
    ReturnCamAndQuadOriginalPosition();
    // Comes after the camera is restored, as the next scene may use the same main camera. With no
    // curtain this is reached without a wait.
    FinishClosing();
}

}  // namespace bm
