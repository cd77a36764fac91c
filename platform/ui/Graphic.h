#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace eng {

// Something of the interface that is drawn in its RectTransform's rectangle. A graphic with
// raycastTarget catches pointer hits even when fully transparent.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace eng
