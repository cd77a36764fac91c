/*
 * Ties a component to its game object and manages the coroutines it starts. The owner is picked up
 * during construction, and changes of the enabled flag are passed on to Lifecycle. The state of a
 * started routine is shared by this component's list, the engine's list and the caller's handle.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"

namespace eng {

// Two cache lines, with room at the end for a derived class's first fields (see the flags).
static_assert(sizeof(Component) <= 128);

namespace detail {
GameObject* ConstructingOwner();
}

Component::Component() : owner(detail::ConstructingOwner()) {
    if (owner == nullptr) Log::Error("A component must be made with GameObject::AddComponent");
    else name = owner->name;
}

Component::~Component() {
    // Handles and the engine's list may still hold these states, so they are stopped and not just
    // dropped.
    for (auto& r : routines) detail::Lifecycle::StopState(*r);
}

Transform& Component::transform() const { return owner->transform(); }

// This body and the two below each set their own pass's bit. An override does not come through
// here, so its bit stays clear.
void Component::FixedUpdate() { emptyPasses |= 1u << static_cast<int>(detail::Pass::Fixed); }
void Component::Update() { emptyPasses |= 1u << static_cast<int>(detail::Pass::Update); }
void Component::LateUpdate() { emptyPasses |= 1u << static_cast<int>(detail::Pass::Late); }

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    if (owner != nullptr) detail::Lifecycle::Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto state = std::make_shared<detail::RoutineState>();
    if (!routine.IsValid()) {
        state->status = RoutineStatus::Stopped;
        return RoutineHandle(state);
    }
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr || owner == nullptr || destroying || !detail::Lifecycle::Alive(*owner)) {
        Log::Error("Routine not started: game object '" + (owner ? owner->name : std::string("?")) +
                       "' is inactive",
                   owner ? owner->name : std::string());
        state->status = RoutineStatus::Stopped;
        return RoutineHandle(state);   // `routine` destroys the frame unrun
    }
    state->owner = this;
    auto h = routine.Release();
    h.promise().state = state.get();
    state->stack.push_back(h);
    // Ended routines are dropped here, when a new one starts, so the list does not grow with each
    // routine ever run.
    std::erase_if(routines, [](const auto& r) { return r->status != RoutineStatus::Running; });
    routines.push_back(state);
    s->routines.push_back(state);
    // Resume runs the routine's first part at once, so the state must already be in both lists:
    // that code may stop this component's routines or start others. Only the local `state` is used
    // afterwards.
    detail::Lifecycle::Resume(*s, state);
    return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (!handle.state) return;
    if (handle.state->owner != this) {
        // A handle from a refused start is already Stopped, so passing it here brings no warning.
        if (handle.state->status == RoutineStatus::Running)
            Log::Warning("StopRoutine: the routine was started by another component", owner ? owner->name : std::string());
        return;
    }
    detail::Lifecycle::StopState(*handle.state);
}

void Component::StopAllRoutines() { detail::Lifecycle::StopRoutinesOf(*this); }

}  // namespace eng
