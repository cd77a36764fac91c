/*
 * Swaps the popup state in at Start and queues requested changes until End puts the interrupted
 * state back and replays them.
 */
#include "activities/inroom/LevelUpPause.h"

#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"

namespace bm {

// With watering interrupted and idle queued, this gives idle, although the machine itself still
// stands in the popup state.
State* LevelUpPause::Effective(const StateMachine& machine) const {
    if (!showing) return machine.CurrentState();
    return waiting.empty() ? interrupted : waiting.back();
}

void LevelUpPause::Start(StateMachine& machine, State& popup) {
    if (showing) return;
    showing = true;
    interrupted = machine.CurrentState();
    waiting.clear();
    machine.ChangeState(popup);
}

void LevelUpPause::End(StateMachine& machine) {
    if (!showing) return;
    showing = false;
    if (interrupted == nullptr) return;
    // Current again without its entry.
    machine = StateMachine(*interrupted);
    interrupted = nullptr;
    // Moved to a local list first: entering a state may start another level-up, and Start clears
    // the member while this loop is still running.
    const std::vector<State*> changes = std::move(waiting);
    waiting.clear();
    for (State* state : changes) machine.ChangeState(*state);
}

void LevelUpPause::ChangeTo(StateMachine& machine, State& state) {
    if (showing) waiting.push_back(&state);
    else machine.ChangeState(state);
}

void LevelUpPause::Reset() {
    showing = false;
    interrupted = nullptr;
    waiting.clear();
}

}  // namespace bm
