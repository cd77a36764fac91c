#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {
class RawImage;
class RectTransform;
class CanvasGroup;
}  // namespace eng

namespace bm {

// The full-screen curtain that slides over the screen while one scene goes and the next comes,
// with two scrolling texture layers.
class TransitionBackground : public eng::Component {
public:
    static constexpr float HiddenMargin = 200.f;

    eng::RawImage* maskRawImage = nullptr;
    eng::RawImage* patternRawImage = nullptr;
    float maskUVRectXSpeed = 0.f;
    eng::Vector2 patternUVRectSpeed;
    eng::Vector2 hiddenPosition;    // not read: the hidden place follows the curtain's height
    eng::Vector2 visiblePosition;   // not read: the visible place is where the curtain starts
    float showDuration = 0.5f;
    float hideDuration = 0.5f;

    float ShowDuration() const { return showDuration; }
    float HideDuration() const { return hideDuration; }
    bool IsShowing() const { return isShowing; }
    eng::Vector2 VisiblePlace() const { return anchoredPosition; }
    eng::Vector2 HiddenPlace() const;

    void Show();
    void Hide();

protected:
    void Awake() override;
    void Start() override;

private:
    void Update() override;

    bool isShowing = false;
    eng::Vector2 maskUVRectPosition;
    eng::Vector2 patternUVRectPosition;
    eng::RectTransform* rectTransform = nullptr;
    eng::Vector2 anchoredPosition;
    bool isVisible = false;
    eng::CanvasGroup* canvasGroup = nullptr;
};

}  // namespace bm
