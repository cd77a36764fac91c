#pragma once
#include <string>

#include "activities/photobooth/PhotoboothVupoPopup.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Rect.h"

namespace eng {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace bm {

// The show of a post: the picture flies out and back in a smaller frame, hearts float, the
// counters count up, comment balloons pop, a stamp per kind of bonus and a grade stamp, then the
// end buttons. The pattern behind scrolls sideways while it lasts.
class PhotoboothVupoPopupAnimationState : public PhotoboothVupoPopupState {
public:
    static constexpr float CounterSeconds = 3.f;
    static constexpr int BalloonColumns = 3;
    static constexpr int BalloonRows = 4;

    using PhotoboothVupoPopupState::PhotoboothVupoPopupState;
    void Enter() override;
    void LogicUpdate() override;

    eng::Routine AnimationEnumerator();
    // Counts the text up to `target` over three seconds along the popup's curve, after `delay`.
    eng::Routine TextCounterEnumerator(eng::Text* text, int target, float delay);

    eng::Rect uvRect{0.f, 0.f, 0.f, 0.f};
    float screenHeight = 0.f;

private:
    eng::Routine PlayBalloons();
    eng::Routine BonusStamp(int sum, int sticker, PhotoboothStamp* stamp, int& shown);
};

// A heart that floats up the screen, swaying, turning and fading along its curve.
class PhotoboothHeartParticle : public eng::Component {
public:
    bool isLoop = false;
    eng::Gradient colorRange;
    eng::AnimationCurve alphaCurve{{0.f, 0.f}, {0.2f, 1.f}, {1.f, 0.f}};
    float minDuration = 3.f, maxDuration = 5.f;
    float minSineFrequency = 2.f, maxSineFrequency = 5.f;
    float minSineAmplitude = 0.1f, maxSineAmplitude = 0.2f;
    float minStartOffset = -100.f, maxStartOffset = 100.f;
    float minScale = 1.f, maxScale = 1.5f;
    float minStartDelay = 0.f, maxStartDelay = 1.f;

    void Play(bool withDelay);
    bool IsPlaying() const { return isPlaying; }
    float Lerp() const { return lerp; }
    eng::Vector2 StartPosition() const { return startPosition; }

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine StartAfter(float seconds);

    float screenHeight = 0.f;
    float lerp = 0.f;
    float duration = 3.f;
    float sineFrequency = 2.f;
    float sineAmplitude = 0.1f;
    float scale = 1.f;
    eng::Vector2 startPosition;
    eng::RectTransform* rectTransform = nullptr;
    bool isPlaying = false;
    eng::Color color;
    eng::Image* image = nullptr;
};

// A comment that pops up beside the picture, in the container that is its parent.
class PhotoboothCommentBalloon : public eng::Component {
public:
    eng::Text* textGtx = nullptr;

    void SetKey(const std::string& key);
    void Play();
    eng::RectTransform* ParentRect() const;

protected:
    void Start() override;

private:
    eng::CanvasGroup* canvasGroup = nullptr;
    eng::RectTransform* rectTransform = nullptr;
    eng::RectTransform* parentRectTransform = nullptr;
};

// A stamp that lands tilted with its "+amount".
class PhotoboothStamp : public eng::Component {
public:
    eng::RectTransform* rectTransform = nullptr;
    eng::Text* text = nullptr;

    void SetText(int value);
    void Play();
};

}  // namespace bm
