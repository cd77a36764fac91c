#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/GridLayoutGroup.h"

namespace eng {

class RectTransform;

// Places the active children of its object one under the other, from padding.top down, `spacing`
// apart, each by its own rectangle's height (a LayoutElement's preferred height when it gives
// one). Children hang from their parent's top: a child's anchored y puts its top edge there.
// Positions are set at once when the group is enabled and by SetLayoutVertical; late in a frame
// only when the group was marked dirty, or its children, their order, their active flags, its
// padding or its spacing changed since the last layout. Its children are looked at again only
// after the tree changed somewhere, so an unchanged list of many rows costs a frame no per-child
// lookups. Whoever resizes a child without going through these marks it dirty.
class VerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.f;

    void SetLayoutVertical();
    void SetDirty() { dirty = true; }
    // The height the laid-out children take, padding included.
    float PreferredHeight() const;
    // The height the layout gives a child: its preferred height, else its rectangle's.
    static float HeightOf(const GameObject& child);

protected:
    void OnEnable() override { SetLayoutVertical(); }

private:
    void LateUpdate() override;
    bool ChildrenChanged() const;

    struct Laid {
        const GameObject* child;
        bool active;
        bool operator==(const Laid&) const = default;
    };
    std::vector<Laid> laid;   // the children as the last layout found them
    int laidTop = 0;
    float laidSpacing = 0.f;
    uint64_t laidRevision = 0;   // the tree revision the children were last compared at
    bool dirty = true;
};

}  // namespace eng
