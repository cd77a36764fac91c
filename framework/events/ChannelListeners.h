#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/engine/Ref.h"

namespace bm {

// The registrations of an event channel, in order of registration, with the send walk: listener
// components, and callbacks held by a subscription (which ends the registration when it goes).
// A send visits them from the last registered to the first, without copying the list.
// Removals during a send move its position along, so every registration that is still there is
// called exactly once and none twice, whoever removes whom; registrations added during a send
// wait for the next one.
template <class Listener, class... Args>
class ChannelListeners {
public:
    using Callback = std::function<void(Args...)>;

    ChannelListeners() = default;
    ChannelListeners(const ChannelListeners&) = delete;
    ChannelListeners& operator=(const ChannelListeners&) = delete;

    // No duplicate test: a listener registered twice is called twice.
    void Register(Listener* listener) { core->entries.push_back(Entry{listener, nullptr, 0}); }

    // Removes the first registration of the listener; nothing when there is none.
    void Unregister(const Listener* listener) {
        for (std::size_t i = 0; i < core->entries.size(); ++i) {
            const Entry& entry = core->entries[i];
            if (entry.callback || entry.listener.Get() != listener) continue;
            core->EraseAt(i);
            return;
        }
    }

    // The callback takes part in every send until the subscription goes.
    eng::Subscription Subscribe(Callback callback) {
        const uint64_t id = ++core->lastId;
        core->entries.push_back(Entry{nullptr, std::make_shared<Callback>(std::move(callback)), id});
        return eng::Subscription(core, &Core::RemoveFrom, id);
    }

    template <class Visit>
    void FromLastToFirst(Visit&& visit, const Args&... args) {
        // Kept alive for the walk, should a registration's answer drop the channel.
        const std::shared_ptr<Core> walked = core;
        const std::size_t level = walked->pendingSends.size();
        walked->pendingSends.push_back(walked->entries.size());
        while (walked->pendingSends[level] > 0) {
            const std::size_t index = --walked->pendingSends[level];
            const Entry& entry = walked->entries[index];
            if (entry.callback) {
                const std::shared_ptr<Callback> callback = entry.callback;   // outlives its own removal
                (*callback)(args...);
            } else if (Listener* listener = entry.listener.Get()) {
                // A listener destroyed without leaving the list reads as none and is passed over.
                visit(*listener);
            }
        }
        walked->pendingSends.pop_back();
    }

    // The listener components, first registered first (callbacks are not listed).
    std::vector<Listener*> Snapshot() const {
        std::vector<Listener*> out;
        out.reserve(core->entries.size());
        for (const auto& entry : core->entries)
            if (!entry.callback) out.push_back(entry.listener.Get());
        return out;
    }
    // Registrations of both kinds.
    std::size_t Count() const { return core->entries.size(); }

private:
    struct Entry {
        eng::Ref<Listener> listener;
        std::shared_ptr<Callback> callback;   // set for a subscription, then `listener` is none
        uint64_t id;
    };
    // Shared with the subscriptions, which hold it weakly.
    struct Core {
        std::vector<Entry> entries;
        // For each send in progress (innermost last), how many registrations it has still to
        // visit: those at the indices below this number.
        std::vector<std::size_t> pendingSends;
        uint64_t lastId = 0;

        void EraseAt(std::size_t i) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            for (std::size_t& remaining : pendingSends)
                if (i < remaining) --remaining;
        }
        static void RemoveFrom(void* owner, uint64_t id) {
            Core& self = *static_cast<Core*>(owner);
            for (std::size_t i = 0; i < self.entries.size(); ++i) {
                if (self.entries[i].callback && self.entries[i].id == id) {
                    self.EraseAt(i);
                    return;
                }
            }
        }
    };

    std::shared_ptr<Core> core = std::make_shared<Core>();
};

}  // namespace bm
