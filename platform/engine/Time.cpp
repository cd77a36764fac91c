/*
 * Answers questions about game time from the current engine's state, and holds the clocks that
 * give a frame its length. The Time methods look the engine up on each call and fall back to a
 * neutral value without one: 0, or 1 for the time scale. SetTimeScale is the only one of them that
 * writes to that state.
 */
#include "platform/engine/Time.h"

#include <cmath>
#include <thread>

#include "platform/engine/Clock.h"
#include "platform/engine/EngineState.h"

namespace eng {

namespace detail {

// With frameCount at 10 this is 10 inside a frame and 9 between frames.
int64_t WaitFrame(const EngineState& s) {
    // Between frames a wait counts from the frame just ended.
    return s.inFrame ? s.time.frameCount : s.time.frameCount - 1;
}

}  // namespace detail

// Zero, negative and NaN steps all fail the comparison and become 1/30 s.
SteppedClock::SteppedClock(double stepSeconds) : step(stepSeconds > 0 ? stepSeconds : 1.0 / 30) {}

RealClock::RealClock(double minFrameSeconds) : last(std::chrono::steady_clock::now()), minFrame(minFrameSeconds) {}

// Sleeps out the rest of a frame that was too short. With a minimum of 0.010 s and 0.004 s gone,
// it waits about 0.006 s more.
double RealClock::NextDelta() {
    using namespace std::chrono;
    auto now = steady_clock::now();
    const auto minDuration = duration_cast<steady_clock::duration>(duration<double>(minFrame));
    if (now - last < minDuration) {
        std::this_thread::sleep_until(last + minDuration);
        // Read again after the sleep, so oversleeping counts in the delta.
        now = steady_clock::now();
    }
    const double dt = duration<double>(now - last).count();
    // The same reading ends this frame and starts the next, so no time is lost between deltas.
    last = now;
    return dt;
}

float Time::DeltaTime() {
    const detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) return 0.f;
    // The fixed step is returned as it is, without applying the time scale.
    if (s->time.inFixedStep) return FixedDeltaTime;
    return static_cast<float>(s->time.scaledDelta);
}

float Time::UnscaledDeltaTime() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? static_cast<float>(s->time.unscaledDelta) : 0.f;
}

float Time::TimeScale() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? s->time.timeScale : 1.f;
}

void Time::SetTimeScale(float scale) {
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) return;
    // NaN and infinity become 0 too, which keeps them out of the scaled times.
    s->time.timeScale = std::isfinite(scale) && scale > 0.f ? scale : 0.f;
}

double Time::TimeSinceStartup() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? s->time.scaledTime : 0.0;
}

double Time::UnscaledTime() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? s->time.unscaledTime : 0.0;
}

double Time::RealtimeSinceStartup() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? s->time.realTime : 0.0;
}

int64_t Time::FrameCount() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? s->time.frameCount : 0;
}

float Time::TimeSinceLevelLoad() {
    const detail::EngineState* s = detail::CurrentState();
    // Subtracted as doubles and only then narrowed: at 100000 s a float moves in steps of about
    // 0.008 s.
    return s != nullptr ? static_cast<float>(s->time.scaledTime - s->time.levelLoadTime) : 0.f;
}

}  // namespace eng
