#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys_) { SetKeys(std::move(keys_)); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys_) : AnimationCurve(std::vector<Keyframe>(keys_)) {}

void AnimationCurve::SetKeys(std::vector<Keyframe> newKeys) {
    keys = std::move(newKeys);
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    // From a key's time on, that key (the later one where two share a time) holds; written so
    // that a NaN time takes the first value instead of running off the keys.
    if (time >= last.time) return last.value;
    if (!(time > first.time)) return first.value;

    // first.time < time < last.time, so both neighbours exist and the segment has a length.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) return -1;
    const auto placed = keys.insert(at, key);
    return static_cast<int>(placed - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    keys.erase(keys.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Two keys at one time have no slope between them; flat keeps the curve finite.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.f;
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.f, 0.f), Keyframe(timeEnd, valueEnd, 0.f, 0.f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{Keyframe(timeStart, value, 0.f, 0.f), Keyframe(timeEnd, value, 0.f, 0.f)};
}

}  // namespace eng
