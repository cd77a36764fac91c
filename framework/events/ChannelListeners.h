#pragma once
#include <cstddef>
#include <vector>

#include "platform/engine/Ref.h"

namespace bm {

// The listener list of an event channel, in order of registration, with the send walk.
// A send visits the listeners from the last registered to the first, without copying the list.
// Removals during a send move its position along, so every listener that is still registered is
// called exactly once and none twice, whoever disables whom; listeners added during a send wait
// for the next one.
template <class Listener>
class ChannelListeners {
public:
    // No duplicate test: a listener registered twice is called twice.
    void Register(Listener* listener) { entries.emplace_back(listener); }

    // Removes the first registration of the listener; nothing when there is none.
    void Unregister(const Listener* listener) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].Get() != listener) continue;
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            for (std::size_t& remaining : pendingSends)
                if (i < remaining) --remaining;
            return;
        }
    }

    template <class Visit>
    void FromLastToFirst(Visit&& visit) {
        const std::size_t level = pendingSends.size();
        pendingSends.push_back(entries.size());
        while (pendingSends[level] > 0) {
            const std::size_t index = --pendingSends[level];
            // A listener destroyed without leaving the list reads as none and is passed over.
            if (Listener* listener = entries[index].Get()) visit(*listener);
        }
        pendingSends.pop_back();
    }

    // The registrations, first registered first.
    std::vector<Listener*> Snapshot() const {
        std::vector<Listener*> out;
        out.reserve(entries.size());
        for (const auto& entry : entries) out.push_back(entry.Get());
        return out;
    }
    std::size_t Count() const { return entries.size(); }

private:
    std::vector<eng::Ref<Listener>> entries;
    // For each send in progress (innermost last), how many listeners it has still to visit:
    // those at the indices below this number.
    std::vector<std::size_t> pendingSends;
};

}  // namespace bm
