#pragma once
#include <functional>
#include <string>

#include "partner/input/WorldTapTrigger.h"
#include "platform/core/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace bm {

class DisplayJuiceEffect2D;
class PartnerAnalyticsManager;
class PartnerController;
class QuarnDisplay;

// What the in-room activity scenes share.
namespace inroomscene {

PartnerController* Partner();
PartnerAnalyticsManager* Analytics();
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
