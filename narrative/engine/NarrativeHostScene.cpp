/*
 * Runs the screen that hosts narrative scenes, from the curtain lifting to its closing. The
 * builder reads the scene data, creates the game manager, controls, camera rig and stage, and
 * wires the buttons to the controller. The controller's state machine then goes from loading
 * through opening to idle, where each of these states starts a routine on the controller and the
 * first two routines make the next change of state. Leaving the screen and asking for a scene are
 * accepted in idle alone, so popups and closing block them. Closing undoes what loading changed:
 * it cleans up the narrative assets and puts the camera back.
 */
#include "narrative/engine/NarrativeHostScene.h"

#include <string>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "narrative/CameraDrag.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/NStageController.h"
#include "partner/controller/PartnerController.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm {
namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
ProjectAudioManager* Cues() { return Refs() != nullptr ? Refs()->Audio() : nullptr; }
TransitionBackground* Curtain() { return Refs() != nullptr ? Refs()->TransitionBackgroundCurtain() : nullptr; }
// The cast gives null when the registered partner is of another type, so callers need the one null
// test for every reason it may be absent.
PartnerController* Partner() { return Refs() != nullptr ? dynamic_cast<PartnerController*>(Refs()->Partner()) : nullptr; }

QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 at) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {220.f, 140.f};
    rect->anchoredPosition = at;
    // Its clear graphic takes the finger over the drag area beneath.
    object->AddComponent<eng::Image>()->color = eng::Color::clear();
    return object->AddComponent<QuarnButton>();
}

}  // namespace

// ---- States --------------------------------------------------------------------------------------

void NarrativeHostLoadingState::Enter() {
    if (ProjectAudioManager* cues = Cues()) cues->PlayActivityMusic();
    if (PartnerController* partner = Partner()) partner->Hide();
    sceneController->StartRoutine(sceneController->Load_IEnumerator());
}

// The curtain starts to lift here, and the routine waits for as long as that takes before showing
// the controls; the two belong together.
void NarrativeHostOpeningState::Enter() {
    if (TransitionBackground* curtain = Curtain()) curtain->Hide();
    sceneController->StartRoutine(sceneController->Open_IEnumerator());
}

void NarrativeHostClosingState::Enter() { sceneController->StartRoutine(sceneController->Close_IEnumerator()); }

void NarrativeHostIdleState::Enter() {
    // The handle is kept because the check loops without end and has to be stopped when idle is
    // left.
    reloadCheck = sceneController->StartRoutine(sceneController->ReloadCheck_IEnumerator());
}

void NarrativeHostIdleState::Exit() {
    if (reloadCheck.IsValid()) sceneController->StopRoutine(reloadCheck);
    reloadCheck = {};
}

// ---- Controller ----------------------------------------------------------------------------------

void NarrativeHostSceneController::Init() {
    // The states must exist before the first ChangeState, as entering one starts its routine and
    // later steps refer to the others by pointer.
    loadingState = std::make_unique<NarrativeHostLoadingState>(*this);
    openingState = std::make_unique<NarrativeHostOpeningState>(*this);
    closingState = std::make_unique<NarrativeHostClosingState>(*this);
    idleState = std::make_unique<NarrativeHostIdleState>(*this);
    showingTutorialState = std::make_unique<NarrativeHostShowingTutorialState>(*this);
    showingPopupState = std::make_unique<NarrativeHostShowingPopupState>(*this);
    // When Init runs again, the assignments above have destroyed the earlier states. A new machine
    // drops its pointers to them before the loading state is entered.
    stateMachine = bm::StateMachine();
    stateMachine.ChangeState(*loadingState);
}

// Both ways end in FinishClosing: directly here, or at the end of the closing routine once the
// curtain is down.
void NarrativeHostSceneController::CloseSceneController() {
    if (closingState) stateMachine.ChangeState(*closingState);
    else FinishClosing();   // closed before it was ever initialised
}

// The popup state serves level-ups and rewards alike. Entering it from idle runs the idle state's
// Exit, which ends the reload check, so the scene is not swapped behind the popup.
void NarrativeHostSceneController::OnStartLevelUp() {
    if (showingPopupState) stateMachine.ChangeState(*showingPopupState);
}

void NarrativeHostSceneController::OnEndLevelUp() {
    // A return to idle runs its Enter again, so the wait for the next reload check starts from
    // zero.
    if (State* previous = stateMachine.PreviousState()) stateMachine.ChangeState(*previous);
}

void NarrativeHostSceneController::OnOpenRewardsPopup() { OnStartLevelUp(); }
void NarrativeHostSceneController::OnCloseRewardsPopup() { OnEndLevelUp(); }

// A press outside idle is dropped, not remembered. The controller's own state is not changed here,
// only the navigation is asked for the room.
void NarrativeHostSceneController::TryClose() {
    if (idleState == nullptr || stateMachine.CurrentState() != idleState.get()) return;
    if (Refs() != nullptr && Refs()->SceneNavigation() != nullptr) Refs()->SceneNavigation()->LoadRootScene("MainRoom");
}

