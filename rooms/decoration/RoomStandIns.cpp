/*
 * Scales an object in and out with tweens that share one id per effect, so each direction can stop
 * the other before it starts.
 */
#include "rooms/decoration/RoomStandIns.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace bm {

void RoomPopEffect::Awake() { originalScale = transform().localScale; }

void RoomPopEffect::On() {
    if (isOn) return;
    isOn = true;
    eng::Tweens::Kill(eng::IdOf(*this));
    // Growing restarts from zero even if it interrupts a half-finished shrink, while Off() shrinks
    // from whatever scale the object has then.
    transform().localScale = eng::Vector3{};
    eng::Tweens::Scale(transform(), originalScale, PopDuration).SetEase(eng::Ease::OutBack).SetId(eng::IdOf(*this));
}

void RoomPopEffect::Off() {
    if (!isOn) return;
    isOn = false;
    eng::Tweens::Kill(eng::IdOf(*this));
    eng::Tweens::Scale(transform(), eng::Vector3{}, PopDuration).SetEase(eng::Ease::InBack).SetId(eng::IdOf(*this));
}

}  // namespace bm
