#pragma once

namespace bm {

// What becomes of a popup after its close animation.
enum class MemoryPopupType {
    Cached = 0,       // kept in memory, hidden, in the controller's cache list
    Disposable = 1,   // its object is destroyed
};

}  // namespace bm
