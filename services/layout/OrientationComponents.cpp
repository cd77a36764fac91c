/*
 * Each component asks IsLandscape once in Awake and applies the matching values. Nothing here runs
 * again, so a later turn of the screen leaves them unchanged.
 */
#include "services/layout/OrientationComponents.h"

#include "platform/ui/RectTransform.h"
#include "services/layout/ScreenShape.h"

namespace bm {

void ChangeTransformDependingScreenOrientation::Awake() {
    const bool landscape = IsLandscape();
    const float s = landscape ? scaleLandscape : scalePortrait;
    transform().localScale = {s, s, s};
    transform().localPosition = landscape ? positionLandscape : positionPortrait;
}

void ScaleRectTransformDependingScreenOrientation::Awake() {
    const float s = IsLandscape() ? scaleLandscape : scalePortrait;
    // An object without a RectTransform keeps its scale.
    if (gameObject()->GetComponent<eng::RectTransform>() != nullptr) transform().localScale = {s, s, s};
}

void SetRectTransformDepedingScreenOrientation::Awake() {
    eng::RectTransform* own = gameObject()->GetComponent<eng::RectTransform>();
    eng::RectTransform* source = IsLandscape() ? setLandscape.Get() : setPortraitscape.Get();
    // If the chosen reference is missing, the rectangle stays as it is; the other reference is not
    // tried.
    if (own == nullptr || source == nullptr) return;
    // Anchors and pivot are not copied, so the result matches the reference only where those
    // agree.
    own->anchoredPosition = source->anchoredPosition;
    own->sizeDelta = source->sizeDelta;
}

}  // namespace bm
