// Components of one size share large blocks, handed out in creation order, so a behaviour pass
// over many of them reads memory in order instead of hopping between objects, names and lists.
// Sanitizer builds use the ordinary heap, so every use of a freed component is still caught.
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/engine/Component.h"

namespace eng {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGranule = alignof(std::max_align_t);
constexpr size_t kLargestPooled = 1024;
constexpr size_t kClasses = kLargestPooled / kGranule;
constexpr size_t kBlockBytes = 64 * 1024;

class Pool {
public:
    static bool Pooled(size_t size) { return kPooled && size > 0 && size <= kLargestPooled; }

    void* Take(size_t size) {
        const size_t cls = (size - 1) / kGranule;
        const size_t slot = (cls + 1) * kGranule;
        std::lock_guard lock(mutex);
        SizeClass& c = classes[cls];
        if (c.freed != nullptr) {
            FreeSlot* s = c.freed;
            c.freed = s->next;
            return s;
        }
        if (c.next == nullptr || c.next + slot > c.end) {
            blocks.push_back(std::make_unique<std::byte[]>(kBlockBytes));   // aligned to max_align_t
            c.next = blocks.back().get();
            c.end = c.next + kBlockBytes;
        }
        void* out = c.next;
        c.next += slot;
        return out;
    }

    void Give(void* p, size_t size) {
        auto* s = static_cast<FreeSlot*>(p);
        std::lock_guard lock(mutex);
        SizeClass& c = classes[(size - 1) / kGranule];
        s->next = c.freed;
        c.freed = s;
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct SizeClass {
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        FreeSlot* freed = nullptr;
    };
    std::mutex mutex;
    SizeClass classes[kClasses];
    std::vector<std::unique_ptr<std::byte[]>> blocks;
};

// Never destroyed: components held by statics may be freed after the end of main.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    if (!Pool::Pooled(size)) return ::operator new(size);
    return ThePool().Take(size);
}

void* Component::operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (p == nullptr) return;
    if (!Pool::Pooled(size)) ::operator delete(p, size);
    else ThePool().Give(p, size);
}

void Component::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(p, size, align);
}

}  // namespace eng
