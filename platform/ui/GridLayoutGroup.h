#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

// Inner margins of a layout group, in interface units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
};

// Places the children of its object in a grid of equal cells, `spacing` apart, inside `padding`.
class GridLayoutGroup : public Component {
public:
    RectOffset padding;
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing;

    // Active children take the cell size and fill rows from the top left, as many to a row as the
    // rectangle's width holds (one at least), each anchored at that corner.
    void SetLayout();

private:
    void LateUpdate() override { SetLayout(); }
};

}  // namespace eng
