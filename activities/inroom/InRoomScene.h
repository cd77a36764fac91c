#pragma once
#include "partner/input/WorldTapTrigger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace bm {

class PartnerController;

// What the in-room activity scenes share.
namespace inroomscene {

PartnerController* Partner();
// The game's currency display and HUD, shown or hidden, animated.
void GlobalUI(bool show);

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
