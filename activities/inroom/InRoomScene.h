#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "activities/common/ActivityScene.h"
#include "activities/inroom/ConsumableBaseButton.h"
#include "partner/input/WorldTapTrigger.h"
#include "platform/core/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace bm {

struct BackgroundPattern;
class DisplayJuiceEffect2D;
class ExperienceBooster;
class NStoreObject;
class PartnerAnalyticsManager;
class PartnerController;
class QuarnDisplay;

// What the in-room activity scenes share.
namespace inroomscene {

using activityscene::Analytics;
using activityscene::Partner;
// The game's currency display and HUD, shown or hidden, animated.
void GlobalUI(bool show);

// An in-room activity's interface: its canvas, the back button's panel and the sliding row the
// shop buttons are made in, with the show and hide durations of the scene data.
struct Panels {
    eng::GameObject* canvas = nullptr;
    QuarnDisplay* backDisplay = nullptr;
    eng::Transform* buttonsContainer = nullptr;
    DisplayJuiceEffect2D* buttonsContainerDisplay = nullptr;
    float showUIDuration = 0.5f;
    float hideUIDuration = 0.5f;
};
Panels BuildPanels(eng::GameObject& root, const eng::Json& data, const std::string& canvasName, const std::string& backButtonName,
                   const std::string& rowName, std::function<void()> back);

// The panels given to the activity's interface controller `UI`; the back button leaves for the
// main room through the controller.
template <class UI, class Controller>
UI* BuildInterface(Controller& controller, eng::GameObject& root, const eng::Json& data, const std::string& canvasName,
                   const std::string& backButtonName, const std::string& rowName) {
    const eng::Ref<Controller> scene(&controller);
    const Panels panels = BuildPanels(root, data, canvasName, backButtonName, rowName, [scene] {
        if (scene) scene->GoMainRoom();
    });
    auto* ui = panels.canvas->template AddComponent<UI>();
    ui->showUIDuration = panels.showUIDuration;
    ui->hideUIDuration = panels.hideUIDuration;
    ui->backButton = panels.backDisplay;
    ui->buttonsContainer = panels.buttonsContainer;
    ui->buttonsContainerDisplay = panels.buttonsContainerDisplay;
    return ui;
}

// The values that head an in-room activity's scene data: "currencyReward" (20), "background" and
// "store" ("Stores/ActivitiesStore").
struct ActivityValues {
    int32_t currencyReward = 20;
    std::shared_ptr<const BackgroundPattern> background;
    std::shared_ptr<NStoreObject> store;
};
ActivityValues ReadActivityValues(const eng::Json& data);
template <class Controller>
void SetActivityValues(Controller& controller, const eng::Json& data) {
    ActivityValues values = ReadActivityValues(data);
    controller.currencyReward = values.currencyReward;
    controller.backgroundData = std::move(values.background);
    controller.store = std::move(values.store);
}

// The activity's experience booster at its spot, boosting by the data's "experience" (10).
ExperienceBooster* BuildExperienceBooster(eng::GameObject* parent, const eng::Json& data, const eng::Json& spots);

// The template types the activity's panels and buttons are made of, then `Button`'s.
void RegisterPanelTemplateTypes();
template <class Button>
void RegisterButtonTemplateType() {
    eng::TemplateTypes::Register<Button>(Button::TemplateTypeName, [](Button& b, const eng::TemplateValues& v) { ReadConsumableButton(b, v); });
}

// Gives a world object its tap collider ("colliderCenter", "colliderSize" among the values) on
// the world tap input's room layer, with presses, releases and taps bound to the object.
template <class T>
eng::BoxCollider* MakeTappable(T& object, const eng::TemplateValues& values, void (T::*tap)() = &T::Consume) {
    auto* box = object.gameObject()->template AddComponent<eng::BoxCollider>();
    box->layer = WorldTapLayers::RoomsAndStores;
    values.Read("colliderCenter", box->center);
    values.Read("colliderSize", box->size);
    auto* trigger = object.gameObject()->template AddComponent<WorldTapTrigger>();
    const eng::Ref<T> self(&object);
    trigger->onPointerDown.Add([self] { if (self) self->OnPointerDown(); });
    trigger->onPointerUp.Add([self] { if (self) self->OnPointerUp(); });
    trigger->onTap.Add([self, tap] { if (self) (self.Get()->*tap)(); });
    return box;
}

}  // namespace inroomscene
}  // namespace bm
