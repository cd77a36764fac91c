#pragma once
#include <memory>

#include "framework/clock/Action.h"
#include "framework/clock/ITimeHandler.h"
#include "framework/clock/TimeTask.h"

namespace bm {

// Remembers one scheduled action: when its task fires, the action is handed to the caller.
class TimeScheduler {
public:
    TimeScheduler() = default;
    ~TimeScheduler();
    TimeScheduler(const TimeScheduler&) = delete;
    TimeScheduler& operator=(const TimeScheduler&) = delete;

    // `timeoutMs` counts whole seconds, despite its name: the task waits timeoutMs x 1000 ms.
    void Execute(Action act, ITimeHandler* caller, int timeoutMs);
    // Stops the task's timer, stops listening to it and forgets it.
    void Revoke();
    // Not yet fired and not revoked.
    bool IsPending() const;

private:
    void RemoveTask(TimeTask* sender, eng::EventHandle self);   // on the timer's worker thread

    Action _action;
    ITimeHandler* _caller = nullptr;
    std::unique_ptr<TimeTask> task;
    eng::EventHandle subscription = 0;
};

}  // namespace bm
