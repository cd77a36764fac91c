/*
 * Keeps the bubble's two flags in step and takes the player to the conversations scene.
 */
#include "partner/face/BubbleController.h"

#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"

namespace bm {

void BubbleController::SetActive(bool value) {
    if (isActive && value) return;
    isActive = value;
    if (!value) checkingStatus = false;
}

void BubbleController::StartCheckingStatus() { checkingStatus = true; }

void BubbleController::GoToConversationsScene() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    SceneNavigationManager* navigation = refs != nullptr ? refs->SceneNavigation() : nullptr;
    if (navigation == nullptr) return;
    // With no current scene the load still goes ahead; only being in the conversations already
    // stops it.
    const auto& current = navigation->CurrentScene();
    if (current && current->sceneName == ConversationsScene) return;
    navigation->LoadRootScene(ConversationsScene);
}

}  // namespace bm
