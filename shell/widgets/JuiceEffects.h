#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {
class RectTransform;
}

namespace bm {

// Small designer-placed effects that pop, shake, squash and slide interface elements and world
// objects. Each trigger builds one tween sequence whose id is the effect's object (or its
// container's), so other code can stop an element's tweens; a new sequence does not stop one still
// running. The flags change when an operation is called, not when its animation ends.
class JuiceEffect : public eng::Component {
public:
    virtual void On() = 0;
    virtual void Off() = 0;
    virtual void Play() = 0;
};

// What both pops share: the timing of the pop, and the shrink out (to the stretch, then to nothing
// over offDuration after offDelay).
class PopEffectBase : public JuiceEffect {
public:
    bool startOff = false;
    float onDelay = 0.f;
    float popJumpDuration = 0.5f;
    float fallDuration = 0.25f;
    float squashRecoveryDuration = 0.25f;
    float offDuration = 0.5f;
    float offDelay = 0.f;
    eng::Vector3 stretchScale{0.9f, 1.1f, 0.9f};
    eng::Vector3 squashScale{1.1f, 0.9f, 1.1f};

    void Off() override;

protected:
    bool shown = true;   // changes when asked, not when the animation ends
};

// Pops in with a jump and a squash, shrinks out.
class PopJuiceEffect : public PopEffectBase {
public:
    float height = 0.25f;

    bool IsShowing() const { return shown; }
    void On() override;
    void Play() override;

protected:
    void Start() override;
};

// Pops in without a jump, back to the scale it had at creation; shrinks out.
class PopV2JuiceEffect : public PopEffectBase {
public:
    bool IsOn() const { return shown; }
    eng::Vector3 StartingScale() const { return startingScale; }
    void On() override;
    void Play() override;

protected:
    void Awake() override;

private:
    eng::Vector3 startingScale = eng::Vector3::one();
};

// Moves its target through offsets from where it started, in equal steps over `duration`.
class ShakeJuiceEffect : public JuiceEffect {
public:
    eng::Transform* container = nullptr;   // none: the effect's own object
    std::vector<eng::Vector3> offsetSequence;
    float duration = 0.5f;

    void On() override;
    void Off() override {}
    void Play() override;

protected:
    void Start() override;

private:
    eng::Vector3 originalPosition;
    eng::Transform* target = nullptr;
};

// Scales its target through a list of scales in equal steps over `duration`.
class SquashJuiceEffect : public JuiceEffect {
public:
    eng::Transform* container = nullptr;
    std::vector<eng::Vector3> scaleSequence;
    std::vector<eng::Vector3> squashSequence;
    std::vector<eng::Vector3> stretchResetSequence;
    float duration = 0.f;
    bool setOriginalScaleBeforePlay = true;
    bool playSFX = false;     // declared for the designers; no sound is played
    std::string sfxName;

    void On() override;
    void Off() override {}
    void Play() override;
    void Squash();
    void StretchReset();   // never resets the scale first

protected:
    void Start() override;

private:
    void Run(const std::vector<eng::Vector3>& scales, bool resetFirst);
    eng::Transform* target = nullptr;
    eng::Vector3 originalScale = eng::Vector3::one();
};

// The flat form: 2D scales, the depth scale going to 0.
class SquashJuiceEffect2D : public JuiceEffect {
public:
    eng::Transform* container = nullptr;
    std::vector<eng::Vector2> scaleSequence;
    float duration = 0.f;
    bool setOriginalScaleBeforePlay = true;
    bool playSFX = false;
    std::string sfxName;

    void On() override;
    void Off() override;
    void Play() override;

protected:
    void Start() override;

private:
    eng::Transform* target = nullptr;
    eng::Vector3 originalScale = eng::Vector3::one();
};

// Shakes an interface element by anchored offsets.
class ShakeJuiceEffect2D : public eng::Component {
public:
    eng::Transform* container = nullptr;
    std::vector<eng::Vector2> shakeOffsets;
    float duration = 0.5f;

    void Play();

protected:
    void Start() override;

private:
    eng::RectTransform* rectTransform = nullptr;
    eng::Vector2 originalAnchoredPosition;
};

// Slides a panel between a hidden and a shown anchored position, overshooting a little.
class DisplayJuiceEffect2D : public eng::Component {
public:
    bool startHidden = false;
    eng::Vector2 hidePosition;
    float hideDuration = 0.5f;
    eng::Vector2 showPosition;
    float showDuration = 0.5f;
    float showInertiaDistance = 5.f;

    bool IsHidden() const { return isHidden; }
    void Show();
    void Hide();
    void ShowWithoutAnimation();
    void HideWithoutAnimation();
    void SetShowPosition(eng::Vector2 position) { showPosition = position; }

protected:
    void Awake() override;

private:
    eng::Vector2 Direction() const;
    eng::RectTransform* rectTransform = nullptr;
    bool isHidden = false;
};

// Turns on and off every juice effect among its object's direct children.
class JuiceEffectChildrenEmitter : public eng::Component {
public:
    std::vector<JuiceEffect*> children;

    void On();
    void Off();

protected:
    void Start() override;
};

}  // namespace bm
