/*
 * Declares a selector over a list of strings, two components that answer a button's look events,
 * and a pair of projectile formulas. The components point at objects they do not own, and the
 * implementation skips null targets. Scale animations are plain data, a list of steps with a loop
 * flag, which PlayTweenScale turns into a tween sequence.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace eng {
// Pointers are enough here, so the full types are included by the source file alone.
class GameObject;
class Text;
}  // namespace eng

namespace bm {

// A left/right option selector.
class QuarnSelect : public eng::Component {
public:
    eng::Text* label = nullptr;
    // Carries the new index, raised by Next and Previous even when a single option wraps onto
    // itself.
    eng::Event<int> onChange;
    std::vector<std::string> options;
    int index = 0;

    void Next();
    void Previous();
    void SetValue(int value);   // raises nothing
    virtual void UpdateLabel();
};

struct QuarnAnimationSequenceVector3Step {
    float duration = 0.f;
    // The scale to reach at the end of the step, not an amount to add.
    eng::Vector3 value = eng::Vector3::one();
    eng::Ease ease = eng::Ease::OutQuad;
};

struct QuarnAnimationVector3Options {
    // Repeats the sequence without end, starting from scale one.
    bool isLoop = false;
    std::vector<QuarnAnimationSequenceVector3Step> sequence;
};

// Scale tweens bound to a button's look events.
class QuarnButtonGroupAnimationController : public eng::Component {
public:
    // None is the state before any event, so the first Normal counts as a change and animates.
    enum class State { None = 0, Normal = 1, Pressed = 2, Disabled = 3 };

    eng::GameObject* container = nullptr;
    eng::GameObject* highlight = nullptr;
    QuarnAnimationVector3Options normalAnimationScaleOptions;
    QuarnAnimationVector3Options pressedAnimationScaleOptions;
    QuarnAnimationVector3Options disabledAnimationScaleOptions;
    QuarnAnimationVector3Options highlightedAnimationScaleOptions{true, {}};
    State currentState = State::None;
    // Kept apart from currentState because the highlight can go on or off while the base state
    // stays the same.
    bool isHighlighted = false;

    void OnNormal();
    void OnPressed();
    void OnDisabled();
    void OnHighlightOn();
    void OnHighlightOff();
    // False when the state is already current; callers then leave the running tween alone.
    bool EvaluateAndSetState(State state);
    static void PlayTweenScale(eng::GameObject* container, const QuarnAnimationVector3Options& options);
};

// Child groups switched on and off by a button's look events.
class QuarnButtonGroupTransitionController : public eng::Component {
public:
    eng::GameObject* normalGroup = nullptr;
    // This group and the disabled one are optional: when null, the normal group is shown in that
    // state.
    eng::GameObject* pressedGroup = nullptr;
    eng::GameObject* disabledGroup = nullptr;
    eng::GameObject* highlightGroup = nullptr;

    void OnNormal();
    void OnPressed();
    void OnDisabled();
    void OnHighlightOn() { Set(highlightGroup, true); }
    void OnHighlightOff() { Set(highlightGroup, false); }
    // Switches this one group and leaves the normal one as it is, unlike OnPressed.
    void SetActivePressed(bool value) { Set(pressedGroup, value); }
    void SetActiveDisabled(bool value) { Set(disabledGroup, value); }

private:
    static void Set(eng::GameObject* group, bool value);
};

// Two projectile formulas.
struct KinematicEquations {
    struct LaunchData {
        eng::Vector3 initialVelocity;
        float timeToTarget = 0.f;
    };
    // A launch that peaks `height` above the start and lands on the target.
    static LaunchData CalculateLaunchData(float height, float gravity, eng::Vector3 position, eng::Vector3 targetPosition);
    // The result is relative to the launch point; add the start position to get a place in the
    // world.
    static eng::Vector3 CalculateDisplacementAtTime(eng::Vector3 initialVelocity, float time, eng::Vector3 acceleration);
};

}  // namespace bm
