#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace eng {

// A callback's place in an event that ends itself: destroying (or resetting) the subscription
// removes the callback, so an object that holds one is never called after its end. Move-only.
// It holds the event weakly: an event that goes first leaves it with nothing to remove.
// Main thread, like the events it comes from.
class [[nodiscard]] Subscription {
public:
    // How an event removes the entry `id` from the list it keeps in `owner`.
    using Remover = void (*)(void* owner, uint64_t id);

    Subscription() = default;
    Subscription(std::weak_ptr<void> owner, Remover remove, uint64_t id)
        : owner(std::move(owner)), remove(remove), id(id) {}
    Subscription(Subscription&& other) noexcept
        : owner(std::move(other.owner)), remove(std::exchange(other.remove, nullptr)), id(other.id) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            owner = std::move(other.owner);
            remove = std::exchange(other.remove, nullptr);
            id = other.id;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the callback now; nothing when it is gone already.
    void Reset() {
        if (remove != nullptr)
            if (const std::shared_ptr<void> list = owner.lock()) remove(list.get(), id);
        owner.reset();
        remove = nullptr;
    }
private:
    std::weak_ptr<void> owner;
    Remover remove = nullptr;
    uint64_t id = 0;
};

}  // namespace eng
