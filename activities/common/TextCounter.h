#pragma once
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace bm {

// After `delay`, every frame while less than `seconds` have passed, writes the whole part of
// curve(elapsed / seconds), clamped to 0..1, times `target`. The curve belongs to the component
// that runs the routine, so it outlives it.
eng::Routine CountTextUp(eng::Ref<eng::Text> field, int target, float delay, float seconds, const eng::AnimationCurve& curve);

}  // namespace bm
