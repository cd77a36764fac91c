/*
 * Implements the suspend and resume steps of routines. A started routine and the children it
 * awaits share one RoutineState, whose stack holds their frames with the innermost last. Waiting
 * awaiters only store a Wait in that state and give control back; child calls and returns pass
 * control directly from frame to frame.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/EngineState.h"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far must go before its handle is overwritten, or it would leak.
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

RoutineStatus RoutineHandle::Status() const { return state ? state->status : RoutineStatus::Stopped; }

namespace detail {

RoutineState::~RoutineState() {
    // Innermost first, because a child may still refer to objects living in its parent's frame.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<>) {
    EngineState* s = CurrentState();
    if (state == nullptr || s == nullptr) return;
    Wait w;
    w.kind = kind;
    w.frame = WaitFrame(*s);
    // Marks a wait made outside a frame, or once the end-of-frame phase has begun, so that an
    // end-of-frame wait can be told to belong to the next frame.
    w.lateInFrame = !s->inFrame || s->phase >= Phase::EndOfFrame;
    w.fixedStep = s->time.fixedSteps;
    if (kind == WaitKind::ScaledTime) w.deadlineUs = s->time.scaledUs + ToMicros(seconds);
    if (kind == WaitKind::RealTime) w.deadlineUs = RealMicros(*s) + ToMicros(seconds);
    w.predicate = std::move(predicate);
    state->wait = std::move(w);
}

bool PollAwaiter::await_ready() {
    // Answering false suspends a routine that was stopped while its own code ran, so it gets no
    // further than this co_await even if the job is done.
    if (state == nullptr || state->status != RoutineStatus::Running) return false;
    return done();
}

void PollAwaiter::await_suspend(std::coroutine_handle<>) {
    if (state == nullptr) return;
    Wait w;
    w.kind = WaitKind::Poll;
    w.predicate = std::move(done);
    state->wait = std::move(w);
}

bool HandleAwaiter::await_ready() {
    if (state == nullptr || state->status != RoutineStatus::Running) return false;
    return target.Done();
}

void HandleAwaiter::await_suspend(std::coroutine_handle<>) {
    if (state == nullptr) return;
    Wait w;
    w.kind = WaitKind::Poll;
    // Captures a copy of the handle, which keeps the target's state alive for as long as the wait
    // needs it.
    w.predicate = [t = target] { return t.Done(); };
    state->wait = std::move(w);
}

std::coroutine_handle<> ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise>) {
    if (state == nullptr || state->status != RoutineStatus::Running) {
        // The child's frame was already released from its Routine and is not on the stack yet, so
        // nothing else would free it.
        child.destroy();
        child = {};
        return std::noop_coroutine();
    }
    // Must be set before the child runs: its own co_awaits take the state from its promise.
    child.promise().state = state;
    state->stack.push_back(child);
    return child;
}

std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutineState* st = h.promise().state;
    if (st == nullptr) return std::noop_coroutine();
    // With stack [A, B], B's end pops and destroys B, then resumes A. When A ends it is alone, so
    // its frame stays for ~RoutineState to destroy.
    if (st->stack.size() > 1 && st->stack.back() == h) {
        if (st->status != RoutineStatus::Running) return std::noop_coroutine();   // released by the driver
        st->stack.pop_back();
        h.destroy();
        return st->stack.back();   // the parent goes on after its co_await
    }
    // Failed or Stopped, set earlier, is left as it is.
    if (st->status == RoutineStatus::Running) st->status = RoutineStatus::Finished;
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string type = "routine";
    std::string context;
    if (state != nullptr && state->owner != nullptr) {
        type = Lifecycle::TypeName(*state->owner);
        if (state->owner->gameObject() != nullptr) context = state->owner->gameObject()->name;
    }
    Log::Exception("Routine of " + type + " failed: " + what, context);
    // Final suspension comes next and sees that the status is no longer Running, so a failing
    // child does not resume its parent: the whole routine ends as Failed.
    if (state != nullptr) state->status = RoutineStatus::Failed;
}

}  // namespace detail
}  // namespace eng
