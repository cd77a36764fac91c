#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace bm {

// Gives a button a larger invisible touch area: at creation it puts a transparent, touch-catching
// child "ResizedButton" under the button that stretches with it, widened by
// sizeDelta × scaleMutiplier × 0.5.
class ButtonResizer : public eng::Component {
public:
    ButtonResizer() = default;
    // Awake runs inside AddComponent on an active object, so designer values come in here.
    explicit ButtonResizer(float multiplier, eng::Ref<eng::RectTransform> rect = {})
        : scaleMutiplier(multiplier), rectTransform(rect) {}

    float scaleMutiplier = 1.f;
    eng::Ref<eng::RectTransform> rectTransform;   // the button's; the one on this object when not set

protected:
    void Awake() override;
};

}  // namespace bm
