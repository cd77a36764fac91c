/*
 * Declares a panel that slides and fades, and a snackbar built on it. The panel keeps its visible
 * position, its displacement and direction, and separate durations and easings for showing and
 * hiding. Show and Hide are virtual; the snackbar overrides both and adds a duration, an optional
 * delay of its own and a close callback.
 */
#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace bm {

// A panel that slides and fades in and out.
class QuarnDisplay : public eng::Component {
public:
    enum class State { Hidden = 0, Visible = 1 };
    // Templates give the direction as one of these numbers and their range check ends at Left, so
    // Left must stay the highest value.
    enum class Direction { Up = 0, Right = 1, Down = 2, Left = 3 };

    eng::Vector2 targetAnchoredPosition;
    eng::Vector2 visibleAnchoredPosition;
    eng::Vector2 displacementDirection;
    eng::CanvasGroup* canvasGroup = nullptr;
    State state = State::Visible;
    eng::RectTransform* rectTransform = nullptr;
    eng::Sequence sequence;
    bool isVisibleOnStart = false;
    Direction showDirection = Direction::Down;
    float displacement = 100.f;
    float showDuration = 0.35f;
    eng::Ease showDisplacementEase = eng::Ease::OutBack;
    eng::Ease showAlphaEase = eng::Ease::OutExpo;
    float hideDuration = 0.35f;
    eng::Ease hideDisplacementEase = eng::Ease::InBack;
    eng::Ease hideAlphaEase = eng::Ease::InExpo;

    virtual void Enable(bool enable);
    virtual void Hide(bool hard = false);
    virtual void Show(bool hard = false);

    void SetDisplacement(float value);
    void SetDisplacementDirection();
    void SetVisibleAnchoredPosition(float x, float y) { visibleAnchoredPosition = {x, y}; }
    void SetAnchoredPosition(float x, float y);

protected:
    void Awake() override;
    void Start() override;
    void Animate(float duration, eng::Ease move, float alpha, eng::Ease fade);
    void DisplayShow(bool hard);
    void DisplayHide(bool hard);
};

// A display that shows itself for a time and hides again.
class QuarnSnackbar : public QuarnDisplay {
public:
    float duration = 2.5f;
    bool overrideVisibleDelay = false;
    float visibleDelay = 0.f;
    std::function<void()> onClose;
    // Returns the stored function by reference, so assigning through it replaces the single
    // callback.
    std::function<void()>& OnClose() { return onClose; }

    void Hide(bool hard = false) override;
    void Show(bool hard = false) override;
    // With the defaults this gives 0.35, the showDuration; setting only overrideVisibleDelay gives
    // 0, the default visibleDelay.
    virtual float VisibleDelay() const { return overrideVisibleDelay ? visibleDelay : showDuration; }
    virtual void OnVisible() {}
    virtual eng::Routine DurationEnumerator();
};

}  // namespace bm
