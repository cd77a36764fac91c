/*
 * Computes easing curves that turn a progress value, normally 0 to 1, into an eased float. Both
 * GetValue overloads end in one lookup in the constant Functions table, which maps a combined mode
 * and type number to a curve. ComputeClerp and ComputePunch are not in that table and are reached
 * only by calling them directly. Apart from the sine one, the InOut curves double their input and
 * join two half-height pieces at 0.5. No curve keeps state between calls, so a result depends on
 * the arguments alone.
 */
#include "framework/utils/Easings.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {

constexpr float Pi = 3.14159265358979f;
// Sets how far the back curves overshoot: with 1.70158 ComputeEaseInBack dips to about -0.1, near
// value 0.42.
constexpr float BackS = 1.70158f;
// ComputeEaseInOutBack halves its output, so it needs a larger factor to keep the same dip of
// about -0.1.
constexpr float BackS2 = BackS * 1.525f;
constexpr float ElasticPeriod = 0.3f;
// A quarter period makes ElasticWave(0) equal sin(-Pi/2) = -1, which is what lets the elastic
// curves meet 0, 0.5 or 1 at the point where w is 0.
constexpr float ElasticShift = ElasticPeriod / 4.f;

float Pow2(float exponent) { return std::pow(2.f, exponent); }

float ElasticWave(float w) { return std::sin((w - ElasticShift) * (2.f * Pi) / ElasticPeriod); }

}  // namespace

// Built during static initialization, so GetValue must not be called from another static
// initializer that may run earlier. A new member of All needs an entry here, or GetValue returns
// -1 for it.
const std::map<Easings::All, Easings::Function> Easings::Functions = {
    {All::Linear, &Easings::ComputeLinear},
    {All::Quadratic, &Easings::ComputeQuadratic},
    {All::Spring, &Easings::ComputeSpring},
    {All::EaseInQuad, &Easings::ComputeEaseInQuad},
    {All::EaseOutQuad, &Easings::ComputeEaseOutQuad},
    {All::EaseInOutQuad, &Easings::ComputeEaseInOutQuad},
    {All::EaseInCubic, &Easings::ComputeEaseInCubic},
    {All::EaseOutCubic, &Easings::ComputeEaseOutCubic},
    {All::EaseInOutCubic, &Easings::ComputeEaseInOutCubic},
    {All::EaseInQuart, &Easings::ComputeEaseInQuart},
    {All::EaseOutQuart, &Easings::ComputeEaseOutQuart},
    {All::EaseInOutQuart, &Easings::ComputeEaseInOutQuart},
    {All::EaseInQuint, &Easings::ComputeEaseInQuint},
    {All::EaseOutQuint, &Easings::ComputeEaseOutQuint},
    {All::EaseInOutQuint, &Easings::ComputeEaseInOutQuint},
    {All::EaseInSine, &Easings::ComputeEaseInSine},
    {All::EaseOutSine, &Easings::ComputeEaseOutSine},
    {All::EaseInOutSine, &Easings::ComputeEaseInOutSine},
    {All::EaseInExpo, &Easings::ComputeEaseInExpo},
    {All::EaseOutExpo, &Easings::ComputeEaseOutExpo},
    {All::EaseInOutExpo, &Easings::ComputeEaseInOutExpo},
    {All::EaseInCirc, &Easings::ComputeEaseInCirc},
    {All::EaseOutCirc, &Easings::ComputeEaseOutCirc},
    {All::EaseInOutCirc, &Easings::ComputeEaseInOutCirc},
    {All::EaseInBounce, &Easings::ComputeEaseInBounce},
    {All::EaseOutBounce, &Easings::ComputeEaseOutBounce},
    {All::EaseInOutBounce, &Easings::ComputeEaseInOutBounce},
    {All::EaseInBack, &Easings::ComputeEaseInBack},
    {All::EaseOutBack, &Easings::ComputeEaseOutBack},
    {All::EaseInOutBack, &Easings::ComputeEaseInOutBack},
    {All::EaseInElastic, &Easings::ComputeEaseInElastic},
    {All::EaseOutElastic, &Easings::ComputeEaseOutElastic},
    {All::EaseInOutElastic, &Easings::ComputeEaseInOutElastic},
};

float Easings::GetValue(Mode mode, Type type, float time) {
    // The mode and type bits do not overlap, so OR joins them without loss: In (4) with Quad
    // (16384) gives 16388, which is EaseInQuad.
    const auto combined = static_cast<All>(static_cast<int32_t>(mode) | static_cast<int32_t>(type));
    return GetValue(combined, time);
}

