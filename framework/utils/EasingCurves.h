/*
 * Declares a numbered list of easing curves with a function constant for each, and two lookups by
 * number. GetEaseValue evaluates a curve at once, while GetEaseFunc returns the function for later
 * use. Everything is static, so no object is needed.
 */
#pragma once
#include <cstdint>

#include "framework/utils/Easings.h"

namespace bm {

// The same easing curves numbered densely from 0 to 33.
class EasingCurves {
public:
    // The underlying type is fixed, so any int32_t can be cast to List, listed or not; the lookups
    // therefore have a fallback. After the first four, the codes run in threes: a group starts at
    // 4 + 3 × its position, so Back, at position 8 counting Quad as 0, starts at 28.
    enum class List : int32_t {
        Linear = 0,
        Quadratic = 1,
        Clerp = 2,
        Spring = 3,
        EaseInQuad = 4,
        EaseOutQuad = 5,
        EaseInOutQuad = 6,
        EaseInCubic = 7,
        EaseOutCubic = 8,
        EaseInOutCubic = 9,
        EaseInQuart = 10,
        EaseOutQuart = 11,
        EaseInOutQuart = 12,
        EaseInQuint = 13,
        EaseOutQuint = 14,
        EaseInOutQuint = 15,
        EaseInSine = 16,
        EaseOutSine = 17,
        EaseInOutSine = 18,
        EaseInExpo = 19,
        EaseOutExpo = 20,
        EaseInOutExpo = 21,
        EaseInCirc = 22,
        EaseOutCirc = 23,
        EaseInOutCirc = 24,
        EaseInBounce = 25,
        EaseOutBounce = 26,
        EaseInOutBounce = 27,
        EaseInBack = 28,
        EaseOutBack = 29,
        EaseInOutBack = 30,
        EaseInElastic = 31,
        EaseOutElastic = 32,
        EaseInOutElastic = 33,
    };

    using Function = Easings::Function;

    // Named like the enumerators; List is a scoped enum, so the two sets of names do not collide.
    static const Function Linear;
    static const Function Quadratic;
    static const Function Clerp;
    static const Function Spring;
    static const Function EaseInQuad;
    static const Function EaseOutQuad;
    static const Function EaseInOutQuad;
    static const Function EaseInCubic;
    static const Function EaseOutCubic;
    static const Function EaseInOutCubic;
    static const Function EaseInQuart;
    static const Function EaseOutQuart;
    static const Function EaseInOutQuart;
    static const Function EaseInQuint;
    static const Function EaseOutQuint;
    static const Function EaseInOutQuint;
    static const Function EaseInSine;
    static const Function EaseOutSine;
    static const Function EaseInOutSine;
    static const Function EaseInExpo;
    static const Function EaseOutExpo;
    static const Function EaseInOutExpo;
    static const Function EaseInCirc;
    static const Function EaseOutCirc;
    static const Function EaseInOutCirc;
    static const Function EaseInBounce;
    static const Function EaseOutBounce;
    static const Function EaseInOutBounce;
    static const Function EaseInBack;
    static const Function EaseOutBack;
    static const Function EaseInOutBack;
    static const Function EaseInElastic;
    static const Function EaseOutElastic;
    static const Function EaseInOutElastic;

    // 0 for a code outside the list.
    static float GetEaseValue(List ease, float value);
    // None for a code outside the list.
    static Function GetEaseFunc(List ease);
    // Stands apart from the numbered curves because it needs an amplitude as well.
    static float ComputePunch(float amplitude, float value);
};

}  // namespace bm
