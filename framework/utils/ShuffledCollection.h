#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Random.h"

namespace bm {

// Deals its elements in shuffled cycles: every element once per cycle.
template <class T>
class ShuffledCollection {
public:
    // Copies the items.
    explicit ShuffledCollection(std::span<const T> array, bool preventShuffleStartsWithLastElement = false)
        : ShuffledCollection(std::make_shared<std::vector<T>>(array.begin(), array.end()),
                             preventShuffleStartsWithLastElement) {}

    // Shares the caller's list: later changes of it reach the next cycle.
    explicit ShuffledCollection(std::shared_ptr<std::vector<T>> list, bool preventShuffleStartsWithLastElement = false)
        : elements(list ? std::move(list) : std::make_shared<std::vector<T>>()),
          preventShuffleStartsWithLastElement(preventShuffleStartsWithLastElement) {
        Shuffle();
    }

    // The current cycle's order.
    const std::vector<T>& List() const { return list; }
    int LeftElements() const { return static_cast<int>(elements->size()) - currentShuffleListIndex; }

    void Shuffle() {
        std::vector<T> pool = *elements;
        list.clear();
        const std::size_t count = elements->size();
        for (std::size_t draw = 0; draw < count; ++draw) {
            int k = eng::Random::Range(0, static_cast<int>(pool.size()));
            if (draw == 0 && preventShuffleStartsWithLastElement && lastReturnedElement && pool.size() > 1) {
                const auto last = std::find(pool.begin(), pool.end(), *lastReturnedElement);
                const auto lastIndex = last == pool.end() ? -1 : static_cast<int>(last - pool.begin());
                while (k == lastIndex) k = eng::Random::Range(0, static_cast<int>(pool.size()));
            }
            list.push_back(pool[static_cast<std::size_t>(k)]);
            pool.erase(pool.begin() + k);
        }
    }

    // None when the collection is empty.
    std::optional<T> GetNextElement() {
        // The shared list may have changed size since the last shuffle; a new cycle starts then too.
        const auto position = static_cast<std::size_t>(currentShuffleListIndex);
        if (position >= elements->size() || position >= list.size()) {
            Shuffle();
            currentShuffleListIndex = 0;
        }
        if (list.empty()) return std::nullopt;
        lastReturnedElement = list[static_cast<std::size_t>(currentShuffleListIndex)];
        ++currentShuffleListIndex;
        return lastReturnedElement;
    }

private:
    std::shared_ptr<std::vector<T>> elements;
    int currentShuffleListIndex = 0;
    std::optional<T> lastReturnedElement;
    bool preventShuffleStartsWithLastElement = false;
    std::vector<T> list;
};

}  // namespace bm
