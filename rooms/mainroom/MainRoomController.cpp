#include "rooms/mainroom/MainRoomController.h"

#include "platform/engine/GameObject.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm {

void MainRoomController::Init() {
    if (dressUpButton != nullptr) dressUpClick = dressUpButton->onClick.Subscribe([this] { OnDressUpButton(); });
    openingSubscription = onOpening.Subscribe([] {
        ProjectReferencesManager* refs = GlobalGameStateManager::References();
        if (refs != nullptr && refs->Audio() != nullptr) refs->Audio()->PlayRoomMusic();
        // A new player meets the welcome message here once dressed.
        OnboardingService* onboarding = refs != nullptr ? refs->Onboarding() : nullptr;
        if (onboarding != nullptr && !onboarding->IsFinished() && !TutorialManager::Finished(TutorialKeys::WelcomeMessage))
            onboarding->TriggerWelcomeStep();
    });
    ExampleSceneController::Init();
}

void MainRoomController::OnDressUpButton() {
    if (!IsIdle()) return;
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs != nullptr && refs->SceneNavigation() != nullptr) refs->SceneNavigation()->PushScene(DressUpScene);
}

void BuildMainRoomScene() {
    auto* controller = eng::GameObject::Create("MainRoomController")->AddComponent<MainRoomController>();
    eng::GameObject* canvas = eng::GameObject::Create("MainRoomCanvas");
    controller->dressUpButton = eng::GameObject::Create("DressUpButton", canvas)->AddComponent<eng::Button>();
}

}  // namespace bm
