#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace bm {

// A callback without arguments that has an identity: copies of one Action compare equal, so the
// clock can find the task scheduled for it again. Two Actions made from separate lambdas are
// different even when the lambdas do the same thing; keep the Action you schedule.
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action> &&
                                                std::is_invocable_r_v<void, F&>>>
    Action(F&& fn) {
        auto target = std::make_shared<std::function<void()>>(std::forward<F>(fn));
        if (*target) callback = std::move(target);
    }

    void operator()() const {
        if (callback) (*callback)();
    }
    explicit operator bool() const { return callback != nullptr; }
    bool operator==(const Action& other) const { return callback == other.callback; }

    struct Hash {
        size_t operator()(const Action& a) const { return std::hash<const void*>()(a.callback.get()); }
    };

private:
    std::shared_ptr<const std::function<void()>> callback;
};

}  // namespace bm
