#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using EventHandle = uint64_t;

// Multicast callbacks. Invoke runs over a snapshot of the list, so a callback may add or remove
// itself or others; a callback removed during an invoke is not called afterwards in that invoke,
// and one added during it is first called by the next invoke.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copy gets entries of its own, so removing from one copy never silences the other.
    Event(const Event& other) : entries(CloneEntries(other.entries)), lastHandle(other.lastHandle) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            Clear();
            entries = CloneEntries(other.entries);
            lastHandle = other.lastHandle;
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventHandle Add(Callback cb) {
        const EventHandle h = ++lastHandle;
        entries.push_back(std::make_shared<Entry>(Entry{h, std::move(cb), true}));
        return h;
    }
    // Removes the entry with this handle; false when it is not (or no longer) registered.
    bool Remove(EventHandle h) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->handle == h) {
                (*it)->live = false;
                entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : entries) e->live = false;
        entries.clear();
    }
    void Invoke(Args... args) const {
        const auto snapshot = entries;
        for (const auto& e : snapshot)
            if (e->live) e->callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    struct Entry {
        EventHandle handle;
        Callback callback;
        bool live;
    };
    static std::vector<std::shared_ptr<Entry>> CloneEntries(const std::vector<std::shared_ptr<Entry>>& from) {
        std::vector<std::shared_ptr<Entry>> copy;
        copy.reserve(from.size());
        for (const auto& e : from) copy.push_back(std::make_shared<Entry>(*e));
        return copy;
    }

    std::vector<std::shared_ptr<Entry>> entries;
    EventHandle lastHandle = 0;
};

}  // namespace eng
