#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/core/Event.h"
#include "platform/core/WorkerTimer.h"

namespace bm {

// A one-shot timer task: when its timer fires (on the timer's worker thread) it raises
// taskComplete with itself as sender. The listeners are guarded, because the main thread may revoke
// the task while the worker is firing it.
class TimeTask {
public:
    using CompleteListener = std::function<void(TimeTask* sender)>;

    // Starts the timer at once. The first listener is given here so that it is in place before the
    // timer can fire.
    TimeTask(int64_t timeoutMs, CompleteListener onComplete = nullptr);
    ~TimeTask();
    TimeTask(const TimeTask&) = delete;
    TimeTask& operator=(const TimeTask&) = delete;

    // The handle of the listener given to the constructor (0 when none was given).
    eng::EventHandle FirstListener() const { return firstListener; }
    eng::EventHandle AddCompleteListener(CompleteListener listener);
    void RemoveCompleteListener(eng::EventHandle handle);

    void Revoke();            // stops the timer when it is running
    bool HasFired() const { return fired.load(); }
    bool IsRunning() const;   // started, not yet fired, not revoked

private:
    void TimerElapsed();   // on the worker thread

    mutable std::recursive_mutex lock;
    eng::Event<TimeTask*> taskComplete;
    std::unique_ptr<eng::WorkerTimer> timer;
    eng::EventHandle firstListener = 0;
    std::atomic<bool> fired{false};
};

}  // namespace bm
