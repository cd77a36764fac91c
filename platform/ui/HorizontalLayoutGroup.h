#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/GridLayoutGroup.h"

namespace eng {

// Places the active children of its object side by side, left to right from padding.left, `spacing`
// apart, each by its own rectangle's width (a LayoutElement's preferred width when it gives one).
// Their horizontal anchored positions are set late in every frame, so positions read in Update
// follow the children as they were at the end of the frame before; SetLayoutHorizontal applies now.
class HorizontalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.f;

    void SetLayoutHorizontal();

private:
    void LateUpdate() override { SetLayoutHorizontal(); }
};

}  // namespace eng
