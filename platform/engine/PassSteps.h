#pragma once
// How a behaviour pass calls its components. Each entry of a pass list carries a step made for the
// component's class where the class is added (GameObject::AddComponent), so the step knows the
// class: where the engine can name the class's own method (declared public), its body is compiled
// into the step instead of a call; otherwise the step makes the virtual call. A step ends by
// going on to the next entry's step in tail position, which the optimiser makes a jump: a run of
// components costs one call, not one call and return each. Chains are cut short by the caller, so
// a build that makes no tail jumps stacks a bounded number of frames. Reached through GameObject.h.
#include <cstdint>
#include <exception>

#include "platform/engine/Component.h"

namespace eng::detail {

// The behaviour passes of a frame, each with its own list of components to call.
enum class Pass : uint8_t { Fixed, Update, Late };
inline constexpr int kPassCount = 3;

struct PassCall;
// Calls the component of `it` if it is enabled when reached, then the rest up to `end`.
using PassStep = void (*)(const PassCall* it, const PassCall* end);

// One entry of a pass list: the component and its class's step for the pass.
struct PassCall {
    Component* component;
    PassStep step;
};

// What a step needs of Component's private side.
struct StepAccess {
    static bool Enabled(const Component& c) { return c.enabledState; }
    template <Pass P>
    static void Virtual(Component& c) {
        if constexpr (P == Pass::Fixed) c.FixedUpdate();
        else if constexpr (P == Pass::Update) c.Update();
        else c.LateUpdate();
    }
    // Logs the throw with the component's class and object, as every lifecycle call does.
    static void Failed(const Component& c, Pass pass, const char* message);
};

// The class's own method, named, where it is visible to the engine.
template <class T, Pass P>
concept NamesPassMethod = (P == Pass::Fixed && requires(T* t) { t->T::FixedUpdate(); }) ||
                          (P == Pass::Update && requires(T* t) { t->T::Update(); }) ||
                          (P == Pass::Late && requires(T* t) { t->T::LateUpdate(); });

// `c` is exactly a T: steps are kept by the class id of the component's run-time class.
template <class T, Pass P>
inline void CallPassMethod(Component* c) {
    if constexpr (!NamesPassMethod<T, P>) StepAccess::Virtual<P>(*c);
    else if constexpr (P == Pass::Fixed) static_cast<T*>(c)->T::FixedUpdate();
    else if constexpr (P == Pass::Update) static_cast<T*>(c)->T::Update();
    else static_cast<T*>(c)->T::LateUpdate();
}

template <class T, Pass P>
void RunStep(const PassCall* it, const PassCall* const end) {
    Component* const c = it->component;
    if (StepAccess::Enabled(*c)) [[likely]] {
        try {
            CallPassMethod<T, P>(c);
        } catch (const std::exception& e) {
            StepAccess::Failed(*c, P, e.what());
        } catch (...) {
            StepAccess::Failed(*c, P, "unknown exception");
        }
    }
    if (++it == end) return;
    it->step(it, end);
}

// A class's steps, one per pass. Classes added without their type known use the virtual ones.
struct PassSteps {
    PassStep steps[kPassCount];
};

template <class T>
inline constexpr PassSteps kPassStepsOf = {
    {&RunStep<T, Pass::Fixed>, &RunStep<T, Pass::Update>, &RunStep<T, Pass::Late>}};

inline constexpr PassSteps kVirtualPassSteps = kPassStepsOf<Component>;

}  // namespace eng::detail
