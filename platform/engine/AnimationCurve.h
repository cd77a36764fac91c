#pragma once
#include <initializer_list>
#include <vector>

namespace eng {

// One point of a curve; the tangents are slopes (value per unit of time) on either side of it.
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// A designer-made float curve: cubic Hermite between keys, held flat beyond the first and last key.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (keys sharing a time keep their given order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // 0 without keys; the first value before the first key, the last value from the last key on.
    // A segment with an infinite tangent on either side holds its start value (a step).
    float Evaluate(float time) const;

    // The index where the key went, or -1 when a key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Out-of-range indices are ignored.
    void RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> newKeys);
    int Length() const { return static_cast<int>(keys.size()); }

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends, so the move starts and stops gently.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys;   // sorted by time
};

}  // namespace eng
