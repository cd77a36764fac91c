/*
 * Offers the curves of Easings in three forms: as named function constants, by evaluating a List
 * code at a value, and by turning a List code into a function to keep. No curve is computed here;
 * each entry leads to the Easings function of the same name. The constants and the two switches
 * repeat the same 34 curves, so they have to change together: a curve added to List needs a
 * declaration, a definition here and a case in both switches.
 */
#include "framework/utils/EasingCurves.h"

namespace bm {

// These constants are what GetEaseFunc hands out, while GetEaseValue calls the Easings functions
// directly. Pointing a constant at another function would therefore change the result of
// GetEaseFunc but not that of GetEaseValue for the same code.
const EasingCurves::Function EasingCurves::Linear = &Easings::ComputeLinear;
const EasingCurves::Function EasingCurves::Quadratic = &Easings::ComputeQuadratic;
const EasingCurves::Function EasingCurves::Clerp = &Easings::ComputeClerp;
const EasingCurves::Function EasingCurves::Spring = &Easings::ComputeSpring;
// From here on the curves come in groups of three, In, Out and InOut, in the same order as the
// List codes. Keeping that order makes it easy to compare the definitions, the enum and both
// switches line by line.
const EasingCurves::Function EasingCurves::EaseInQuad = &Easings::ComputeEaseInQuad;
const EasingCurves::Function EasingCurves::EaseOutQuad = &Easings::ComputeEaseOutQuad;
const EasingCurves::Function EasingCurves::EaseInOutQuad = &Easings::ComputeEaseInOutQuad;
const EasingCurves::Function EasingCurves::EaseInCubic = &Easings::ComputeEaseInCubic;
const EasingCurves::Function EasingCurves::EaseOutCubic = &Easings::ComputeEaseOutCubic;
const EasingCurves::Function EasingCurves::EaseInOutCubic = &Easings::ComputeEaseInOutCubic;
const EasingCurves::Function EasingCurves::EaseInQuart = &Easings::ComputeEaseInQuart;
const EasingCurves::Function EasingCurves::EaseOutQuart = &Easings::ComputeEaseOutQuart;
const EasingCurves::Function EasingCurves::EaseInOutQuart = &Easings::ComputeEaseInOutQuart;
const EasingCurves::Function EasingCurves::EaseInQuint = &Easings::ComputeEaseInQuint;
const EasingCurves::Function EasingCurves::EaseOutQuint = &Easings::ComputeEaseOutQuint;
const EasingCurves::Function EasingCurves::EaseInOutQuint = &Easings::ComputeEaseInOutQuint;
const EasingCurves::Function EasingCurves::EaseInSine = &Easings::ComputeEaseInSine;
const EasingCurves::Function EasingCurves::EaseOutSine = &Easings::ComputeEaseOutSine;
const EasingCurves::Function EasingCurves::EaseInOutSine = &Easings::ComputeEaseInOutSine;
const EasingCurves::Function EasingCurves::EaseInExpo = &Easings::ComputeEaseInExpo;
const EasingCurves::Function EasingCurves::EaseOutExpo = &Easings::ComputeEaseOutExpo;
const EasingCurves::Function EasingCurves::EaseInOutExpo = &Easings::ComputeEaseInOutExpo;
const EasingCurves::Function EasingCurves::EaseInCirc = &Easings::ComputeEaseInCirc;
const EasingCurves::Function EasingCurves::EaseOutCirc = &Easings::ComputeEaseOutCirc;
const EasingCurves::Function EasingCurves::EaseInOutCirc = &Easings::ComputeEaseInOutCirc;
const EasingCurves::Function EasingCurves::EaseInBounce = &Easings::ComputeEaseInBounce;
const EasingCurves::Function EasingCurves::EaseOutBounce = &Easings::ComputeEaseOutBounce;
const EasingCurves::Function EasingCurves::EaseInOutBounce = &Easings::ComputeEaseInOutBounce;
const EasingCurves::Function EasingCurves::EaseInBack = &Easings::ComputeEaseInBack;
const EasingCurves::Function EasingCurves::EaseOutBack = &Easings::ComputeEaseOutBack;
const EasingCurves::Function EasingCurves::EaseInOutBack = &Easings::ComputeEaseInOutBack;
const EasingCurves::Function EasingCurves::EaseInElastic = &Easings::ComputeEaseInElastic;
const EasingCurves::Function EasingCurves::EaseOutElastic = &Easings::ComputeEaseOutElastic;
const EasingCurves::Function EasingCurves::EaseInOutElastic = &Easings::ComputeEaseInOutElastic;

// Suits a single evaluation, as the code is looked up again on each call; a caller that evaluates
// one curve many times can fetch it once with GetEaseFunc. The value goes to the curve as given,
// with no clamping here.
float EasingCurves::GetEaseValue(List ease, float value) {
    // Neither switch has a default label, so a compiler that checks enum switches can point out a
    // List entry without a case.
    switch (ease) {
        case List::Linear: return Easings::ComputeLinear(value);
        case List::Quadratic: return Easings::ComputeQuadratic(value);
        case List::Clerp: return Easings::ComputeClerp(value);
        case List::Spring: return Easings::ComputeSpring(value);
        case List::EaseInQuad: return Easings::ComputeEaseInQuad(value);
        case List::EaseOutQuad: return Easings::ComputeEaseOutQuad(value);
        case List::EaseInOutQuad: return Easings::ComputeEaseInOutQuad(value);
        case List::EaseInCubic: return Easings::ComputeEaseInCubic(value);
        case List::EaseOutCubic: return Easings::ComputeEaseOutCubic(value);
        case List::EaseInOutCubic: return Easings::ComputeEaseInOutCubic(value);
        case List::EaseInQuart: return Easings::ComputeEaseInQuart(value);
        case List::EaseOutQuart: return Easings::ComputeEaseOutQuart(value);
        case List::EaseInOutQuart: return Easings::ComputeEaseInOutQuart(value);
        case List::EaseInQuint: return Easings::ComputeEaseInQuint(value);
        case List::EaseOutQuint: return Easings::ComputeEaseOutQuint(value);
        case List::EaseInOutQuint: return Easings::ComputeEaseInOutQuint(value);
        case List::EaseInSine: return Easings::ComputeEaseInSine(value);
        case List::EaseOutSine: return Easings::ComputeEaseOutSine(value);
        case List::EaseInOutSine: return Easings::ComputeEaseInOutSine(value);
        case List::EaseInExpo: return Easings::ComputeEaseInExpo(value);
        case List::EaseOutExpo: return Easings::ComputeEaseOutExpo(value);
        case List::EaseInOutExpo: return Easings::ComputeEaseInOutExpo(value);
        case List::EaseInCirc: return Easings::ComputeEaseInCirc(value);
        case List::EaseOutCirc: return Easings::ComputeEaseOutCirc(value);
        case List::EaseInOutCirc: return Easings::ComputeEaseInOutCirc(value);
        case List::EaseInBounce: return Easings::ComputeEaseInBounce(value);
        case List::EaseOutBounce: return Easings::ComputeEaseOutBounce(value);
        case List::EaseInOutBounce: return Easings::ComputeEaseInOutBounce(value);
        case List::EaseInBack: return Easings::ComputeEaseInBack(value);
        case List::EaseOutBack: return Easings::ComputeEaseOutBack(value);
        case List::EaseInOutBack: return Easings::ComputeEaseInOutBack(value);
        case List::EaseInElastic: return Easings::ComputeEaseInElastic(value);
        case List::EaseOutElastic: return Easings::ComputeEaseOutElastic(value);
        case List::EaseInOutElastic: return Easings::ComputeEaseInOutElastic(value);
    }
    // Reached by a number cast to List that has no case, such as 34 or -1. The 0 is also a value a
    // curve may give, so it can't serve as a sign of a bad code.
    return 0.f;
}

// For a listed code, calling the returned function with a value gives the same result as
// GetEaseValue with that code and value. The names after return are the static constants of this
// class, not the enumerators, which need the List:: prefix.
EasingCurves::Function EasingCurves::GetEaseFunc(List ease) {
    switch (ease) {
        case List::Linear: return Linear;
        case List::Quadratic: return Quadratic;
        case List::Clerp: return Clerp;
        case List::Spring: return Spring;
        case List::EaseInQuad: return EaseInQuad;
        case List::EaseOutQuad: return EaseOutQuad;
        case List::EaseInOutQuad: return EaseInOutQuad;
        case List::EaseInCubic: return EaseInCubic;
        case List::EaseOutCubic: return EaseOutCubic;
        case List::EaseInOutCubic: return EaseInOutCubic;
        case List::EaseInQuart: return EaseInQuart;
        case List::EaseOutQuart: return EaseOutQuart;
        case List::EaseInOutQuart: return EaseInOutQuart;
        case List::EaseInQuint: return EaseInQuint;
        case List::EaseOutQuint: return EaseOutQuint;
        case List::EaseInOutQuint: return EaseInOutQuint;
        case List::EaseInSine: return EaseInSine;
        case List::EaseOutSine: return EaseOutSine;
        case List::EaseInOutSine: return EaseInOutSine;
        case List::EaseInExpo: return EaseInExpo;
        case List::EaseOutExpo: return EaseOutExpo;
        case List::EaseInOutExpo: return EaseInOutExpo;
        case List::EaseInCirc: return EaseInCirc;
        case List::EaseOutCirc: return EaseOutCirc;
        case List::EaseInOutCirc: return EaseInOutCirc;
        case List::EaseInBounce: return EaseInBounce;
        case List::EaseOutBounce: return EaseOutBounce;
        case List::EaseInOutBounce: return EaseInOutBounce;
        case List::EaseInBack: return EaseInBack;
        case List::EaseOutBack: return EaseOutBack;
        case List::EaseInOutBack: return EaseInOutBack;
        case List::EaseInElastic: return EaseInElastic;
        case List::EaseOutElastic: return EaseOutElastic;
        case List::EaseInOutElastic: return EaseInOutElastic;
    }
    // Unlike the 0 from GetEaseValue, this can be told apart from a real result, so a caller whose
    // code comes from stored data should test for it before calling the function.
    return nullptr;
}

// Takes an amplitude besides the value, so it doesn't fit the one-argument calls of the other
// curves. It has no List code and no constant, and can't be reached through GetEaseValue or
// GetEaseFunc.
float EasingCurves::ComputePunch(float amplitude, float value) { return Easings::ComputePunch(amplitude, value); }

}  // namespace bm
