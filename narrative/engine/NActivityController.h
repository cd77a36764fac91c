#pragma once
#include <memory>

#include "platform/engine/Component.h"

namespace eng {
class GameObject;
struct Template;
}

namespace bm {

class NActivityData;
class NInteractionControllerBase;

// The root of an activity's object in a narrative scene: ties it to its record, sorts its sprite
// groups by depth and binds its tap handling when made; a copy made for a scene takes the
// activity's consumable items once per scene and random block.
class NActivityController : public eng::Component {
public:
    NActivityData* data = nullptr;
    NInteractionControllerBase* interactionController = nullptr;
    bool useAutoSorting = true;
    float fakeOffset = 0.f;
    bool isTutorial = false;

    NActivityData* Data() const { return data; }
    int Id() const;
    NInteractionControllerBase* InteractionController() const { return interactionController; }

    // Each sorting group at or under this object gets (fakeOffset - z) * 10, z its depth in the world.
    // Tutorial activities and those with auto sorting off keep their designer orders.
    void Sort();
    void SetAutoSorting(bool value) { useAutoSorting = value; }

    // A copy of the template under `parent`; nullptr (logged) when the template has no controller.
    static NActivityController* GenerateInstance(const eng::Template& prefab, eng::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace bm
