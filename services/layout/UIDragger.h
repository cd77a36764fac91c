#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bm {

// A horizontal pager dragged by the pointer; on release it snaps to the nearest page, pages
// DeltaLimit apart, leaning 400 units the way the drag went.
class UIDragger : public eng::Component {
public:
    eng::Vector3 StartDragPositon;
    eng::Vector3 StartDragObjectPosition;
    eng::Vector3 EndDragObjectPosition;
    eng::Vector3 EndTargetVector;
    bool IsDraging = false;
    float StartTime = 0.f;
    eng::Ref<eng::GameObject> DragTarget;
    float MinX = -1.f;
    float MaxX = -1.f;
    float DeltaLimit = 1000.f;
    float DragResistance = 1.f;
    bool Looped = true;

    // The interface's pointer handlers: pointer positions in screen units.
    void OnBeginDrag(eng::Vector2 pointer);
    void OnDrag(eng::Vector2 pointer);
    // `pointerDeltaX`: how far the pointer moved in the last frame.
    void OnEndDrag(float pointerDeltaX);

    void FakeSwipeLeft() { FakeSwipe(-25.f); }
    void FakeSwipeRight() { FakeSwipe(25.f); }
    void FakeSwipe(float FakeSwipeDelta);
    void ResetContent();

    // The page the pager settles on for a release at x (halves go to the even page).
    static float SnapPage(float x, float lean, float deltaLimit);

protected:
    void Awake() override;

private:
    void Update() override;
    eng::Vector3& TargetPosition() const;
};

}  // namespace bm
