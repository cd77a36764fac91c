#include "partner/dressup/DressUpSceneController.h"

#include "partner/wearables/ClothingController.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm {

void DressUpSceneController::Init() {
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].button != nullptr) clicks.push_back(cells[i].button->onClick.Subscribe([this, i] { WearCell(i); }));
    if (backButton != nullptr) clicks.push_back(backButton->onClick.Subscribe([this] { TryClose(); }));
    openingSubscription = onOpening.Subscribe([] {
        if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) {
            cues->PlayActivityMusic();
            cues->PlayOpenDressup();
        }
    });
    ExampleSceneController::Init();
}

void DressUpSceneController::WearCell(size_t index) {
    if (index >= cells.size() || clothing == nullptr) return;
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayWearItem();
    ClothingDatabaseManager* catalogue = clothing->clothingDatabase.Get();
    std::shared_ptr<ClothingData> record = catalogue != nullptr ? catalogue->GetClothingByUniqueID(cells[index].itemId) : nullptr;
    if (!record) {
        eng::Log::Error("<color=red>DressUp cell names no clothing: " + cells[index].itemId + "</color>");
        return;
    }
    clothing->Wear(record, nullptr, true);
    // During onboarding, dressing the partner once is the closet step.
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    OnboardingService* onboarding = refs != nullptr ? refs->Onboarding() : nullptr;
    if (onboarding != nullptr && !onboarding->IsFinished() && TutorialManager::Triggered(TutorialKeys::Closet))
        onboarding->FinishDressUpStep();
}

void DressUpSceneController::TryClose() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs != nullptr && refs->SceneNavigation() != nullptr) refs->SceneNavigation()->PopScene();
}

void BuildDressUpScene() {
    auto* controller = eng::GameObject::Create("DressUpController")->AddComponent<DressUpSceneController>();
    controller->clothing = eng::GameObject::FindObjectOfType<ClothingController>();
    eng::GameObject* canvas = eng::GameObject::Create("DressUpCanvas");
    controller->backButton = eng::GameObject::Create("BackButton", canvas)->AddComponent<eng::Button>();
    const auto data = eng::Resources::LoadJson(DressUpSceneController::DesignerData);
    if (data == nullptr || !data->contains("clothingCells")) {
        eng::Log::Error("<color=red>DressUp scene data has no clothing cells</color>");
        return;
    }
    for (const auto& id : (*data)["clothingCells"]) {
        if (!id.is_string()) continue;
        auto* cell = eng::GameObject::Create("ClothingCell_" + id.get<std::string>(), canvas);
        controller->cells.push_back({cell->AddComponent<eng::Button>(), id.get<std::string>()});
    }
}

}  // namespace bm
