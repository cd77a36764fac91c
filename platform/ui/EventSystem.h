#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace eng {

// The interface's input object. Pointer events reach the interface while the current event system
// is active; a scene that has event systems but none active takes no interface input. A world
// without any event system (as in most tests) takes input as it comes.
class EventSystem : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system enabled most recently among those active and enabled; nullptr when none is.
    static EventSystem* Current();
    // Every event system that exists, active or not, in creation order.
    static const std::vector<EventSystem*>& All();
    // Whether pointer events reach the interface now.
    static bool InputAllowed();
    // Everything under the pointer, in the order the pointer meets it: interface elements that take
    // hits, the top one first, then the objects of the world's 2D and 3D colliders along the main
    // camera's ray through the point, the nearest first. Cleared first.
    static void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
