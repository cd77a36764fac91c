#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

// A reference to an engine object that reads null once the object has been destroyed (at the
// destroy pass; within the frame of the Destroy call it still reads the object).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}   // NOLINT: implicit, like a pointer
    Ref(T* object) : ptr(object) {   // NOLINT: implicit, like a pointer
        if (object != nullptr) token = object->LivenessToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr(other.ptr), token(other.token) {}   // NOLINT

    T* Get() const { return token && *token ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr = nullptr;
        token.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T* ptr = nullptr;
    std::shared_ptr<const bool> token;
};

}  // namespace eng
