/*
 * Implements an option selector, two listeners that give a button its look by scale tweens or by
 * switching child groups, and two projectile formulas. The button controllers have matching On
 * functions, meant to be driven by look events. The animation controller remembers its last state
 * so that repeated events do not restart a tween, while the transition controller keeps no state
 * and sets its groups anew each time.
 */
#include "framework/ui/QuarnControls.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace bm {

void QuarnSelect::Next() {
    if (options.empty()) return;
    // Wraps at the end: with 3 options, index 2 goes to 0. The label is updated before listeners
    // hear of the change.
    index = index + 1 >= static_cast<int>(options.size()) ? 0 : index + 1;
    UpdateLabel();
    onChange.Invoke(index);
}

void QuarnSelect::Previous() {
    if (options.empty()) return;
    index = index - 1 < 0 ? static_cast<int>(options.size()) - 1 : index - 1;
    UpdateLabel();
    onChange.Invoke(index);
}

void QuarnSelect::SetValue(int value) {
    index = value;
    UpdateLabel();
}

// An index outside the options leaves the old text standing.
void QuarnSelect::UpdateLabel() {
    if (label != nullptr && index >= 0 && index < static_cast<int>(options.size()))
        label->text = options[static_cast<size_t>(index)];
}

bool QuarnButtonGroupAnimationController::EvaluateAndSetState(State state) {
    if (state == currentState) return false;
    currentState = state;
    return true;
}

void QuarnButtonGroupAnimationController::OnNormal() {
    // Must be taken before EvaluateAndSetState overwrites it.
    const State previous = currentState;
    if (!EvaluateAndSetState(State::Normal)) return;
    // Leaving the disabled look does not animate.
    if (previous != State::Disabled) PlayTweenScale(container, normalAnimationScaleOptions);
}

void QuarnButtonGroupAnimationController::OnPressed() {
    if (EvaluateAndSetState(State::Pressed)) PlayTweenScale(container, pressedAnimationScaleOptions);
}

void QuarnButtonGroupAnimationController::OnDisabled() {
    if (EvaluateAndSetState(State::Disabled)) PlayTweenScale(container, disabledAnimationScaleOptions);
}

void QuarnButtonGroupAnimationController::OnHighlightOn() {
    if (isHighlighted) return;
    isHighlighted = true;
    PlayTweenScale(highlight, highlightedAnimationScaleOptions);
}

void QuarnButtonGroupAnimationController::OnHighlightOff() {
    if (!isHighlighted) return;
    isHighlighted = false;
    // The highlight has no options of its own for going off; it returns with the container's
    // normal ones.
    PlayTweenScale(highlight, normalAnimationScaleOptions);
}

void QuarnButtonGroupAnimationController::PlayTweenScale(eng::GameObject* target, const QuarnAnimationVector3Options& options) {
    if (target == nullptr) return;
    // Tweens are identified by their target, so a new one replaces the one running on the same
    // object and leaves those of other objects alone.
    eng::Tweens::Kill(eng::IdOf(*target));
    // The killed tween may have stopped at any scale; a loop starts from one so that it does not
    // build on that.
    if (options.isLoop) target->transform().localScale = eng::Vector3::one();
    auto sequence = eng::Tweens::NewSequence().SetId(eng::IdOf(*target));
    for (const auto& step : options.sequence)
        sequence.Append(eng::Tweens::Scale(target->transform(), step.value, step.duration).SetEase(step.ease));
    if (options.isLoop) sequence.SetLoops(-1);
}

void QuarnButtonGroupTransitionController::Set(eng::GameObject* group, bool value) {
    if (group != nullptr) group->SetActive(value);
}

void QuarnButtonGroupTransitionController::OnNormal() {
    Set(normalGroup, true);
    Set(pressedGroup, false);
    Set(disabledGroup, false);
}

void QuarnButtonGroupTransitionController::OnPressed() {
    // Without a pressed group the normal one stays visible, so the button never goes blank on a
    // press.
    if (pressedGroup == nullptr) return OnNormal();
    Set(normalGroup, false);
    Set(pressedGroup, true);
    Set(disabledGroup, false);
}

void QuarnButtonGroupTransitionController::OnDisabled() {
    if (disabledGroup != nullptr) {
        Set(normalGroup, false);
        Set(pressedGroup, false);
        Set(disabledGroup, true);
    } else {
        OnNormal();
    }
    Set(highlightGroup, false);
}

// Needs negative gravity, a positive height and a target no higher than the peak; otherwise a
// square root gets a negative argument.
KinematicEquations::LaunchData KinematicEquations::CalculateLaunchData(float h, float g, eng::Vector3 p, eng::Vector3 t) {
    // Time up to the peak plus time down to the target. With h 5, g -10 and a target at the
    // start's height, that is 1 + 1 = 2 seconds, and the vertical speed below is 10.
    const float time = std::sqrt(-2.f * h / g) + std::sqrt(2.f * (t.y - p.y - h) / g);
    const float sign = g >= 0.f ? -1.f : 1.f;
    const eng::Vector3 horizontal((t.x - p.x) / time * sign, 0.f, (t.z - p.z) / time * sign);
    const eng::Vector3 vertical(0.f, std::sqrt(-2.f * g * h), 0.f);
    return {horizontal + vertical, time};
}

// Initial velocity times time plus half the acceleration times time squared, per axis. At 10 up
// with -10, 1 second gives 5 and 2 seconds give 0.
eng::Vector3 KinematicEquations::CalculateDisplacementAtTime(eng::Vector3 v, float time, eng::Vector3 a) {
    return {v.x * time + a.x * time * time / 2.f, v.y * time + a.y * time * time / 2.f,
            v.z * time + a.z * time * time / 2.f};
}

}  // namespace bm
