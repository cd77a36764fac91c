#pragma once
#include <vector>

namespace bm {

class State;
class StateMachine;

// Holds an in-room activity still while a level-up shows: the state it was in is put aside for
// the popup state, changes asked for meanwhile wait, and when the level-up ends the state comes
// back without entering it again (its routine is still running) and the waiting changes follow in
// order. So a meal or a watering interrupted by the level-up it paid for neither loses nor repeats
// its steps.
class LevelUpPause {
public:
    bool Showing() const { return showing; }
    // The state the activity is in, or will be in once the waiting changes are made.
    State* Effective(const StateMachine& machine) const;

    void Start(StateMachine& machine, State& popup);
    void End(StateMachine& machine);
    // Now, or after the level-up.
    void ChangeTo(StateMachine& machine, State& state);
    // Forgets the level-up (the scene closes).
    void Reset();

private:
    bool showing = false;
    State* interrupted = nullptr;
    std::vector<State*> waiting;
};

}  // namespace bm
