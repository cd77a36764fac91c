/*
 * Runs an object's scale through a list of target scales, replacing the tween already running on
 * it.
 */
#include "shell/widgets/SquashJuiceEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace bm {

void SquashJuiceEffect::Awake() { initialScale = gameObject()->transform().localScale; }

void SquashJuiceEffect::Play() {
    eng::Transform& tr = gameObject()->transform();
    eng::Tweens::KillTarget(*gameObject());
    if (setOriginalScaleBeforePlay) tr.localScale = initialScale;
    // Keeps the division below away from zero; four scales over 0.25 s get 0.0625 s each.
    if (scaleSequence.empty()) return;
    const float step = duration / static_cast<float>(scaleSequence.size());
    auto sequence = eng::Tweens::NewSequence().SetId(eng::IdOf(*gameObject()));
    for (const eng::Vector3& s : scaleSequence) sequence.Append(eng::Tweens::Scale(tr, s, step));
}

}  // namespace bm
