#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// Base of everything the engine creates and destroys. The liveness token is shared with every
// Ref<T> to the object and reads false once the object is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Run-time objects get negative even ids (-2, -4, ...), unique for the process.
    int32_t GetInstanceID() const { return instanceId; }
    bool IsAlive() const { return *alive; }
    const std::shared_ptr<const bool>& LivenessToken() const { return token; }

    std::string name;

private:
    int32_t instanceId;
    std::shared_ptr<bool> alive;
    std::shared_ptr<const bool> token;   // same control block, read-only view for Ref
};

// Destroys a game object (with its children and components) or a component, at the next destroy
// pass of the current frame (or of the next frame when called between frames). With a delay, after
// that many seconds of scaled game time.
void Destroy(Object* obj, float delaySeconds = 0.f);

}  // namespace eng
