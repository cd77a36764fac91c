#pragma once
#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

class Component;

// Resumable routines as C++20 coroutines:
//   eng::Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) { co_await eng::WaitForSeconds{0.5f}; ... }
//       co_await Fade();                      // a child routine, run inline; resumes here when it ends
//       co_await SceneManager::LoadSceneAsync("Main");   // a job: resumes when done
//   }
// started with Component::StartRoutine(Blink(3)). Parameters are taken by value (the frame outlives
// the caller's arguments); a routine is a function or member function, not a capturing lambda;
// co_await is a statement or an initialiser (GCC 12).

enum class RoutineStatus { Running, Finished, Stopped, Failed };

// Awaitables. Resume points, for a wait made in frame F:
//   NextFrame               routines phase of frame F+1
//   WaitForSeconds{s}       first routines phase after F where scaled time >= start + s (never at time scale 0)
//   WaitForSecondsRealtime  the same on real (unscaled, uncapped) time
//   WaitUntil{pred}         first routines phase after F where pred() is true
//   WaitForEndOfFrame       end-of-frame phase of F (of F+1 when awaited in that phase)
//   FixedStep               after the next fixed step's FixedUpdate pass
//   a job (isDone())        at once when done, else the routines phase of the frame it is done
//   a RoutineHandle         like a job: when that routine has ended in any way; gives its status
struct NextFrame {};
struct WaitForEndOfFrame {};
struct FixedStep {};
struct WaitForSeconds {
    float seconds = 0.f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.f;
};
// GCC 12 copies a temporary of an aggregate or closure type in a co_await operand bit by bit and
// destroys both copies. WaitUntil therefore has constructors of its own (an aggregate holding a
// predicate too big for std::function's inline buffer was freed twice), and refuses a temporary
// predicate that owns something: name such a lambda first and pass it by name.
//   co_await eng::WaitUntil{[this] { return ready; }};             // fine: owns nothing
//   auto loaded = [op = std::move(op)] { return op->isDone(); };
//   co_await eng::WaitUntil{loaded};                                // fine: copied from a name
struct WaitUntil {
    template <class F>
    static constexpr bool Owns =
        !std::is_lvalue_reference_v<F> && !std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
    template <class F>
    static constexpr bool Callable =
        !std::is_same_v<std::remove_cvref_t<F>, WaitUntil> && std::is_constructible_v<std::function<bool()>, F>;

    WaitUntil() {}
    template <class F>
        requires(Callable<F> && !Owns<F>)
    WaitUntil(F&& pred) : predicate(std::forward<F>(pred)) {}   // NOLINT: implicit, like the braces it replaces
    // A predicate that owns something, given as a temporary: see above.
    template <class F>
        requires(Callable<F> && Owns<F>)
    WaitUntil(F&& pred) = delete;
    WaitUntil(const WaitUntil& other) : predicate(other.predicate) {}
    WaitUntil(WaitUntil&& other) noexcept : predicate(std::move(other.predicate)) {}
    WaitUntil& operator=(const WaitUntil& other) {
        predicate = other.predicate;
        return *this;
    }
    WaitUntil& operator=(WaitUntil&& other) noexcept {
        predicate = std::move(other.predicate);
        return *this;
    }

    std::function<bool()> predicate;
};

namespace detail {
struct RoutineState;
struct RoutinePromise;
}  // namespace detail

// The coroutine type. Owns its frame until started (or awaited by a parent routine).
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle); }

private:
    friend struct detail::RoutinePromise;
    friend class Component;
    explicit Routine(std::coroutine_handle<detail::RoutinePromise> h) : handle(h) {}
    std::coroutine_handle<detail::RoutinePromise> Release() { return std::exchange(handle, {}); }

    std::coroutine_handle<detail::RoutinePromise> handle;
};

// A started routine, as seen from outside. Empty when default-constructed.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsValid() const { return static_cast<bool>(state); }
    RoutineStatus Status() const;   // Stopped when empty
    bool Done() const { return Status() != RoutineStatus::Running; }
    bool operator==(const RoutineHandle& other) const { return state == other.state; }

private:
    friend class Component;
    friend struct detail::RoutinePromise;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state(std::move(s)) {}
    std::shared_ptr<detail::RoutineState> state;
};

namespace detail {

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Until, EndOfFrame, FixedStep, Poll };

struct WaitAwaiter {
    RoutineState* state;
    WaitKind kind;
    double seconds;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// A job or another routine: continues at once when already done.
struct PollAwaiter {
    RoutineState* state;
    std::function<bool()> done;
    bool await_ready();
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct HandleAwaiter {
    RoutineState* state;
    RoutineHandle target;
    bool await_ready();
    void await_suspend(std::coroutine_handle<> h);
    RoutineStatus await_resume() const { return target.Status(); }
};

struct ChildAwaiter {
    RoutineState* state;
    std::coroutine_handle<RoutinePromise> child;   // moved out of the Routine; the state owns it from here
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume() const noexcept {}
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() const noexcept {}
};

template <class T>
concept PollableJob = requires(const T& job) {
    { job.isDone() } -> std::convertible_to<bool>;
};

struct RoutinePromise {
    RoutineState* state = nullptr;   // set when started, or when awaited by a parent

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();

    WaitAwaiter await_transform(NextFrame) { return {state, WaitKind::NextFrame, 0.0, {}}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {state, WaitKind::EndOfFrame, 0.0, {}}; }
    WaitAwaiter await_transform(FixedStep) { return {state, WaitKind::FixedStep, 0.0, {}}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {state, WaitKind::ScaledTime, w.seconds, {}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {state, WaitKind::RealTime, w.seconds, {}}; }
    WaitAwaiter await_transform(WaitUntil w) { return {state, WaitKind::Until, 0.0, std::move(w.predicate)}; }
    ChildAwaiter await_transform(Routine&& child) { return {state, child.Release()}; }
    ChildAwaiter await_transform(Routine& child) { return {state, child.Release()}; }
    HandleAwaiter await_transform(const RoutineHandle& h) { return {state, h}; }
    template <PollableJob T>
    PollAwaiter await_transform(std::shared_ptr<T> job) {
        return {state, [job = std::move(job)] { return !job || job->isDone(); }};
    }
    template <PollableJob T>
    PollAwaiter await_transform(T& job) {   // the job must outlive the wait
        return {state, [j = &job] { return j->isDone(); }};
    }
};

}  // namespace detail
}  // namespace eng
