#pragma once
#include <chrono>

namespace eng {

// The source of each frame's delta time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double NextDelta() = 0;   // seconds since the previous frame
};

// A fixed step per frame: frames run as fast as the machine allows, time is exact.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(double stepSeconds);
    double NextDelta() override { return step; }

private:
    double step;
};

// The steady clock. A frame shorter than `minFrameSeconds` is padded by sleeping.
class RealClock final : public Clock {
public:
    explicit RealClock(double minFrameSeconds = 0.0);
    double NextDelta() override;

private:
    std::chrono::steady_clock::time_point last;
    double minFrame;
};

}  // namespace eng
