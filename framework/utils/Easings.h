/*
 * Declares the easing curves and the flag numbers that select them. A caller passes a Mode and a
 * Type, or an All value that already joins the two, to GetValue, which finds the matching function
 * in Functions and calls it with the time. Everything is static, so no Easings object is needed.
 * The numbers in the three nested enumerations depend on each other and must be changed together.
 */
#pragma once
#include <cstdint>
#include <map>

namespace bm {

// Enumerations kept for data written against them; nothing reads them.
enum class EaseMode : int32_t { In = 0, Out = 1, InOut = 2 };
// These are running numbers, not flags, so they cannot be cast to Easings::Type: Quad is 4 here
// and 16384 there.
enum class EaseType : int32_t {
    Linear = 0, Clerp = 1, Spring = 2, Punch = 3, Quad = 4, Cubic = 5, Quart = 6,
    Quint = 7, Sine = 8, Expo = 9, Circ = 10, Bounce = 11, Back = 12, Elastic = 13
};

// Easing functions looked up by a combined mode and type flag value.
class Easings {
public:
    // Each single mode is one bit, below the lowest type bit of 1024. Everything is the sum 2 + 4
    // + 8 + 16 and selects no curve by itself.
    enum class Mode : int32_t { Nothing = 0, Basic = 2, In = 4, Out = 8, InOut = 16, Everything = 30 };

    // Each single type is one bit, so that it can be joined with a mode; 4096 belongs to no type.
    enum class Type : int32_t {
        Nothing = 0,
        Linear = 1024,
        Quadratic = 2048,
        Spring = 8192,
        Quad = 16384,
        Cubic = 32768,
        Quart = 65536,
        Quint = 131072,
        Sine = 262144,
        Expo = 524288,
        Circ = 1048576,
        Bounce = 2097152,
        Back = 4194304,
        Elastic = 8388608,
        // The sum of all the single types above; a new type bit has to be added here as well.
        Everything = 16772096
    };

    // One mode plus one type.
    enum class All : int32_t {
        // Linear, Quadratic and Spring exist only with Mode::Basic: 2 + 1024 = 1026. In with
        // Linear gives 1028, which is no member.
        Linear = 1026,
        Quadratic = 2050,
        Spring = 8194,
        // From here on each of the ten families has the In, Out and InOut modes, adding 4, 8 and
        // 16 to the type. Basic with Quad, 16386, is no member.
        EaseInQuad = 16388,
        EaseOutQuad = 16392,
        EaseInOutQuad = 16400,
        EaseInCubic = 32772,
        EaseOutCubic = 32776,
        EaseInOutCubic = 32784,
        EaseInQuart = 65540,
        EaseOutQuart = 65544,
        EaseInOutQuart = 65552,
        EaseInQuint = 131076,
        EaseOutQuint = 131080,
        EaseInOutQuint = 131088,
        EaseInSine = 262148,
        EaseOutSine = 262152,
        EaseInOutSine = 262160,
        EaseInExpo = 524292,
        EaseOutExpo = 524296,
        EaseInOutExpo = 524304,
        EaseInCirc = 1048580,
        EaseOutCirc = 1048584,
        EaseInOutCirc = 1048592,
        EaseInBounce = 2097156,
        EaseOutBounce = 2097160,
        EaseInOutBounce = 2097168,
        EaseInBack = 4194308,
        EaseOutBack = 4194312,
        EaseInOutBack = 4194320,
        EaseInElastic = 8388612,
        EaseOutElastic = 8388616,
        EaseInOutElastic = 8388624
    };

    using Function = float (*)(float);

    // All 33 members of All.
    static const std::map<All, Function> Functions;

    // -1 when mode and type do not combine into a member of All.
    static float GetValue(Mode mode, Type type, float time);
    // -1 for a value that is not a member of All.
    static float GetValue(All ease, float time);

    // Only ComputeLinear and ComputeSpring clamp their input to 0..1; the others use it as given,
    // so callers should keep it in that range.
    static float ComputeLinear(float value);
    static float ComputeQuadratic(float value);
    static float ComputeClerp(float value);
    static float ComputeSpring(float value);
    static float ComputeEaseInQuad(float value);
    static float ComputeEaseOutQuad(float value);
    static float ComputeEaseInOutQuad(float value);
    static float ComputeEaseInCubic(float value);
    static float ComputeEaseOutCubic(float value);
    static float ComputeEaseInOutCubic(float value);
    static float ComputeEaseInQuart(float value);
    static float ComputeEaseOutQuart(float value);
    static float ComputeEaseInOutQuart(float value);
    static float ComputeEaseInQuint(float value);
    static float ComputeEaseOutQuint(float value);
    static float ComputeEaseInOutQuint(float value);
    static float ComputeEaseInSine(float value);
    static float ComputeEaseOutSine(float value);
    static float ComputeEaseInOutSine(float value);
    static float ComputeEaseInExpo(float value);
    static float ComputeEaseOutExpo(float value);
    static float ComputeEaseInOutExpo(float value);
    static float ComputeEaseInCirc(float value);
    static float ComputeEaseOutCirc(float value);
    static float ComputeEaseInOutCirc(float value);
    static float ComputeEaseInBounce(float value);
    static float ComputeEaseOutBounce(float value);
    static float ComputeEaseInOutBounce(float value);
    static float ComputeEaseInBack(float value);
    static float ComputeEaseOutBack(float value);
    static float ComputeEaseInOutBack(float value);
    static float ComputeEaseInElastic(float value);
    static float ComputeEaseOutElastic(float value);
    static float ComputeEaseInOutElastic(float value);
    // Takes two arguments, so it does not fit the Function type and cannot be an entry of
    // Functions.
    static float ComputePunch(float amplitude, float value);
};

}  // namespace bm
