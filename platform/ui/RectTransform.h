#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace eng {

// Placement of an interface element inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; the element's corners sit at the anchor points, moved by anchoredPosition and
// widened by sizeDelta. With both anchors at one point sizeDelta is the size itself.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};          // fraction of the own rectangle that sits at the anchored position
    Vector2 anchoredPosition;           // pivot relative to the anchor reference point
    Vector2 sizeDelta{100.f, 100.f};

    // The own rectangle in local coordinates, the pivot at the origin. Sized from the nearest
    // parent object's RectTransform; without one the anchors span nothing and the size is sizeDelta.
    Rect rect() const;

    // The RectTransform of the parent object, nullptr when it has none (a root of the interface).
    RectTransform* ParentRect() const;
};

}  // namespace eng
