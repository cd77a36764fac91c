#include "app/ScriptedPlayer.h"

#include "framework/ui/QuarnButton.h"
#include "partner/dressup/DressUpSceneController.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/popups/SetNameOnboardingPopup.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm::app {

namespace {

// The scene on top once its controller is in the given state, else empty.
std::string SceneIn(State* (SceneController::*state)()) {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs == nullptr || refs->SceneNavigation() == nullptr) return {};
    SceneNavigationManager& nav = *refs->SceneNavigation();
    if (nav.busy || nav.scenesStack.empty()) return {};
    SceneController* controller = nav.scenesStack.back().controller.Get();
    if (controller == nullptr || controller->StateMachine()->CurrentState() != (controller->*state)()) return {};
    return nav.scenesStack.back().sceneName;
}
std::string IdleScene() { return SceneIn(&SceneController::IdleState); }
std::string TutorialScene() { return SceneIn(&SceneController::ShowingTutorialState); }

}  // namespace

bool ScriptedPlayer::Tap(const std::string& objectName) {
    eng::GameObject* target = eng::GameObject::Find(objectName);
    eng::Button* button = target != nullptr ? target->GetComponent<eng::Button>() : nullptr;
    if (button == nullptr || !target->ActiveInHierarchy()) return false;
    eng::Log::Info("Script taps " + objectName);
    sinceTap = 0.f;
    return button->Press();
}

bool ScriptedPlayer::TapFirstUnwornCell() {
    auto* grid = eng::GameObject::FindObjectOfType<DressUpGridController>();
    if (grid == nullptr || grid->GridButtonsHandler() == nullptr) return false;
    for (DressUpButton* cell : grid->GridButtonsHandler()->Buttons()) {
        auto* button = dynamic_cast<DressUpGridButton*>(cell);
        if (button == nullptr || !button->Data() || button->button == nullptr || button->button->IsSelected()) continue;
        eng::Log::Info("Script taps " + button->gameObject()->name);
        sinceTap = 0.f;
        return button->button->Press();
    }
    return false;
}

bool ScriptedPlayer::Paused() {
    sinceTap += eng::Time::DeltaTime();
    return sinceTap < tapPauseSeconds;
}

void ScriptedPlayer::Update() {
    switch (step) {
        case Step::Start:
            // A new player meets the egg; anyone else starts in the main room.
            if (eng::GameObject* egg = eng::GameObject::Find("EggButton"); egg != nullptr && egg->ActiveInHierarchy() &&
                                                                         TutorialManager::Triggered(TutorialKeys::OpenEgg))
                step = Step::TapEgg;
            else if (IdleScene() == "MainRoom") step = Step::WaitRoom;
            break;
        case Step::TapEgg:
            if (Paused()) break;
            if (eggTaps < 3 && Tap("EggButton")) ++eggTaps;
            if (eggTaps == 3) step = Step::NameThePartner;
            break;
        case Step::NameThePartner: {
            if (Paused()) break;
            eng::GameObject* popup = eng::GameObject::Find("SetNameOnboardingPopup(Clone)");
            auto* name = popup != nullptr && popup->ActiveInHierarchy() ? popup->GetComponent<SetNameOnboardingPopup>() : nullptr;
            if (name == nullptr || !name->input || !name->input->IsFocused()) break;
            eng::Log::Info("Script types the name " + partnerName);
            name->input->Type(partnerName);
            if (Tap("NameOkButton")) step = Step::DressForOnboarding;
            break;
        }
        case Step::DressForOnboarding: {
            // Next through the closet's steps until the done button shows, then done.
            if (Paused() || TutorialScene() != "DressUp") break;
            auto* scene = eng::GameObject::FindObjectOfType<DressUpSceneController>();
            if (scene != nullptr && scene->TutorialState()->LastStepDone()) step = Step::FinishCloset;
            else Tap("NextButton");
            break;
        }
        case Step::FinishCloset:
            if (!Paused() && TutorialScene() == "DressUp" && Tap("DoneButton")) step = Step::Welcome;
            break;
        case Step::Welcome:
            if (!Paused() && Tap("WelcomeOkButton")) step = Step::TodaysTasks;
            break;
        case Step::TodaysTasks:
            if (!Paused() && Tap("TasksOkButton")) {
                eng::Log::Info("Script has finished the onboarding");
                step = Step::WaitRoom;
            }
            break;
        case Step::WaitRoom:
            if (!Paused() && IdleScene() == "MainRoom" && Tap("DressUpButton")) step = Step::WaitDressUp;
            break;
        case Step::WaitDressUp:
            if (!Paused() && IdleScene() == "DressUp" && Tap("ClothingCategoryButton")) step = Step::OpenClothing;
            break;
        case Step::OpenClothing:
            if (!Paused() && IdleScene() == "DressUp" && TapFirstUnwornCell()) step = Step::WaitSave;
            break;
        case Step::WaitSave:
            waited += eng::Time::DeltaTime();
            if (waited >= saveWaitSeconds && Tap("BackButton")) step = Step::WaitBack;
            break;
        case Step::WaitBack:
            if (IdleScene() == "MainRoom") {
                eng::Log::Info("Script is back in the main room");
                step = Step::Done;
            }
            break;
        case Step::Done: break;
    }
}

}  // namespace bm::app
