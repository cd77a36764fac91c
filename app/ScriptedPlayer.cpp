#include "app/ScriptedPlayer.h"

#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"

namespace bm::app {

namespace {

// The scene on top once its controller is idle, else empty.
std::string IdleScene() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs == nullptr || refs->SceneNavigation() == nullptr) return {};
    SceneNavigationManager& nav = *refs->SceneNavigation();
    if (nav.busy || nav.scenesStack.empty()) return {};
    SceneController* controller = nav.scenesStack.back().controller.Get();
    if (controller == nullptr || controller->StateMachine()->CurrentState() != controller->IdleState()) return {};
    return nav.scenesStack.back().sceneName;
}

}  // namespace

bool ScriptedPlayer::Tap(const std::string& objectName) {
    eng::GameObject* target = eng::GameObject::Find(objectName);
    eng::Button* button = target != nullptr ? target->GetComponent<eng::Button>() : nullptr;
    if (button == nullptr) return false;
    eng::Log::Info("Script taps " + objectName);
    return button->Press();
}

void ScriptedPlayer::Update() {
    switch (step) {
        case Step::WaitRoom:
            if (IdleScene() == "MainRoom" && Tap("DressUpButton")) step = Step::WaitDressUp;
            break;
        case Step::WaitDressUp:
            if (IdleScene() == "DressUp") {
                for (eng::GameObject* root : {eng::GameObject::Find("DressUpCanvas")})
                    if (root != nullptr && root->ChildCount() > 1 && Tap(root->GetChild(1)->name)) step = Step::WaitSave;
            }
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
