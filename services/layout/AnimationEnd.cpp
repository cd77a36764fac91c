/*
 * Records that an animation has finished and switches two lists of objects.
 */
#include "services/layout/AnimationEnd.h"

namespace bm {

void AnimationEnd::AnimationHasEnded() {
    animationEnded = true;
    for (const auto& go : turnOnOnEnd)
        if (go) go->SetActive(true);
    // Runs second, so an object in both lists ends up inactive.
    for (const auto& go : turnOffOnEnd)
        if (go) go->SetActive(false);
}

}  // namespace bm
