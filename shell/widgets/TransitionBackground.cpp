/*
 * Slides a curtain between its resting place and a place above it, while two texture layers scroll
 * on their own. Awake records the resting place, Start moves the curtain out of sight, and Show
 * and Hide tween between the two points. The scrolling in Update does not depend on whether the
 * curtain is showing.
 */
#include "shell/widgets/TransitionBackground.h"

#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {

eng::Vector2 TransitionBackground::HiddenPlace() const {
    // The height is read on each call, so a resized curtain still clears its resting place: a
    // height of 1080 puts it 1280 higher.
    const float height = rectTransform != nullptr ? rectTransform->rect().height : 0.f;
    return anchoredPosition + eng::Vector2(0.f, height + HiddenMargin);
}

void TransitionBackground::Awake() {
    if (maskRawImage != nullptr) maskUVRectPosition = maskRawImage->uvRect.position();
    if (patternRawImage != nullptr) patternUVRectPosition = patternRawImage->uvRect.position();
    rectTransform = GetComponent<eng::RectTransform>();
    // Must be read before Start moves the curtain, or the hidden place would be taken for the
    // visible one.
    if (rectTransform != nullptr) anchoredPosition = rectTransform->anchoredPosition;
    isVisible = false;
}

void TransitionBackground::Start() {
    canvasGroup = GetComponent<eng::CanvasGroup>();
    if (canvasGroup != nullptr) canvasGroup->alpha = 1.f;
    if (rectTransform != nullptr) rectTransform->anchoredPosition = HiddenPlace();
}

void TransitionBackground::Update() {
    const float dt = eng::Time::DeltaTime();
    if (maskRawImage != nullptr) {
        maskUVRectPosition.x += dt * maskUVRectXSpeed;
        eng::Rect& r = maskRawImage->uvRect;
        // Only the offset advances; width and height are carried over, so the texture keeps its
        // tiling.
        r = eng::Rect(maskUVRectPosition.x, maskUVRectPosition.y, r.width, r.height);
    }
    if (patternRawImage != nullptr) {
        patternUVRectPosition += patternUVRectSpeed * dt;
        eng::Rect& r = patternRawImage->uvRect;
        r = eng::Rect(patternUVRectPosition.x, patternUVRectPosition.y, r.width, r.height);
    }
}

void TransitionBackground::Show() {
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayChangeSceneIn();
    // Set as the slide begins, so IsShowing does not tell whether the curtain has arrived.
    isShowing = true;
    if (rectTransform == nullptr) return;
    // Drops an unfinished slide first, so that two tweens don't pull the curtain in opposite
    // directions.
    eng::Tweens::KillTarget(*gameObject());
    eng::Tweens::AnchorPos(*rectTransform, anchoredPosition, showDuration).SetEase(eng::Ease::OutSine);
}

void TransitionBackground::Hide() {
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayChangeSceneOut();
    isShowing = false;
    if (rectTransform == nullptr) return;
    eng::Tweens::KillTarget(*gameObject());
    eng::Tweens::AnchorPos(*rectTransform, HiddenPlace(), hideDuration).SetEase(eng::Ease::InSine);
}

}  // namespace bm
