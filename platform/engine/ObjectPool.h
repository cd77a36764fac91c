#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>

#include "platform/engine/Ref.h"

namespace eng {

// A first-in-first-out pool of ready-made scene objects of one kind: objects wait until taken and
// are put back when done. The pool owns nothing; an object destroyed while waiting drops out, and
// an object already waiting is not put in twice (a second copy would be handed out twice).
template <class T>
class ObjectPool {
public:
    // Appends the object unless it already waits; false when it was not added.
    bool Put(T& object) {
        Prune();
        if (Contains(object)) return false;
        waiting.emplace_back(&object);
        return true;
    }

    // The longest-waiting live object, taken out of the pool; nullptr when none waits.
    T* Take() {
        Prune();
        if (waiting.empty()) return nullptr;
        T* first = waiting.front().Get();
        waiting.pop_front();
        return first;
    }

    // The longest-waiting live object, left in the pool.
    T* Peek() {
        Prune();
        return waiting.empty() ? nullptr : waiting.front().Get();
    }

    bool Contains(const T& object) const {
        return std::any_of(waiting.begin(), waiting.end(), [&object](const Ref<T>& r) { return r.Get() == &object; });
    }
    // The live objects waiting.
    size_t Count() {
        Prune();
        return waiting.size();
    }
    bool Empty() { return Count() == 0; }
    void Clear() { waiting.clear(); }

private:
    void Prune() {
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Ref<T>& r) { return !r; }), waiting.end());
    }

    std::deque<Ref<T>> waiting;
};

}  // namespace eng
