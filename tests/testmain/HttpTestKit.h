#pragma once
#include <chrono>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/HttpJob.h"

namespace eng::test {

// Steps the engine until `done` holds, waiting for the network (the web requests' transfers, the
// backend client's answers) between frames instead of spinning;
// false when `most` of real time passed first. The network is real, so only its outcome is checked,
// never how long it took.
inline bool StepUntilAnswered(Engine& engine, const std::function<bool()>& done,
                              std::chrono::milliseconds most = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + most;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.Step();
        // Frames go on only as fast as answers can come, so game time does not race ahead.
        if (HttpJob::Running() > 0) HttpJob::WaitForTraffic(std::chrono::milliseconds(5));
        else CloudBackend::WaitForAnswer(std::chrono::milliseconds(5));
    }
    return true;
}

// Polls a job outside any engine until it finishes; false when `most` passed first.
inline bool WaitForJob(const HttpJob& job, std::chrono::milliseconds most = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + most;
    while (!job.isDone()) {
        if (std::chrono::steady_clock::now() > end) return false;
        HttpJob::WaitForTraffic(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace eng::test
