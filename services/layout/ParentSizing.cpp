/*
 * Sizes layout elements once, in Start, from the rectangle of an ancestor a fixed number of levels
 * up. When that ancestor or the target component is missing, the layout is left as it was.
 */
#include "services/layout/ParentSizing.h"

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "services/layout/ScreenShape.h"

namespace bm {
namespace {

// The rectangle of the object `generations` above `go`, else of the nearest ancestor above that.
eng::RectTransform* RectFromAncestor(const eng::GameObject* go, int generations) {
    // Stops at the root, so a hierarchy with too few levels gives null.
    for (int i = 0; i < generations && go != nullptr; ++i) go = go->Parent();
    return go != nullptr ? go->GetComponentInParent<eng::RectTransform>() : nullptr;
}

}  // namespace

void AutoHeight::Start() {
    const eng::RectTransform* area = RectFromAncestor(gameObject(), 2);
    if (area == nullptr || !layoutElementComponent) return;
    layoutElementComponent->preferredHeight = area->rect().height;
}

void Calcule::Start() {
    const eng::RectTransform* area = RectFromAncestor(gameObject(), 3);
    if (area == nullptr || !Grid) return;
    const eng::Rect r = area->rect();
    const bool landscape = IsLandscape();
    // Two cells share the area, side by side in landscape and stacked in portrait. A landscape
    // area 800 wide with spacing 10 and horizontal padding 20 gives cells of 400 - 30 = 370.
    const float w = landscape ? r.width / 2.f : r.width;
    const float h = landscape ? r.height : r.height / 2.f;
    Grid->cellSize = {w - (Grid->spacing.x + static_cast<float>(Grid->padding.horizontal())),
                      h - (Grid->spacing.y + static_cast<float>(Grid->padding.vertical()))};
}

}  // namespace bm
