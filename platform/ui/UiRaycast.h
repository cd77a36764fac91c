#pragma once
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace eng {

class GameObject;
class RectTransform;

// Hit tests of the interface at a screen point (pixels, origin bottom left). A root interface
// rectangle is centred on the screen; children sit by their anchors, pivot and anchored position
// (scale and rotation are not applied, except that an element scaled to nothing on an axis, by its
// own scale or a parent's, is neither hit nor drawn: the way an interface hides a panel in place).
class UiRaycast {
public:
    static Rect ScreenRect(const RectTransform& rect);
    // True when an active, enabled graphic with raycastTarget under a canvas, not under a group
    // that stops raycasts, covers the point.
    static bool IsPointerOverUi(Vector2 screen);
    // Whether the groups on the object and above it let pointer hits reach it.
    static bool GroupsLetRaycastsThrough(const GameObject& object);
    // Whether the object's scale, times its parents', is zero across or up.
    static bool ScaledToNothing(const GameObject& object);
};

}  // namespace eng
