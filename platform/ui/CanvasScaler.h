#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class RectTransform;

// How a root interface is drawn on the screen. At constant pixel size an interface unit is a screen
// pixel. Scaled with the screen size, the interface is laid out for the reference resolution and drawn
// at the screen's size over it: by its width (matchWidthOrHeight 0), its height (1) or a blend between
// them, so a larger screen shows every element larger.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.f;

    // Screen pixels per interface unit.
    float ScaleFactor() const;
    // The scale factor of the scaler on the root of the element's interface, 1 when it has none.
    static float ScaleOf(const RectTransform& rect);
};

}  // namespace eng
