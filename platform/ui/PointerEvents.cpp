/*
 * Sends pointer events to the handler components on an object, finds which object up the parent
 * chain should take them, and remembers the selected object. Single events, taps and swipes pass
 * through one delivery routine that checks the object and the interface's input switch every time,
 * so a handler that turns either off silences the events that follow. Taps and swipes hold the
 * target by Ref between steps because a handler may destroy it.
 */
#include "platform/ui/PointerEvents.h"

#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"

namespace eng {

namespace {

Ref<GameObject>& SelectedSlot() {
    static Ref<GameObject> selected;
    return selected;
}

// Handlers on one object share the same event data, so a change one makes is seen by the next.
// Each component is checked as its turn comes, so one disabled by an earlier handler is passed
// over.
template <class Call>
void Deliver(GameObject& target, Call call) {
    if (!target.ActiveInHierarchy() || !EventSystem::InputAllowed()) return;
    for (Component* component : target.GetAllComponents()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(component)) call(*handler);
    }
}

// Where a finger would tap the element: where one reaches it, else its middle, with a warning (a
// real finger there would miss it); none without a rectangle, with a warning when it is an element
// of a canvas (an object on no canvas is on no screen: a bare object of a test).
std::optional<Vector2> TapPoint(GameObject& target) {
    const RectTransform* rt = target.GetComponent<RectTransform>();
    if (rt == nullptr) {
        if (target.GetComponentInParent<Canvas>() != nullptr)
            Log::Warning("No finger reaches " + target.name + " where it stands: it has no rectangle");
        return std::nullopt;
    }
    if (const std::optional<Vector2> reached = PointerEvents::FingerPoint(target)) return reached;
    const Rect r = UiRaycast::ScreenRect(*rt);
    const Vector2 middle{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const GameObject* over = InterfaceScreen::ElementAt(middle);
    Log::Warning("No finger reaches " + target.name + " where it stands: " +
                 (over != nullptr ? over->name + " takes its hits" : std::string("nothing there takes its hits")));
    return middle;
}

}  // namespace

void PointerEvents::Enter(GameObject& target, PointerEventData data) {
    Deliver(target, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}
void PointerEvents::Exit(GameObject& target, PointerEventData data) {
    Deliver(target, [&](PointerHandler& h) { h.OnPointerExit(data); });
}
void PointerEvents::Down(GameObject& target, PointerEventData data) {
    // Selected before delivery, so handlers find the target already selected and may select
    // something else. The condition repeats Deliver's own, keeping an object that gets no event
    // from being selected.
    if (target.ActiveInHierarchy() && EventSystem::InputAllowed()) SetSelected(&target);
    Deliver(target, [&](PointerHandler& h) { h.OnPointerDown(data); });
}
void PointerEvents::Up(GameObject& target, PointerEventData data) {
    Deliver(target, [&](PointerHandler& h) { h.OnPointerUp(data); });
}
void PointerEvents::Click(GameObject& target, PointerEventData data) {
    Deliver(target, [&](PointerHandler& h) { h.OnPointerClick(data); });
}
// The finger's point is found before any event goes out, since handlers may move, hide or destroy
// the target. A pointerPress given by the caller is overwritten with the target.
void PointerEvents::Tap(GameObject& target, PointerEventData data) {
    // A tap in code shows the finger that would have made it, for what watches the fingers.
    if (target.ActiveInHierarchy() && EventSystem::InputAllowed())
        if (const std::optional<Vector2> at = TapPoint(target)) Input::ShowTap(at->x, at->y);
    Ref<GameObject> alive(&target);
    data.pointerPress = &target;
    Enter(target, data);
    if (alive) Down(target, data);
    if (alive) Up(target, data);
    if (alive) Click(target, data);
    if (alive) Exit(target, data);
}

void PointerEvents::BeginDrag(GameObject& target, PointerEventData data) {
    Deliver(target, [&](PointerHandler& h) { h.OnBeginDrag(data); });
}
void PointerEvents::Drag(GameObject& target, PointerEventData data) {
    Deliver(target, [&](PointerHandler& h) { h.OnDrag(data); });
}
void PointerEvents::EndDrag(GameObject& target, PointerEventData data) {
    Deliver(target, [&](PointerHandler& h) { h.OnEndDrag(data); });
}
void PointerEvents::Swipe(GameObject& target, Vector2 from, Vector2 to) {
    Ref<GameObject> alive(&target);
    PointerEventData data;
    data.position = from;
    data.pressPosition = from;
    data.pointerPress = &target;
    Down(target, data);
    if (alive) BeginDrag(target, data);
    // From (10, 20) to (110, 20) the one drag carries delta (100, 0); begin and end carry zero, so
    // summing the deltas gives the whole movement once.
    data.delta = to - from;
    data.position = to;
    if (alive) Drag(target, data);
    data.delta = {};
    if (alive) EndDrag(target, data);
    if (alive) Up(target, data);
}

std::optional<Vector2> PointerEvents::FingerPoint(GameObject& target) {
    const RectTransform* rt = target.GetComponent<RectTransform>();
    if (rt == nullptr) return std::nullopt;
    const Rect r = UiRaycast::ScreenRect(*rt);
    constexpr int Steps = 5;
    std::vector<Vector2> points{{r.x + r.width * 0.5f, r.y + r.height * 0.5f}};
    // Adds the cell centres of a 5 by 5 grid: over a width of 100 they fall at 10, 30, 50, 70 and
    // 90.
    for (int j = 0; j < Steps; ++j)
        for (int i = 0; i < Steps; ++i)
            points.push_back({r.x + r.width * (static_cast<float>(i) + 0.5f) / Steps, r.y + r.height * (static_cast<float>(j) + 0.5f) / Steps});
    // Every point is tried for a direct hit before any is tried through another element, so a
    // button whose label covers only the middle is reached beside the label.
    for (const bool handedOn : {false, true})
        for (const Vector2 p : points) {
            GameObject* top = InterfaceScreen::ElementAt(p);
            if (handedOn ? ReleaseReaches(target, top) : top == &target) return p;
        }
    return std::nullopt;
}

GameObject* PointerEvents::GetEventHandler(GameObject& start) {
    for (GameObject* object = &start; object != nullptr; object = object->Parent()) {
        // Only this object is skipped; the walk goes on to its parents, which may be active.
        if (!object->ActiveInHierarchy()) continue;
        for (Component* component : object->GetAllComponents())
            if (component->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(component) != nullptr) return object;
    }
    return nullptr;
}

GameObject& PointerEvents::PressTarget(GameObject& hit) {
    GameObject* handler = GetEventHandler(hit);
    return handler != nullptr ? *handler : hit;
}

bool PointerEvents::ReleaseReaches(const GameObject& pressed, GameObject* under) {
    // The identity test is needed because a pressed object without a handler, as PressTarget can
    // return, would not be found by GetEventHandler.
    return under != nullptr && (under == &pressed || GetEventHandler(*under) == &pressed);
}

// Unlike Down, a press sent this way leaves the selection as it was. The caller's data is passed
// on by reference, so changes made by handlers come back to it.
GameObject* PointerEvents::ExecuteHierarchy(GameObject& start, Kind kind, PointerEventData& data) {
    if (!EventSystem::InputAllowed()) return nullptr;
    GameObject* handler = GetEventHandler(start);
    if (handler == nullptr) return nullptr;
    switch (kind) {
        case Kind::Down: Deliver(*handler, [&](PointerHandler& h) { h.OnPointerDown(data); }); break;
        case Kind::Up: Deliver(*handler, [&](PointerHandler& h) { h.OnPointerUp(data); }); break;
        case Kind::Click: Deliver(*handler, [&](PointerHandler& h) { h.OnPointerClick(data); }); break;
    }
    return handler;
}

GameObject* PointerEvents::Selected() { return SelectedSlot().Get(); }
void PointerEvents::SetSelected(GameObject* object) { SelectedSlot() = Ref<GameObject>(object); }

}  // namespace eng
