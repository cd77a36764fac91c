/*
 * Works out how much a canvas is enlarged for the current screen, by blending the width and height
 * ratios to a reference size. ScaleOf finds the scaler that applies to a given rectangle.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

namespace eng {

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return 1.f;
    // A reference side of zero or less gives the neutral ratio 1 instead of a division by zero.
    const float byWidth = referenceResolution.x > 0.f ? static_cast<float>(Screen::width()) / referenceResolution.x : 1.f;
    const float byHeight = referenceResolution.y > 0.f ? static_cast<float>(Screen::height()) / referenceResolution.y : 1.f;
    // The blend is taken in powers of two, so that width and height count alike.
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Ratios 4 and 1 with match 0.5 give 2^(2 * 0.5 + 0 * 0.5) = 2, where a plain average would
    // give 2.5.
    return std::exp2(std::log2(byWidth) * (1.f - match) + std::log2(byHeight) * match);
}

float CanvasScaler::ScaleOf(const RectTransform& rect) {
    // Only a scaler on the topmost rectangle counts; one further down is passed over.
    const RectTransform* root = &rect;
    while (const RectTransform* parent = root->ParentRect()) root = parent;
    const CanvasScaler* scaler = root->gameObject() != nullptr ? root->gameObject()->GetComponent<CanvasScaler>() : nullptr;
    return scaler != nullptr && scaler->IsActiveAndEnabled() ? scaler->ScaleFactor() : 1.f;
}

}  // namespace eng
