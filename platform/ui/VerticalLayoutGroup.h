#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/GridLayoutGroup.h"

namespace eng {

class RectTransform;

// Places the active children of its object one under the other, from padding.top down, `spacing`
// apart, each by its own rectangle's height (a LayoutElement's preferred height when it gives
// one). Children hang from their parent's top: a child's anchored y puts its top edge there.
// Positions are set late in every frame and at once when the group is enabled;
// SetLayoutVertical applies now.
class VerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.f;

    void SetLayoutVertical();
    // The height the laid-out children take, padding included.
    float PreferredHeight() const;
    // The height the layout gives a child: its preferred height, else its rectangle's.
    static float HeightOf(const GameObject& child);

protected:
    void OnEnable() override { SetLayoutVertical(); }

private:
    void LateUpdate() override { SetLayoutVertical(); }
};

}  // namespace eng
