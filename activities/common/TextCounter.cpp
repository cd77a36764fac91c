/*
 * Runs a number up in a text field over several frames, checking each time that the field still
 * exists.
 */
#include "activities/common/TextCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Time.h"

namespace bm {

eng::Routine CountTextUp(eng::Ref<eng::Text> field, int target, float delay, float seconds, const eng::AnimationCurve& curve) {
    co_await eng::WaitForSeconds{delay};
    // With `seconds` at 0 or below the body never runs, so the division below never meets a zero.
    for (float elapsed = 0.f; elapsed < seconds; elapsed += eng::Time::DeltaTime()) {
        const float shape = std::clamp(curve.Evaluate(elapsed / seconds), 0.f, 1.f);
        if (field) field->text = std::to_string(static_cast<int>(std::floor(shape * static_cast<float>(target))));
        co_await eng::WaitForEndOfFrame{};
    }
}

}  // namespace bm
