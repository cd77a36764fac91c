/*
 * Turns, switches and re-parents world objects, either each frame or on a call from outside.
 * DragRotator's Update gathers one pointer reading and passes it to Step, which moves a wanted
 * angle while pressed and eases the shown angle towards it. The components that hold lists of
 * objects skip references that give null. The speaker and the switch keep an isOn flag, which
 * decides what Off and Toggle do.
 */
#include "shell/world/WorldComponents.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "shell/audio/ProjectAudioManager.h"

namespace bm {

float DragRotator::TowardsShortWay(float from, float to, float share) {
    float difference = std::fmod(to - from, 360.f);
    if (difference < 0.f) difference += 360.f;
    if (difference > 180.f) difference -= 360.f;
    return from + difference * share;
}

// Leaves rotationValue alone, so the object eases back over the next Steps instead of jumping.
void DragRotator::ResetRotation() {
    currentState = State::Unpressed;
    targetRotationValue = 0.f;
}

bool DragRotator::IsTapValid() const {
    if (tapValidity) return tapValidity(lastPointer);
    return true;
}

void DragRotator::Step(const Pointer& pointer, float dt) {
    // Stored first because IsTapValid reads it.
    lastPointer = pointer.position;
    if (currentState == State::Pressed) {
        if (pointer.released) currentState = State::Unpressed;
        else targetRotationValue = pivotRotationValue + (pointer.position.x - pivotInputMousePosition.x);
    } else if (pointer.down && IsTapValid()) {
        currentState = State::Pressed;
        pivotInputMousePosition = pointer.position;
        pivotRotationValue = targetRotationValue;
        targetRotationValue = pivotRotationValue + (pointer.position.x - pivotInputMousePosition.x);
    }
    // The share grows with the frame time: 0.02 s covers a fifth of the remaining angle, and from
    // 0.1 s on the clamp makes it land on the target without passing it.
    rotationValue = TowardsShortWay(rotationValue, targetRotationValue, std::clamp(dt * 10.f, 0.f, 1.f));
    if (eng::GameObject* t = target.Get()) t->transform().SetRotation(eng::Quaternion::Euler(0.f, rotationValue, 0.f));
}

void DragRotator::Update() {
    Pointer pointer;
    if (pointerSource) {
        pointer = pointerSource();
    } else {
        // A tap is a press and its release in one frame.
        const eng::Vector2 at = eng::Input::PointerPosition();
        pointer.position = {at.x, at.y, 0.f};
        pointer.down = eng::Input::TapCount() > 0;
        pointer.released = pointer.down;
    }
    Step(pointer, eng::Time::DeltaTime());
}

void Rotator::Update() { transform().Rotate(degreesPerSecond * eng::Time::DeltaTime()); }

void ObjectActivator::SetActive(bool value) {
    for (const auto& object : gameObjects)
        if (eng::GameObject* o = object.Get()) o->SetActive(value);
}

void ParentSetter::Parent(eng::Transform* parent, bool resetTransform) {
    for (const auto& object : gameObjects) {
        eng::GameObject* o = object.Get();
        if (o == nullptr) continue;
        o->transform().SetParent(parent, true);
        if (!resetTransform) continue;
        // These values are relative to the parent, so they are set after SetParent.
        o->transform().localPosition = {0.f, 0.f, 0.f};
        o->transform().localRotation = eng::Quaternion::identity();
        o->transform().localScale = {1.f, 1.f, 1.f};
    }
}

void ParentSetter::ParentToDefault() {
    eng::GameObject* parent = defaultParent.Get();
    Parent(parent != nullptr ? &parent->transform() : nullptr, true);
}

void InteractiveSpeaker::On() {
    isOn = true;
    if (animator) animator->SetBool(OnParameter, true);
    if (particleSystem) particleSystem->Play();
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayShopMusic();
}

void InteractiveSpeaker::Off() {
    // Without this, Off on a speaker that is not on would still switch to the activity music.
    if (!isOn) return;
    isOn = false;
    if (animator) animator->SetBool(OnParameter, false);
    if (particleSystem) particleSystem->Stop();
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayActivityMusic();
}

void InteractiveSwitch::Toggle() {
    const bool wasOn = isOn;
    // Flipped before either event fires, so a listener reading isOn sees the new state.
    isOn = !isOn;
    if (wasOn) offEvent.Invoke();
    else onEvent.Invoke();
}

}  // namespace bm
