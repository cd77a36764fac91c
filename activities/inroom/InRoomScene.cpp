#include "activities/inroom/InRoomScene.h"

#include "activities/common/ScenePieces.h"
#include "activities/photobooth/SceneDataValues.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "shell/global/GlobalCanvasManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm::inroomscene {

PartnerController* Partner() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<PartnerController*>(refs->Partner()) : nullptr;
}

PartnerAnalyticsManager* Analytics() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Analytics() : nullptr;
}

void GlobalUI(bool show) {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    GlobalCanvasManager* canvas = refs != nullptr ? refs->GlobalCanvas() : nullptr;
    if (canvas == nullptr) return;
    for (QuarnDisplay* display : {canvas->currencyDisplay, canvas->hUDDisplay}) {
        if (display == nullptr) continue;
        if (show) display->Show();
        else display->Hide();
    }
}

Panels BuildPanels(eng::GameObject& root, const eng::Json& data, const std::string& canvasName, const std::string& backButtonName,
                   const std::string& rowName, std::function<void()> back) {
    Panels panels;
    panels.canvas = eng::GameObject::Create(canvasName, &root);
    panels.canvas->AddComponent<eng::Canvas>()->sortingOrder = 5;
    scenepieces::Rect(panels.canvas, {1080.f, 1920.f});
    panels.canvas->AddComponent<eng::CanvasScaler>();
    panels.showUIDuration = scenedata::Number(data, "showUIDuration", 0.5f);
    panels.hideUIDuration = scenedata::Number(data, "hideUIDuration", 0.5f);
    panels.backDisplay = scenepieces::Panel("BackDisplay", panels.canvas, {160.f, 160.f}, {-440.f, 860.f});
    panels.backDisplay->isVisibleOnStart = false;
    scenepieces::Button(backButtonName, panels.backDisplay->gameObject(), {140.f, 140.f}, {}, "InRoom")->onClick.Add(std::move(back));
    eng::GameObject* row = eng::GameObject::Create(rowName, panels.canvas);
    scenepieces::Rect(row, {1000.f, 220.f}, {0.f, -820.f});
    panels.buttonsContainer = &row->transform();
    auto* slide = row->AddComponent<DisplayJuiceEffect2D>();
    slide->showPosition = {0.f, -820.f};
    slide->hidePosition = {0.f, -1200.f};
    slide->startHidden = true;
    panels.buttonsContainerDisplay = slide;
    return panels;
}

}  // namespace bm::inroomscene
