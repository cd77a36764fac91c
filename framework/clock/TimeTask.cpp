#include "framework/clock/TimeTask.h"

#include <chrono>
#include <utility>

namespace bm {

TimeTask::TimeTask(int64_t timeoutMs, CompleteListener onComplete) {
    if (onComplete) firstListener = taskComplete.Add(std::move(onComplete));
    timer = std::make_unique<eng::WorkerTimer>(std::chrono::milliseconds(timeoutMs), [this] { TimerElapsed(); });
    timer->Start();
}

TimeTask::~TimeTask() {
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        taskComplete.Clear();
    }
    // Waits for a firing that is under way; it finds no listener left.
    timer.reset();
}

eng::EventHandle TimeTask::AddCompleteListener(CompleteListener listener) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return taskComplete.Add(std::move(listener));
}

void TimeTask::RemoveCompleteListener(eng::EventHandle handle) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    taskComplete.Remove(handle);
}

void TimeTask::Revoke() {
    if (timer) timer->Stop();
}

bool TimeTask::IsRunning() const { return timer && timer->Enabled(); }

void TimeTask::TimerElapsed() {
    // The timer is one-shot and has expired; the worker leaves it alone, since the main thread may
    // be dropping it.
    fired.store(true);
    // Listeners run under the lock: a revoke on the main thread waits until they are done, and a
    // listener may remove itself (the lock is recursive).
    std::lock_guard<std::recursive_mutex> guard(lock);
    taskComplete.Invoke(this);
}

}  // namespace bm
