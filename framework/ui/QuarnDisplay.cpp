/*
 * Shows and hides a panel by moving its anchored position and fading its canvas group, and adds a
 * snackbar that closes itself. Awake records the visible position and the hiding offset before
 * Start asks for the starting look without animation. DisplayShow and DisplayHide act on a change
 * of state, set the input flags and the target, then jump there or call Animate. The snackbar runs
 * the same two functions from a timed routine.
 */
#include "framework/ui/QuarnDisplay.h"

#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace bm {

void QuarnDisplay::Awake() {
    rectTransform = GetComponent<eng::RectTransform>();
    canvasGroup = GetComponent<eng::CanvasGroup>();
    SetDisplacementDirection();
    // Taken before anything moves the panel, since both the shown and the hidden position are
    // derived from it.
    if (rectTransform != nullptr) visibleAnchoredPosition = rectTransform->anchoredPosition;
}

void QuarnDisplay::Start() {
    if (isVisibleOnStart) Show(true);
    else Hide(true);
}

// Keeps the size only; the sign comes from showDirection. The offset vector changes when
// SetDisplacementDirection runs.
void QuarnDisplay::SetDisplacement(float value) { displacement = std::fabs(value); }

void QuarnDisplay::SetDisplacementDirection() {
    eng::Vector2 d;
    switch (showDirection) {
        case Direction::Up: d = {0.f, 1.f}; break;
        case Direction::Right: d = {1.f, 0.f}; break;
        case Direction::Down: d = {0.f, -1.f}; break;
        case Direction::Left: d = {-1.f, 0.f}; break;
    }
    displacementDirection = d * displacement;
}

void QuarnDisplay::SetAnchoredPosition(float x, float y) {
    if (rectTransform != nullptr) rectTransform->anchoredPosition = {x, y};
}

void QuarnDisplay::Enable(bool enable) {
    // A hidden panel must not take input, so the call is ignored then; the next show turns both
    // flags on again.
    if (state != State::Visible || canvasGroup == nullptr) return;
    canvasGroup->interactable = enable;
    canvasGroup->blocksRaycasts = enable;
}

void QuarnDisplay::Animate(float duration, eng::Ease move, float alpha, eng::Ease fade) {
    // Stops the earlier animation first, so that two sequences do not pull the same position and
    // alpha.
    sequence.Kill();
    sequence = eng::Tweens::NewSequence().SetId(eng::IdOf(*gameObject()));
    if (rectTransform != nullptr)
        sequence.Append(eng::Tweens::AnchorPos(*rectTransform, targetAnchoredPosition, duration).SetEase(move));
    // Joined, not appended, so the fade runs alongside the move.
    if (canvasGroup != nullptr) sequence.Join(eng::Tweens::Fade(*canvasGroup, alpha, duration).SetEase(fade));
}

void QuarnDisplay::DisplayShow(bool hard) {
    if (state != State::Hidden) return;
    // The state changes before the animation ends, so a hide during the show is accepted and takes
    // over from where the panel is.
    state = State::Visible;
    targetAnchoredPosition = visibleAnchoredPosition;
    if (canvasGroup != nullptr) {
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
    }
    if (hard) {
        // The last call wins: an animation still running from before stops here.
        sequence.Kill();
        SetAnchoredPosition(targetAnchoredPosition.x, targetAnchoredPosition.y);
        if (canvasGroup != nullptr) canvasGroup->alpha = 1.f;
    } else {
        Animate(showDuration, showDisplacementEase, 1.f, showAlphaEase);
    }
}

void QuarnDisplay::DisplayHide(bool hard) {
    if (state != State::Visible) return;
    state = State::Hidden;
    if (canvasGroup != nullptr) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    // The panel hides against its show direction. With Up, a displacement of 100 and a visible
    // position of (0, 0), it hides at (0, -100) and moves up when shown.
    targetAnchoredPosition = visibleAnchoredPosition - displacementDirection;
    if (hard) {
        sequence.Kill();
        SetAnchoredPosition(targetAnchoredPosition.x, targetAnchoredPosition.y);
        if (canvasGroup != nullptr) canvasGroup->alpha = 0.f;
    } else {
        Animate(hideDuration, hideDisplacementEase, 0.f, hideAlphaEase);
    }
}

void QuarnDisplay::Show(bool hard) { DisplayShow(hard); }
void QuarnDisplay::Hide(bool hard) { DisplayHide(hard); }

void QuarnSnackbar::Show(bool hard) {
    // An older countdown would otherwise go on and hide the newly shown snackbar too early.
    StopAllRoutines();
    // A hard show starts no countdown, so the snackbar stays until Hide is called.
    if (hard) DisplayShow(true);
    else StartRoutine(DurationEnumerator());
}

void QuarnSnackbar::Hide(bool hard) {
    // Stopping the routine also drops its pending onClose, so a snackbar hidden this way does not
    // call it.
    StopAllRoutines();
    DisplayHide(hard);
}

eng::Routine QuarnSnackbar::DurationEnumerator() {
    // Does nothing when the snackbar is already visible, but the waits below start afresh, which
    // extends its time on screen.
    DisplayShow(false);
    co_await eng::WaitForSeconds{VisibleDelay()};
    OnVisible();
    co_await eng::WaitForSeconds{duration};
    DisplayHide(false);
    // Waits out the hide animation, so onClose runs once the snackbar has gone.
    co_await eng::WaitForSeconds{hideDuration};
    if (onClose) onClose();
}

}  // namespace bm