// True means that the request was handed to the game manager, not that the scene was found or has
// loaded; false means it was dropped.
bool NarrativeHostSceneController::LoadScene(int sceneId) {
    if (idleState == nullptr || stateMachine.CurrentState() != idleState.get() || !gameManager) return false;
    eng::Log::Info("The narrative scene " + std::to_string(sceneId) + " is asked for");
    gameManager->LoadSceneByID(sceneId);
    return true;
}

void NarrativeHostSceneController::ShowControls(bool show) {
    if (!controlsDisplay) return;
    if (show) controlsDisplay->Show();
    else controlsDisplay->Hide();
}

eng::Routine NarrativeHostSceneController::Load_IEnumerator() {
    // The narrative camera moves the game's camera; it is put back when the scene closes.
    if (const eng::Camera* camera = eng::Camera::main())
        cameraBefore = {camera->transform().position(), camera->transform().rotation(), camera->fieldOfView, true};
    // What follows runs a frame later, so the change to the opening state is not made from within
    // the loading state's own Enter.
    co_await eng::NextFrame{};
    // A dialog that cannot be had leaves the active one as it is, and loading goes on; a missing
    // character is logged but does not stop it either.
    if (QuarnSayDialog* say = NarrativeAssets::GetSayDialogue(sayDialogKey)) eng::SayDialog::SetActiveSayDialog(say);
    if (QuarnMenuDialog* menu = NarrativeAssets::GetMenuDialog(menuDialogKey)) eng::MenuDialog::SetActiveMenuDialog(menu);
    for (const std::string& key : characterKeys)
        if (NarrativeAssets::GetCharacter(key) == nullptr)
            eng::Log::Error("The narrative scene's character " + key + " cannot be had; its lines show no name");
    stateMachine.ChangeState(*openingState);
}

eng::Routine NarrativeHostSceneController::Open_IEnumerator() {
    // Without a curtain the wait is zero seconds and the controls follow at once.
    const float hide = Curtain() != nullptr ? Curtain()->HideDuration() : 0.f;
    co_await eng::WaitForSeconds{hide};
    ShowControls(true);
    // This scene goes idle before the global machine does, so input is already accepted here when
    // the rest of the game is told that the transition is over.
    stateMachine.ChangeState(*idleState);
    if (GlobalGameStateManager::StateMachine() != nullptr && GlobalGameStateManager::IdleState() != nullptr)
        GlobalGameStateManager::StateMachine()->ChangeState(*GlobalGameStateManager::IdleState());
}

// The order matters: the controls go first, then the curtain is given its full time to cover the
// screen, and only then are assets removed and the camera moved, so neither is seen. FinishClosing
// comes last, after the camera has been restored.
eng::Routine NarrativeHostSceneController::Close_IEnumerator() {
    ShowControls(false);
    if (TransitionBackground* curtain = Curtain()) {
        curtain->Show();
        co_await eng::WaitForSeconds{curtain->ShowDuration()};
    }
    // The narrative scene's objects go with this scene; its flowcharts and dialogs go now.
    NarrativeAssets::CleanSceneNarrativeAssets();
    // The kept flag is set when loading found a main camera. If it is unset there is nothing to
    // restore, and writing the stored values would throw the camera to a made-up place.
    if (eng::Camera* camera = eng::Camera::main(); camera && cameraBefore.kept) {
        camera->transform().SetPosition(cameraBefore.position);
        camera->transform().SetRotation(cameraBefore.rotation);
        camera->fieldOfView = cameraBefore.fieldOfView;
    }
    FinishClosing();
}

eng::Routine NarrativeHostSceneController::ReloadCheck_IEnumerator() {
    // The loop has no end of its own; the idle state's Exit stops it. The wait comes first, so the
    // earliest check is a full reloadCheckSeconds after idle is entered.
    while (true) {
        co_await eng::WaitForSeconds{reloadCheckSeconds};
        // With no current scene the test stops before CheckForSceneReload, which both decides on
        // the reload and reports it.
        if (gameManager && NSceneManager::CurrentScene() != nullptr && gameManager->CheckForSceneReload())
            eng::Log::Info("The narrative scene is reloaded for the new hour's selection");
    }
}

// ---- Building ------------------------------------------------------------------------------------

