/*
 * Holds the non-template half of what the in-room activity scenes share, so that the templates in
 * the header stay thin. BuildPanels makes the canvas, back button and sliding button row, which
 * the header's BuildInterface copies into the activity's own interface controller.
 * ReadActivityValues does the same for the values at the head of the scene data. The remaining
 * functions add the experience booster, register template types and switch the game-wide displays.
 */
#include "activities/inroom/InRoomScene.h"

#include "activities/common/ScenePieces.h"
#include "activities/photobooth/SceneDataValues.h"
#include "economy/levels/LevelManager.h"
#include "economy/trading/NStoreObject.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/DataAssets.h"
#include "platform/ui/UiTemplateTypes.h"
#include "rooms/decoration/DecorationRecords.h"
#include "partner/controller/PartnerController.h"
#include "shell/global/GlobalCanvasManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm::inroomscene {

// Does nothing while the global canvas is absent, and each display is checked by itself, so one
// missing display does not keep the other from changing.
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
    panels.canvas = scenepieces::Canvas(canvasName, &root);
    panels.showUIDuration = scenedata::Number(data, "showUIDuration", 0.5f);
    panels.hideUIDuration = scenedata::Number(data, "hideUIDuration", 0.5f);
    panels.backDisplay = scenepieces::Panel("BackDisplay", panels.canvas, {160.f, 160.f}, {-440.f, 860.f});
    // Both the back panel and the button row start hidden; they appear when the activity calls its
    // ShowPanels after the curtain has gone.
    panels.backDisplay->isVisibleOnStart = false;
    scenepieces::Button(backButtonName, panels.backDisplay->gameObject(), {140.f, 140.f}, {}, "InRoom")->onClick.Add(std::move(back));
    eng::GameObject* row = eng::GameObject::Create(rowName, panels.canvas);
    scenepieces::Rect(row, {1000.f, 220.f}, {0.f, -820.f});
    // The buttons side by side from the row's left end, each where a finger meets it alone.
    auto* line = row->AddComponent<eng::HorizontalLayoutGroup>();
    line->padding.left = -480;
    line->spacing = 20.f;
    panels.buttonsContainer = &row->transform();
    auto* slide = row->AddComponent<DisplayJuiceEffect2D>();
    // The shown position repeats the one given to the row's rectangle above; the two must be
    // changed together. Hiding slides the row from -820 to -1200, 380 units further down.
    slide->showPosition = {0.f, -820.f};
    slide->hidePosition = {0.f, -1200.f};
    slide->startHidden = true;
    panels.buttonsContainerDisplay = slide;
    return panels;
}

ActivityValues ReadActivityValues(const eng::Json& data) {
    ActivityValues values;
    values.currencyReward = static_cast<int32_t>(scenedata::Number(data, "currencyReward", 20.f));
    // Without a loadable background the pattern stays null and the scene is still built.
    if (auto background = eng::DataAssets::Load<BackgroundData>(data.value("background", std::string())))
        values.background = background->Pattern();
    values.store = eng::DataAssets::Load<NStoreObject>(data.value("store", std::string("Stores/ActivitiesStore")));
    return values;
}

ExperienceBooster* BuildExperienceBooster(eng::GameObject* parent, const eng::Json& data, const eng::Json& spots) {
    auto* experience = scenepieces::Spot("ExperienceBooster", parent, spots, {0.f, 1.5f, -0.5f})->AddComponent<ExperienceBooster>();
    experience->boostValue = static_cast<int>(scenedata::Number(data, "experience", 10.f));
    // The level manager is looked up once, here, so it should be registered before the scene is
    // built.
    experience->levelManager = LevelManager::Instance();
    return experience;
}

void RegisterPanelTemplateTypes() {
    eng::RegisterUiTemplateTypes();
    // One type name stands for the whole Quarn set: if it is known, the set is taken as registered
    // and is not added a second time.
    if (!eng::TemplateTypes::IsRegistered("QuarnDisplay")) RegisterQuarnTemplateTypes();
    RegisterWidgetTemplateTypes();
}

}  // namespace bm::inroomscene
