#pragma once
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace bm {

// Raises its event after `duration` seconds of scaled game time, once or over and over.
class TimerTriggerEvent : public eng::Component {
public:
    // Starts the wait from zero, stopping a wait in progress.
    void Play();
    // Ends a wait in progress without raising.
    void Stop();

    eng::Event<> onTimerDone;
    float duration = 0.f;
    bool loop = false;
    bool playOnStart = false;

protected:
    void Start() override;

private:
    eng::Routine TimerRoutine();

    eng::RoutineHandle routine;
};

}  // namespace bm
