#pragma once
#include <memory>
#include <utility>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace bm {

// The squash of a pressed world object and its bounce back on release; each kills the running one
// first and starts from scale (1, 1, 1).
namespace worldpress {
void Press(eng::Transform& target, eng::Sequence& sequence);
void Release(eng::Transform& target, eng::Sequence& sequence);
}  // namespace worldpress

// A small object of an in-room activity that the player presses and taps in the room, showing one
// consumable record. `Base` is the component kind the object is seen as by others (the partner
// sees a food as its own food prop).
template <class ConsumableData, class Base = eng::Component>
class WorldInteractiveConsumable : public Base {
public:
    eng::Sequence sequence;
    eng::Transform* partnerAttachPoint = nullptr;   // the point the partner's hand holds
    eng::GameObject* fullModel = nullptr;
    eng::Event<> onSpawn;
    eng::Event<> onConsume;
    eng::Event<> onConsumeFails;

    const std::shared_ptr<ConsumableData>& Data() const { return data; }
    bool IsAvailable() const { return isAvailable; }

    virtual void OnSpawn() {
        isAvailable = true;
        ResetModels();
        onSpawn.Invoke();
    }
    virtual void Init(std::shared_ptr<ConsumableData> record) {
        data = std::move(record);
        isAvailable = false;
    }
    virtual void ResetModels() {
        if (fullModel != nullptr) fullModel->SetActive(true);
    }
    virtual void ResetLocalPositionRotation() {
        this->transform().localPosition = eng::Vector3{};
        this->transform().localRotation = eng::Quaternion::identity();
    }
    // Held so that the attach point lies on the parent's origin.
    virtual void AttachToPartner(eng::Transform& parent) {
        eng::Transform& self = this->transform();
        self.localScale = eng::Vector3::one();
        self.SetParent(&parent, false);
        const eng::Vector3 offset = partnerAttachPoint != nullptr ? partnerAttachPoint->localPosition : eng::Vector3{};
        self.localPosition = eng::Vector3{} - offset;
        self.localRotation = eng::Quaternion::identity();
    }
    virtual void Attach(eng::Transform& parent) {
        this->transform().SetParent(&parent, false);
        ResetLocalPositionRotation();
    }
    virtual void Consume() = 0;
    virtual void Detach() = 0;
    virtual void DestroyMe() { eng::Destroy(this->gameObject()); }
    virtual void OnPointerDown() { worldpress::Press(this->transform(), sequence); }
    virtual void OnPointerUp() { worldpress::Release(this->transform(), sequence); }

protected:
    bool isAvailable = false;
    std::shared_ptr<ConsumableData> data;
};

}  // namespace bm
