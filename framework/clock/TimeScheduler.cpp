/*
 * Owns at most one timer task and the action it stands for. Execute replaces the earlier task, a
 * firing passes the action to the caller's OnTimeUp, and Revoke, also run on destruction, tears
 * the task down.
 */
#include "framework/clock/TimeScheduler.h"

#include <cstdint>
#include <memory>

namespace bm {

TimeScheduler::~TimeScheduler() { Revoke(); }

void TimeScheduler::Execute(Action act, ITimeHandler* caller, int timeoutMs) {
    Revoke();
    _action = std::move(act);
    _caller = caller;
    // Widened before multiplying, as 3,000,000 seconds in milliseconds exceeds an int. The
    // listener asks the sender for its handle because the timer may fire before subscription is
    // set.
    task = std::make_unique<TimeTask>(static_cast<int64_t>(timeoutMs) * 1000,
                                      [this](TimeTask* sender) { RemoveTask(sender, sender->FirstListener()); });
    subscription = task->FirstListener();
}

void TimeScheduler::RemoveTask(TimeTask* sender, eng::EventHandle self) {
    if (_caller) _caller->OnTimeUp(_action);
    sender->RemoveCompleteListener(self);
}

void TimeScheduler::Revoke() {
    if (!task) return;
    task->Revoke();
    task->RemoveCompleteListener(subscription);
    task.reset();
}

bool TimeScheduler::IsPending() const { return task && !task->HasFired(); }

}  // namespace bm
