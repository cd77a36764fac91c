#include "framework/events/TimerTriggerEvent.h"

namespace bm {

void TimerTriggerEvent::Play() {
    Stop();
    routine = StartRoutine(TimerRoutine());
}

void TimerTriggerEvent::Stop() {
    if (routine.IsValid() && !routine.Done()) StopRoutine(routine);
    routine = {};
}

void TimerTriggerEvent::Start() {
    if (playOnStart) Play();
}

eng::Routine TimerTriggerEvent::TimerRoutine() {
    do {
        co_await eng::WaitForSeconds{duration};
        onTimerDone.Invoke();
        // Read after the raise, so that a response can end the loop.
    } while (loop);
}

}  // namespace bm
