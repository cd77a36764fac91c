#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Subscription.h"

namespace eng {

using EventHandle = uint64_t;

// Multicast callbacks. Invoke runs over a snapshot of the list, so a callback may add or remove
// itself or others; a callback removed during an invoke is not called afterwards in that invoke,
// and one added during it is first called by the next invoke.
// Add hands out a handle to Remove by hand; Subscribe hands out a Subscription that removes the
// callback when it goes (also from inside an invoke), and is harmless once the event is gone.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copy gets entries of its own, so removing from one copy never silences the other; the
    // subscriptions stay with the original.
    Event(const Event& other) : list(other.list ? std::make_shared<List>(other.list->Clone()) : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            Clear();
            // A list of its own: the old subscriptions must not reach the copied entries.
            list = other.list ? std::make_shared<List>(other.list->Clone()) : nullptr;
        }
        return *this;
    }
    // The subscriptions follow the entries to the new event.
    Event(Event&& other) noexcept : list(std::move(other.list)) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            list = std::move(other.list);
        }
        return *this;
    }

    EventHandle Add(Callback cb) { return Own().Add(std::move(cb)); }
    // Add, ended by the subscription's end.
    Subscription Subscribe(Callback cb) {
        const EventHandle h = Add(std::move(cb));
        return Subscription(list, &RemoveFrom, h);
    }
    // Removes the entry with this handle; false when it is not (or no longer) registered.
    bool Remove(EventHandle h) { return list && list->Remove(h); }
    void Clear() {
        if (!list) return;
        for (auto& e : list->entries) e->live = false;
        list->entries.clear();
    }
    void Invoke(Args... args) const {
        if (!list) return;
        const auto snapshot = list->entries;
        for (const auto& e : snapshot)
            if (e->live) e->callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return list ? list->entries.size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        EventHandle handle;
        Callback callback;
        bool live;
    };
    // Shared with the subscriptions, which hold it weakly.
    struct List {
        std::vector<std::shared_ptr<Entry>> entries;
        EventHandle lastHandle = 0;

        EventHandle Add(Callback cb) {
            const EventHandle h = ++lastHandle;
            entries.push_back(std::make_shared<Entry>(Entry{h, std::move(cb), true}));
            return h;
        }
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
        List Clone() const {
            List copy;
            copy.entries.reserve(entries.size());
            for (const auto& e : entries) copy.entries.push_back(std::make_shared<Entry>(*e));
            copy.lastHandle = lastHandle;
            return copy;
        }
    };

    static void RemoveFrom(void* owner, uint64_t id) { static_cast<List*>(owner)->Remove(id); }
    List& Own() {
        if (!list) list = std::make_shared<List>();
        return *list;
    }

    std::shared_ptr<List> list;   // made at the first Add
};

}  // namespace eng
