/*
 * Declares the dress-up scene around two state machines. The inherited one says what the scene is
 * doing (loading, opening, idle, loading a grid, showing a popup or the tutorial, closing), while
 * categorystateMachine follows the category on display. The controller owns its state objects
 * through unique_ptr and lends them out as plain pointers, so the current state is recognised by
 * comparing addresses. Scene states point back at the controller to reach its menus, grid and
 * cameras. Work that may span several frames is declared as an eng::Routine.
 */
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "framework/kit/StateMachine.h"
#include "partner/dressup/DressUpCategoryStates.h"
#include "platform/engine/Math.h"
#include "shell/navigation/SceneController.h"

namespace eng {
class VirtualCamera;
}

namespace bm {

// These types appear here only behind pointers, so a declaration is enough. shared_ptr also
// accepts an incomplete type, which is why BackgroundPattern needs no include.
class DragRotator;
class PartnerController;
struct BackgroundPattern;

// The dress-up rig's close-up cameras; switching one off and on makes it the live one.
class DressUpCamerasController : public eng::Component {
public:
    // The enum value is the position in the list, so the order of the cameras and the order of the
    // enumerators have to change together.
    std::vector<eng::VirtualCamera*> renderCameras;   // by CustomizationCamType
    void ChangeCamPosition(CustomizationCamType type);
};

// Gives each scene state a plain pointer to the controller. The controller owns these states, so
// the pointer stays good as long as a state is not kept beyond its scene.
class DressUpState : public State {
public:
    explicit DressUpState(DressUpSceneController& scene) : sceneController(&scene) {}

protected:
    DressUpSceneController* sceneController;
};

class DressUpLoadingState : public DressUpState {
public:
    using DressUpState::DressUpState;
    void Enter() override;
};
class DressUpOpeningState : public DressUpState {
public:
    using DressUpState::DressUpState;
    void Enter() override;
};
class DressUpClosingState : public DressUpState {
public:
    using DressUpState::DressUpState;
    void Enter() override;
};
// Adds nothing to the base. What counts is that this very object is the current one, which
// IsIdleOrTutorial tests by address.
class DressUpIdleState : public DressUpState {
public:
    using DressUpState::DressUpState;
};
// Being neither the idle nor the tutorial object, it makes IsIdleOrTutorial answer false for as
// long as it is current.
class DressUpGridLoadingState : public DressUpState {
public:
    using DressUpState::DressUpState;
};
// Has no behaviour of its own either; while it is current, IsIdleOrTutorial is false.
class DressUpShowingPopupState : public DressUpState {
public:
    using DressUpState::DressUpState;
};

// The closet onboarding: skin, face, hair, clothing, then one clothing subcategory.
class DressUpShowingTutorialState : public DressUpState {
public:
    using DressUpState::DressUpState;
    CustomizationCategories OnBoardingStep() const { return step; }
    bool LastStepDone() const { return lastStepDone; }
    void FirstStep();
    void NextStep();
    void LastStepSubcategoryButton();

private:
    void SetStep();
    void LastStep();
    void FinishTutorial();

    // Stays None until a step has been set, so a reader of OnBoardingStep has to allow for that
    // value.
    CustomizationCategories step = CustomizationCategories::None;
    bool lastStepDone = false;
};

// The scene "DressUp": the partner in its customisation pose, the category and subcategory menus
// and the grid of owned items.
class DressUpSceneController : public SceneController {
public:
    static constexpr const char* StoreScene = "DressUpStore";

    DressUpCategoryButton* startingCategoryButton = nullptr;
    AccessorySubcategoryButton* startingAccessoryButton = nullptr;
    ClothingSubcategoryButton* startingClothingButton = nullptr;
    FaceSubcategoryButton* startingFaceButton = nullptr;
    HairSubcategoryButton* startingHairButton = nullptr;
    SkinSubcategoryButton* startingSkinButton = nullptr;
    CategoryMenuHandler* categoryMenu = nullptr;
    SubcategoryMenuHandler* subcategoryMenu = nullptr;
    QuarnDisplay* backButton = nullptr;
    QuarnDisplay* nextButton = nullptr;
    QuarnDisplay* doneButton = nullptr;
    QuarnDisplay* storeButton = nullptr;
    DressUpGridController* gridController = nullptr;
    float offsetCamAndQuad = -500.f;
    DragRotator* dragRotator = nullptr;
    // Shared and const: the controller keeps the pattern alive but cannot change it.
    std::shared_ptr<const BackgroundPattern> backgroundData;

