#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class GridLayoutGroup;
class LayoutElement;
}

namespace bm {

// Makes its layout element as tall as the rectangle found from its grandparent upward.
class AutoHeight : public eng::Component {
public:
    eng::Ref<eng::LayoutElement> layoutElementComponent;

protected:
    void Start() override;
};

// Sizes the grid's cells from the rectangle found from its great-grandparent upward: two columns
// side by side on a landscape screen, two rows stacked on a portrait one.
class Calcule : public eng::Component {
public:
    eng::Ref<eng::GridLayoutGroup> Grid;

protected:
    void Start() override;
};

}  // namespace bm