void BuildNarrativeHostScene() {
    // Missing data is logged but does not stop the build: the screen comes up with the
    // controller's defaults, no scene buttons and a working way back.
    const std::shared_ptr<const eng::Json> data = eng::Resources::LoadJson(NarrativeHostSceneController::SceneData);
    if (data == nullptr || !data->is_object()) eng::Log::Error("<color=red>Narrative scene data is missing</color>");

    eng::GameObject* root = eng::GameObject::Create("NarrativeSceneController");
    auto* controller = root->AddComponent<NarrativeHostSceneController>();
    if (data != nullptr && data->is_object()) {
        // An absent key gives the fallback silently, while a value of the wrong type throws.
        // Catching it per key means that one bad entry costs that setting alone. The type of the
        // fallback decides the type that is read.
        const auto read = [&data](const char* key, auto fallback) {
            try {
                return data->value(key, fallback);
            } catch (const std::exception&) {
                eng::Log::Error(std::string("<color=red>Narrative scene data: \"") + key + "\" does not read; the default is used</color>");
                return fallback;
            }
        };
        controller->sceneIds = read("sceneIds", std::vector<int>{});
        controller->sayDialogKey = read("sayDialog", controller->sayDialogKey);
        controller->menuDialogKey = read("menuDialog", controller->menuDialogKey);
        controller->characterKeys = read("characters", std::vector<std::string>{});
        controller->reloadCheckSeconds = read("reloadCheckSeconds", controller->reloadCheckSeconds);
    }
    // The taps on the activities come through the main camera to their 2D colliders.
    root->AddComponent<eng::Physics2DRaycaster>();
    controller->gameManager = eng::GameObject::Create("NGameManager", root)->AddComponent<NGameManager>();

    eng::GameObject* canvas = eng::GameObject::Create("NarrativeCanvas", root);
    canvas->AddComponent<eng::Canvas>()->sortingOrder = 5;
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    eng::GameObject* panel = eng::GameObject::Create("NarrativeControls", canvas);
    panel->AddComponent<eng::RectTransform>();
    panel->AddComponent<eng::CanvasGroup>();
    auto* display = panel->AddComponent<QuarnDisplay>();
    // The controls stay hidden until the opening routine shows them, once the curtain is gone.
    display->isVisibleOnStart = false;
    controller->controlsDisplay = display;

    // The narrative camera drags the game's camera over the scene from a full-screen area under the
    // controls, and hands the taps on that area to the activities behind it.
    eng::GameObject* dragArea = eng::GameObject::Create("NarrativeDragArea", canvas);
    // Later siblings lie in front, and the panel was created earlier. Without this the full-screen
    // area would cover the buttons and take their presses.
    dragArea->transform().SetAsFirstSibling();
    dragArea->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    dragArea->AddComponent<eng::Image>()->color = eng::Color::clear();
    root->AddComponent<eng::PointerInputModule>();
    eng::GameObject* rig = eng::GameObject::Create("NarrativeCamera", root);
    // The rig is inactive while its fields are set, so that the drag component already has its
    // camera and its area when it awakes.
    rig->SetActive(false);
    auto* drag = rig->AddComponent<CameraDrag>();
    drag->cameraObject = eng::Camera::main();
    drag->eventsHandlerImage = dragArea;
    rig->SetActive(true);
    // The stage: where the actors stand while they speak, at a fixed share of the screen's width.
    eng::GameObject* stageObject = eng::GameObject::Create("NarrativeStage", root);
    auto* stage = stageObject->AddComponent<NStageController>();
    const std::pair<const char*, std::pair<ScreenAlign, int>> points[] = {
        {"StageLeft", {ScreenAlign::Left, 25}}, {"StageCenter", {ScreenAlign::Center, 50}}, {"StageRight", {ScreenAlign::Right, 75}}};
    for (const auto& [name, place] : points) {
        eng::GameObject* point = eng::GameObject::Create(name, stageObject);
        // The point's Awake reads screenRange and the position once, so it must not run before
        // both are set. Awake too early, each point would use the default of 50 and all three
        // would stand in the middle of the screen.
        point->SetActive(false);
        point->transform().localPosition = {0.f, -0.4f, -0.6f};
        point->AddComponent<SetXPositionAspectRatioDependant>()->screenRange = place.second;
        point->SetActive(true);
        stage->positions[place.first] = eng::Ref<eng::GameObject>(point);
    }
    controller->gameManager->stageController = eng::Ref<NStageController>(stage);

    // The click handlers hold a Ref and test it, instead of a bare pointer that could outlive the
    // controller.
    const eng::Ref<NarrativeHostSceneController> self(controller);
    Button(NarrativeHostSceneController::BackButtonName, panel, {-420.f, 860.f})->onClick.Add([self] {
        if (self) self->BackButton();
    });
    for (size_t i = 0; i < controller->sceneIds.size(); ++i) {
        const int id = controller->sceneIds[i];
        // Centres the row with 260 units between buttons: three ids give -260, 0 and 260, two give
        // -130 and 130. The unsigned size() - 1 cannot wrap, because the loop body runs only when
        // there is at least one id.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(controller->sceneIds.size() - 1)) * 260.f;
        // The id is captured by value, as the loop variable is gone by the time of a click. A
        // repeated id in the data gives two buttons of the same name.
        Button(NarrativeHostSceneController::SceneButtonPrefix + std::to_string(id), panel, {x, -780.f})->onClick.Add([self, id] {
            if (self) self->LoadScene(id);
        });
    }
}

}  // namespace bm