    DressUpCategoryButton* StartingCategoryButton() const { return startingCategoryButton; }
    AccessorySubcategoryButton* StartingAccessoryButton() const { return startingAccessoryButton; }
    ClothingSubcategoryButton* StartingClothingButton() const { return startingClothingButton; }
    FaceSubcategoryButton* StartingFaceButton() const { return startingFaceButton; }
    HairSubcategoryButton* StartingHairButton() const { return startingHairButton; }
    SkinSubcategoryButton* StartingSkinButton() const { return startingSkinButton; }
    CategoryMenuHandler* CategoryMenu() const { return categoryMenu; }
    SubcategoryMenuHandler* SubcategoryMenu() const { return subcategoryMenu; }
    DressUpGridController* GridController() const { return gridController; }
    // Hands out the address of a member, so the pointer is good only while this controller lives.
    bm::StateMachine* CategoryStateMachine() { return &categorystateMachine; }
    eng::Vector3 MainCamPos() const { return mainCamPos; }
    DressUpCamerasController* ClosetCams() const { return closetCams; }
    // This getter and the state getters after it return plain pointers into the unique_ptrs below.
    // Ownership stays here, a caller must not delete them, and each is null until its state object
    // has been created.
    DressUpShowingTutorialState* TutorialState() const { return showingTutorialState.get(); }
    State* GridLoadingState() const { return gridLoadingState.get(); }
    CategoryAccesoriesState* AccesoriesState() const { return accesoriesState.get(); }
    CategoryClothesState* ClothesState() const { return clothesState.get(); }
    CategoryFaceState* FaceState() const { return faceState.get(); }
    CategoryHairState* HairState() const { return hairState.get(); }
    CategorySkinState* SkinState() const { return skinState.get(); }
    // The category state that is current, when one is.
    DressUpCategoriesState* CurrentCategoryState() const;
    DressUpCategoriesState* CategoryState(CustomizationCategories category) const;
    // The null test matters before the states are built: a state not yet created and a machine
    // with no current state would both give null, and comparing them would wrongly answer true.
    bool InState(const State* state) const { return state != nullptr && stateMachine.CurrentState() == state; }
    // Taps and openings are honoured in these two states only.
    bool IsIdleOrTutorial() const { return InState(idleState.get()) || InState(showingTutorialState.get()); }

    // The base class asks for its states through these overrides and sees them as plain State
    // pointers. That conversion needs complete types, so the state classes are defined above and
    // not just declared.
    State* LoadingState() override { return loadingState.get(); }
    State* OpeningState() override { return openingState.get(); }
    State* ClosingState() override { return closingState.get(); }
    State* IdleState() override { return idleState.get(); }
    State* ShowingTutorialState() override { return showingTutorialState.get(); }
    State* ShowingPopupState() override { return showingPopupState.get(); }

    void Init() override;
    void OnStartLevelUp() override;
    void OnEndLevelUp() override;
    // Empty on purpose of the interface: a rewards popup opening or closing changes nothing in
    // this scene through these two calls.
    void OnOpenRewardsPopup() override {}
    void OnCloseRewardsPopup() override {}
    void TryClose() override;

    void OpenCategory(DressUpCategoryButton* button);
    void OpenSubcategory(DressUpCategoryButton* button);
    // Takes the same way out as any other request to close, so whatever TryClose decides holds for
    // the button too.
    void BackButton() { TryClose(); }
    void OpenStoreButton();
    eng::Routine LoadGrid();
    // Takes the list by const reference and returns a new one, so the caller's list keeps its
    // order. Being static, it depends on its arguments and on no scene instance.
    static ItemList OrderWornItemsFirst(const std::shared_ptr<SellablePartnerItemData>& worn, const ItemList& list);
    void MoveCamera(CustomizationCamType type);
    void ResetDragRotator();
    // The routine keeps only the pointer, not the button, so the button has to exist until the
    // routine has finished with it.
    eng::Routine CategoryChangeTransition(DressUpCategoryButton* button);
    eng::Routine SubCategoryChangeTransition(DressUpCategoryButton* button);
    void ShowBackButton();
    void ShowStoreButton();
    void HideBackButton();
    void ShowNextButton();
    void HideNextButton();
    void ShowDoneButton();
    void HideDoneButton();

    // The states' routines.
    eng::Routine Load_IEnumerator();
    eng::Routine ShowCCMenu_IEnumerator();
    eng::Routine Close_IEnumerator();

    // Face and skin choices, recorded per subcategory while the face and skin controllers are absent.
    std::map<std::pair<CustomizationCategories, int>, std::shared_ptr<SellablePartnerItemData>> recordedLooks;

    static PartnerController* Partner();
    static bool OnboardingFinished();

protected:
    void CloseSceneController() override;

private:
    void SetStateMachines();
    void ChangeCategory(CustomizationCategories category);
    // Where a finished grid load leaves the scene.
    void EnterIdleOrTutorial();
    eng::Routine OpenCategoryIEnumerator(DressUpCategoryButton* button);
    eng::Routine OpenSubcategoryIEnumerator(DressUpCategoryButton* button);
    void SendCamAndQuadNewCoordinates();
    void ReturnCamAndQuadOriginalPosition();

    std::unique_ptr<DressUpLoadingState> loadingState;
    std::unique_ptr<DressUpOpeningState> openingState;
    std::unique_ptr<DressUpClosingState> closingState;
    std::unique_ptr<DressUpIdleState> idleState;
    std::unique_ptr<DressUpGridLoadingState> gridLoadingState;
    std::unique_ptr<DressUpShowingPopupState> showingPopupState;
    std::unique_ptr<DressUpShowingTutorialState> showingTutorialState;
    // No destructor is declared, so the implicit one deletes these objects and needs their
    // complete types; forward declarations of the category states would not do.
    std::unique_ptr<CategoryAccesoriesState> accesoriesState;
    std::unique_ptr<CategoryClothesState> clothesState;
    std::unique_ptr<CategoryFaceState> faceState;
    std::unique_ptr<CategoryHairState> hairState;
    std::unique_ptr<CategorySkinState> skinState;
    // Members are destroyed in reverse order, so standing below the states makes this machine go
    // before the category states it can point at. Keep it after them.
    bm::StateMachine categorystateMachine;
    eng::Vector3 mainCamPos;
    DressUpCamerasController* closetCams = nullptr;
    bool levelUpDuringLoad = false;
};

// Builds the dress-up scene's objects from "scenes/DressUp".
void BuildDressUpScene();

}  // namespace bm