float Easings::GetValue(All ease, float time) {
    const auto found = Functions.find(ease);
    // Test for exactly -1 rather than for any negative result: the back and elastic curves also go
    // below zero, for example EaseInBack gives about -0.088 at 0.5.
    if (found == Functions.end()) return -1.f;
    return found->second(time);
}

float Easings::ComputeLinear(float value) { return std::clamp(value, 0.f, 1.f); }

// A parabola that returns to its start: 0 at 0, 1 at 0.5 and 0 again at 1.
float Easings::ComputeQuadratic(float value) { return 4.f * value - 4.f * value * value; }

float Easings::ComputeClerp(float value) { return value; }

float Easings::ComputeSpring(float value) {
    // Without the clamp an input above 1 would give std::pow a negative base with a fractional
    // exponent, which yields NaN. At the ends the formula gives exactly 0 and about 1.
    const float c = std::clamp(value, 0.f, 1.f);
    return (c + std::pow(1.f - c, 2.2f) * std::sin(Pi * c * (0.2f + 2.5f * c * c * c))) * (1.f + 1.2f * (1.f - c));
}

float Easings::ComputeEaseInQuad(float value) { return value * value; }

float Easings::ComputeEaseOutQuad(float value) { return -value * (value - 2.f); }

float Easings::ComputeEaseInOutQuad(float value) {
    const float u = value * 2.f;
    // At value 0.75, u is 1.5 and w is 0.5, giving 0.875; at u = 1 the second piece gives 0.5,
    // where the first one ends.
    if (u < 1.f) return 0.5f * u * u;
    const float w = u - 1.f;
    return -0.5f * (w * (w - 2.f) - 1.f);
}

float Easings::ComputeEaseInCubic(float value) { return value * value * value; }

float Easings::ComputeEaseOutCubic(float value) {
    const float w = value - 1.f;
    return w * w * w + 1.f;
}

float Easings::ComputeEaseInOutCubic(float value) {
    const float u = value * 2.f;
    if (u < 1.f) return 0.5f * u * u * u;
    // Shifting by 2 makes w run from -1 to 0, so the cube rises to 0 and the result goes from 0.5
    // to 1.
    const float w = u - 2.f;
    return 0.5f * (w * w * w + 2.f);
}

float Easings::ComputeEaseInQuart(float value) { return value * value * value * value; }

float Easings::ComputeEaseOutQuart(float value) {
    const float w = value - 1.f;
    // An even power loses the sign of w, so the result is negated here, unlike in the cubic and
    // quintic forms: value 0.5 gives -(0.0625 - 1) = 0.9375.
    return -(w * w * w * w - 1.f);
}

float Easings::ComputeEaseInOutQuart(float value) {
    const float u = value * 2.f;
    if (u < 1.f) return 0.5f * u * u * u * u;
    const float w = u - 2.f;
    return -0.5f * (w * w * w * w - 2.f);
}

float Easings::ComputeEaseInQuint(float value) { return value * value * value * value * value; }

float Easings::ComputeEaseOutQuint(float value) {
    const float w = value - 1.f;
    return w * w * w * w * w + 1.f;
}

float Easings::ComputeEaseInOutQuint(float value) {
    const float u = value * 2.f;
    if (u < 1.f) return 0.5f * u * u * u * u * u;
    const float w = u - 2.f;
    return 0.5f * (w * w * w * w * w + 2.f);
}

float Easings::ComputeEaseInSine(float value) { return 1.f - std::cos(value * (Pi / 2.f)); }

float Easings::ComputeEaseOutSine(float value) { return std::sin(value * (Pi / 2.f)); }

float Easings::ComputeEaseInOutSine(float value) { return -0.5f * (std::cos(Pi * value) - 1.f); }

// Exactly 1 at value 1, but 2^-10, about 0.001, at value 0; the exponential never reaches 0.
// ComputeEaseOutExpo mirrors this, with an exact 0 and an end of about 0.999.
float Easings::ComputeEaseInExpo(float value) { return Pow2(10.f * (value - 1.f)); }

float Easings::ComputeEaseOutExpo(float value) { return 1.f - Pow2(-10.f * value); }

