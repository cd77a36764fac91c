/*
 * Maps linear progress to eased progress with one closed formula per curve and no stored state, so
 * equal input gives equal output. Both ends are pinned before a curve is chosen; between them the
 * Back curves leave the 0 to 1 range.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.f;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float EaseValue(Ease ease, float t) {
    // Exact ends matter for the exponential curves, which do not reach them: InExpo at 0 would
    // give 2^-10, about 0.001.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.f);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        case Ease::InExpo: return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::InBack: return t * t * ((kBack + 1.f) * t - kBack);
        // InBack mirrored by working on u = t - 1: t = 0.5 gives u = -0.5 and about 1.088, already
        // past the end value.
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
        }
        case Ease::InOutBack: {
            const float u = 2.f * t;
            if (u < 1.f) return 0.5f * (u * u * ((kBackInOut + 1.f) * u - kBackInOut));
            const float v = u - 2.f;
            return 0.5f * (v * v * ((kBackInOut + 1.f) * v + kBackInOut) + 2.f);
        }
    }
    // Reached only by a value outside the listed curves, which then acts as Linear.
    return t;
}

}  // namespace eng
