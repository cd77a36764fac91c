#pragma once

namespace bm {

// Base of every behaviour state. Owners forward their frame moments to the current state;
// every operation does nothing unless a state overrides it.
class State {
public:
    virtual ~State();

    virtual void Enter();
    virtual void Exit();
    virtual void HandleInput();
    virtual void LogicUpdate();
    virtual void PhysicsUpdate();
    virtual void LateUpdate();

protected:
    // Building a state does not enter it.
    State() = default;
    State(const State&) = default;
    State& operator=(const State&) = default;
};

}  // namespace bm
