#pragma once
#include <optional>
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

// One object found under the pointer: an interface element or a world collider's object.
struct RaycastResult {
    GameObject* gameObject = nullptr;   // none: the empty hit
    float distance = 0.f;               // along the camera's view; 0 for interface elements
    Vector3 worldPosition;
    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    PointerEventData() = default;
    PointerEventData(Vector2 at, int id = 0) : position(at), pointerId(id) {}   // NOLINT: braces read as a position

    Vector2 position;
    int pointerId = 0;
    Vector2 delta;           // movement since the last drag event, in screen pixels
    Vector2 pressPosition;   // where the press began
    GameObject* pointerPress = nullptr;   // the object the press began on; none when it began on nothing
    GameObject* rawPointerPress = nullptr;   // the object hit by the press, before looking up its parents
    InputButton button = InputButton::Left;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

// An interface component that hears the pointer on its object; each handler does nothing unless
// a class overrides it.
class PointerHandler : public Component {
public:
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

// Delivers pointer events to every pointer handler among an object's components, in component
// order, skipping disabled ones and inactive objects, and nothing at all while the interface's event
// system is switched off (EventSystem::InputAllowed). A press (Down) makes the object the selected one.
class PointerEvents {
public:
    static void Enter(GameObject& target, PointerEventData data = {});
    static void Exit(GameObject& target, PointerEventData data = {});
    static void Down(GameObject& target, PointerEventData data = {});
    static void Up(GameObject& target, PointerEventData data = {});
    static void Click(GameObject& target, PointerEventData data = {});
    // Where a finger would reach the element: a point of its rectangle where it is the top element
    // that takes hits, else one where the top element hands the pointer to it (its label); the
    // middle first, then a grid over it. nullopt when no point of it is reached.
    static std::optional<Vector2> FingerPoint(GameObject& target);
    // A whole tap: enter, down, up, click, exit.
    static void Tap(GameObject& target, PointerEventData data = {});
    static void BeginDrag(GameObject& target, PointerEventData data = {});
    static void Drag(GameObject& target, PointerEventData data = {});
    static void EndDrag(GameObject& target, PointerEventData data = {});
    // A whole drag within one frame: down, begin drag at `from`, one drag by `to` - `from`, end drag, up.
    // No click follows (a drag is never a click).
    static void Swipe(GameObject& target, Vector2 from, Vector2 to);

    // The event on the first object from `start` up its parents that has an enabled pointer
    // handler; that object, or nullptr when none has one.
    enum class Kind { Down, Up, Click };
    static GameObject* ExecuteHierarchy(GameObject& start, Kind kind, PointerEventData& data);
    // The first object from `start` up its parents that would take the event; nullptr when none.
    static GameObject* GetEventHandler(GameObject& start);
    // Where a press on the hit element goes: its handler up the parents, else the element itself,
    // so that a label's press reaches its button.
    static GameObject& PressTarget(GameObject& hit);
    // Whether a release over `under` completes as a click the press that went to `pressed`: it is
    // that object, or hands the pointer to it (the button's own image after a press on its label).
    static bool ReleaseReaches(const GameObject& pressed, GameObject* under);

    static GameObject* Selected();
    static void SetSelected(GameObject* object);
};

}  // namespace eng
