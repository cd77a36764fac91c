/*
 * Squashes a target while it is pressed and springs it back to scale 1 on release, each tween
 * replacing the one before in the caller's sequence.
 */
#include "activities/inroom/WorldInteractiveConsumable.h"

namespace bm::worldpress {
namespace {

eng::Sequence Restart(eng::Transform& target, eng::Sequence& sequence) {
    if (sequence.IsValid()) sequence.Kill();
    // A killed tween can leave the scale partway, so every press or release starts from 1.
    target.localScale = eng::Vector3::one();
    sequence = eng::Tweens::NewSequence();
    return sequence;
}

}  // namespace

void Press(eng::Transform& target, eng::Sequence& sequence) {
    Restart(target, sequence).Append(eng::Tweens::Scale(target, {1.2f, 0.8f, 1.2f}, 0.15f));
}

void Release(eng::Transform& target, eng::Sequence& sequence) {
    Restart(target, sequence)
        .Append(eng::Tweens::Scale(target, {0.8f, 1.2f, 0.8f}, 0.15f))
        .Append(eng::Tweens::Scale(target, eng::Vector3::one(), 0.1f));
}

}  // namespace bm::worldpress
