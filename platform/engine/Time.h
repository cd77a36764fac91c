#pragma once
#include <cstdint>

namespace eng {

// Frame time of the current engine. Every frame's delta is capped at MaximumDeltaTime.
class Time {
public:
    static constexpr float MaximumDeltaTime = 1.f / 3.f;
    static constexpr float FixedDeltaTime = 0.02f;

    // Scaled delta of this frame; within FixedUpdate and fixed-step waits, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);   // negative values are taken as 0

    static double TimeSinceStartup();        // scaled game time at the start of this frame
    static double UnscaledTime();            // unscaled game time (capped deltas)
    static double RealtimeSinceStartup();    // every frame's delta uncapped and unscaled
    static int64_t FrameCount();             // frames completed before this one
    // Scaled time since the last single-mode load, or since the active scene last changed.
    static float TimeSinceLevelLoad();
};

}  // namespace eng
