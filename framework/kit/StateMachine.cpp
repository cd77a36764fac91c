#include "framework/kit/StateMachine.h"

#include "framework/kit/State.h"

namespace bm {

StateMachine::StateMachine(State& state) : currentState(&state), previousState(&state) {}

void StateMachine::ChangeState(State& state) {
    if (currentState != nullptr) currentState->Exit();
    // Read again after Exit: a change made from inside Exit is what the machine remembers.
    previousState = currentState;
    currentState = &state;
    state.Enter();
}

void StateMachine::InputAndLogicUpdate() {
    if (currentState == nullptr) return;
    currentState->HandleInput();
    // HandleInput may have changed the state; the logic step goes to the one now current.
    if (currentState != nullptr) currentState->LogicUpdate();
}

void StateMachine::PhysicsUpdate() {
    if (currentState != nullptr) currentState->PhysicsUpdate();
}

void StateMachine::LateUpdate() {
    if (currentState != nullptr) currentState->LateUpdate();
}

}  // namespace bm
