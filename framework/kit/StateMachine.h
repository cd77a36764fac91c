#pragma once

namespace bm {

class State;

// Current and previous state of one owner. The owner builds and keeps its states; the machine
// only points at them.
class StateMachine {
public:
    StateMachine() = default;
    // The state is current (and previous) without having been entered.
    explicit StateMachine(State& state);

    State* CurrentState() const { return currentState; }
    State* PreviousState() const { return previousState; }

    // Exits the current state, then enters `state`; changing to the current state re-enters it.
    void ChangeState(State& state);

    // Forwarders for owners that want them; they do nothing before the first state is set.
    void InputAndLogicUpdate();
    void PhysicsUpdate();
    void LateUpdate();

private:
    State* currentState = nullptr;
    State* previousState = nullptr;
};

}  // namespace bm
