#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace bm {

// A callback without arguments that knows what it calls: two callbacks are the same when they call
// the same operation on the same object, which is how the timers manager tells its timers apart.
class TimerCallback {
public:
    TimerCallback() = default;

    // obj->fn(); the same object and member function make the same callback.
    template <class T>
    static TimerCallback Method(T* obj, void (T::*fn)()) {
        TimerCallback cb;
        if (obj == nullptr || fn == nullptr) return cb;
        cb.target = obj;
        cb.operation.assign(sizeof(fn), '\0');
        std::memcpy(cb.operation.data(), &fn, sizeof(fn));
        cb.call = std::make_shared<std::function<void()>>([obj, fn] { (obj->*fn)(); });
        return cb;
    }
    // A callable named by its target and an operation name of the caller's choosing.
    static TimerCallback Named(const void* target, std::string operation, std::function<void()> fn) {
        TimerCallback cb;
        if (!fn) return cb;
        cb.target = target;
        cb.operation = "named:" + std::move(operation);
        cb.call = std::make_shared<std::function<void()>>(std::move(fn));
        return cb;
    }

    explicit operator bool() const { return call != nullptr; }
    void operator()() const {
        if (call) (*call)();
    }
    bool operator==(const TimerCallback& other) const {
        return call != nullptr && other.call != nullptr && target == other.target && operation == other.operation;
    }

private:
    const void* target = nullptr;
    std::string operation;
    std::shared_ptr<std::function<void()>> call;
};

}  // namespace bm
