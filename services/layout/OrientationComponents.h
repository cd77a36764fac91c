#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {
class RectTransform;
}

namespace bm {

// Scale and position of the object by the screen's shape, set once at creation.
class ChangeTransformDependingScreenOrientation : public eng::Component {
public:
    float scaleLandscape = 1.f;
    float scalePortrait = 1.f;
    eng::Vector3 positionLandscape;
    eng::Vector3 positionPortrait;

protected:
    void Awake() override;
};

// Scale of the object's interface rectangle by the screen's shape, set once at creation.
class ScaleRectTransformDependingScreenOrientation : public eng::Component {
public:
    float scaleLandscape = 1.f;
    float scalePortrait = 1.f;

protected:
    void Awake() override;
};

// Copies the placement and size of one of two reference rectangles, chosen by the screen's shape.
class SetRectTransformDepedingScreenOrientation : public eng::Component {
public:
    eng::Ref<eng::RectTransform> setLandscape;
    eng::Ref<eng::RectTransform> setPortraitscape;

protected:
    void Awake() override;
};

}  // namespace bm
