#pragma once
#include <functional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace eng {
class Animator;
class ParticleSystem;
}

namespace bm {

// Spins its target about the vertical axis while the player drags: one degree per pixel across
// the screen, eased towards the wanted angle the short way round.
class DragRotator : public eng::Component {
public:
    enum class State { Unpressed = 0, Pressed = 1 };
    // This frame's primary pointer: went down, was released, where it is.
    struct Pointer {
        bool down = false;
        bool released = false;
        eng::Vector3 position;
    };

    eng::Ref<eng::GameObject> target;
    State currentState = State::Unpressed;
    float rotationValue = 0.f;
    float targetRotationValue = 0.f;
    float pivotRotationValue = 0.f;
    eng::Vector3 pivotInputMousePosition;
    // Where the pointer comes from; the device's pointer unless set.
    std::function<Pointer()> pointerSource;
    // Whether a press there may start a drag: the device's interface hit test unless set.
    std::function<bool(const eng::Vector3&)> tapValidity;

    void ResetRotation();
    bool IsTapValid() const;
    // One frame of the rotator with this pointer.
    void Step(const Pointer& pointer, float dt);

    // The share of the way from `from` to `to` the short way round, in degrees.
    static float TowardsShortWay(float from, float to, float share);

protected:
    void Update() override;

private:
    eng::Vector3 lastPointer;
};

// Turns its object steadily, `degreesPerSecond` about each of its own axes.
class Rotator : public eng::Component {
public:
    eng::Vector3 degreesPerSecond{0.f, 30.f, 0.f};

protected:
    void Update() override;
};

// Switches many objects on or off at once.
class ObjectActivator : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> gameObjects;
    void SetActive(bool value);
};

// Moves a set of objects under another parent, or back under their default one.
class ParentSetter : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> gameObjects;
    eng::Ref<eng::GameObject> defaultParent;
    void Parent(eng::Transform* parent, bool resetTransform);
    void ParentToDefault();
};

// A music speaker in the world: on, it bounces and sparkles and plays the shop music; off, the
// activity music comes back.
class InteractiveSpeaker : public eng::Component {
public:
    static constexpr const char* OnParameter = "On";

    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::ParticleSystem> particleSystem;
    bool isOn = false;

    void On();    // runs again when already on
    void Off();   // only when on
};

// A two-state switch firing designer events.
class InteractiveSwitch : public eng::Component {
public:
    eng::Event<> onEvent;
    eng::Event<> offEvent;
    bool isOn = false;
    void Toggle();
};

}  // namespace bm
