#pragma once
#include "platform/core/Event.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvents.h"

namespace eng {

class RectTransform;

// A scroll view: dragging it moves its content along the allowed axes, and a released drag glides
// on, slowing down, while inertia is on. Screen pixels are taken as interface units.
//
// Bounds: the content starts at anchored position (0, 0) with its top-left corner on the viewport's;
// it may move left by as much as it is wider than the viewport and up by as much as it is taller.
// Clamped keeps it inside at every move; Elastic lets a drag leave them and pulls the content back
// after the release, over about `elasticity` seconds; Unrestricted never limits it.
class ScrollRect : public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;   // nullptr: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;   // share of the speed kept after one second

    Event<Vector2> onValueChanged;   // the content's new anchored position, after every move
    Event<> onBeginDrag;             // what designers bind to the start and the end of a drag
    Event<> onEndDrag;

    Vector2 velocity() const { return speed; }
    void SetVelocity(Vector2 value) { speed = value; }
    bool IsDragging() const { return dragging; }
    // Ends the glide at once.
    void StopMovement() { speed = {}; }
    // Moves the content (along the allowed axes only) and raises onValueChanged when it moved.
    void SetContentAnchoredPosition(Vector2 position);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    void LateUpdate() override;
    Vector2 Clamp(Vector2 position) const;
    Vector2 MaxScroll() const;   // how far the content may go left (x) and up (y), at least 0

    Vector2 speed;
    bool dragging = false;
};

}  // namespace eng