float Easings::ComputeEaseInOutExpo(float value) {
    const float u = value * 2.f;
    const float w = u - 1.f;
    if (u < 1.f) return 0.5f * Pow2(10.f * w);
    return 0.5f * (2.f - Pow2(-10.f * w));
}

// Needs a value from -1 to 1; beyond that the square root has a negative argument and the result
// is NaN.
float Easings::ComputeEaseInCirc(float value) { return -(std::sqrt(1.f - value * value) - 1.f); }

float Easings::ComputeEaseOutCirc(float value) {
    const float w = value - 1.f;
    return std::sqrt(1.f - w * w);
}

float Easings::ComputeEaseInOutCirc(float value) {
    const float u = value * 2.f;
    if (u < 1.f) return -0.5f * (std::sqrt(1.f - u * u) - 1.f);
    const float w = u - 2.f;
    return 0.5f * (std::sqrt(1.f - w * w) + 1.f);
}

// The out curve turned around in both time and height, so a change to ComputeEaseOutBounce changes
// this one and the InOut form too.
float Easings::ComputeEaseInBounce(float value) { return 1.f - ComputeEaseOutBounce(1.f - value); }

float Easings::ComputeEaseOutBounce(float value) {
    // Four parabolas of equal steepness; as 7.5625 is 2.75 squared, each one meets its neighbour
    // at height 1. The first ends at 1, and the second starts at 0.25 + 0.75 = 1 and sinks to 0.75
    // at its middle.
    if (value < 1.f / 2.75f) return 7.5625f * value * value;
    if (value < 2.f / 2.75f) {
        const float w = value - 1.5f / 2.75f;
        return 7.5625f * w * w + 0.75f;
    }
    // This limit is compared in double precision, unlike the two above.
    if (static_cast<double>(value) < 2.5 / 2.75) {
        const float w = value - 2.25f / 2.75f;
        return 7.5625f * w * w + 0.9375f;
    }
    const float w = value - 2.625f / 2.75f;
    return 7.5625f * w * w + 0.984375f;
}

float Easings::ComputeEaseInOutBounce(float value) {
    if (value < 0.5f) return 0.5f * ComputeEaseInBounce(value * 2.f);
    return 0.5f * ComputeEaseOutBounce(value * 2.f - 1.f) + 0.5f;
}

float Easings::ComputeEaseInBack(float value) { return value * value * ((BackS + 1.f) * value - BackS); }

float Easings::ComputeEaseOutBack(float value) {
    const float w = value - 1.f;
    return w * w * ((BackS + 1.f) * w + BackS) + 1.f;
}

float Easings::ComputeEaseInOutBack(float value) {
    const float u = value * 2.f;
    if (u < 1.f) return 0.5f * (u * u * ((BackS2 + 1.f) * u - BackS2));
    const float w = u - 2.f;
    return 0.5f * (w * w * ((BackS2 + 1.f) * w + BackS2) + 2.f);
}

float Easings::ComputeEaseInElastic(float value) {
    // The formula alone would give about -0.0005 at 0, so both ends are returned exactly.
    if (value == 0.f) return 0.f;
    if (value == 1.f) return 1.f;
    const float w = value - 1.f;
    return -(Pow2(10.f * w) * ElasticWave(w));
}

float Easings::ComputeEaseOutElastic(float value) {
    if (value == 0.f) return 0.f;
    if (value == 1.f) return 1.f;
    return Pow2(-10.f * value) * ElasticWave(value) + 1.f;
}

float Easings::ComputeEaseInOutElastic(float value) {
    if (value == 0.f) return 0.f;
    const float u = value * 2.f;
    if (u == 2.f) return 1.f;
    const float w = u - 1.f;
    // The wave grows up to the middle and fades after it. At w = 0 both pieces give 0.5, because
    // ElasticWave(0) is -1.
    if (u < 1.f) return -0.5f * (Pow2(10.f * w) * ElasticWave(w));
    return Pow2(-10.f * w) * ElasticWave(w) * 0.5f + 1.f;
}

float Easings::ComputePunch(float amplitude, float value) {
    if (value == 0.f) return 0.f;
    if (value == 1.f) return 0.f;
    // Swings around 0 instead of moving towards 1, so the wave has no shift. The first crest, near
    // value 0.075, reaches about 0.59 of the amplitude, and the checks above make the end exactly
    // 0.
    return amplitude * Pow2(-10.f * value) * std::sin(value * (2.f * Pi) / ElasticPeriod);
}

}  // namespace bm
