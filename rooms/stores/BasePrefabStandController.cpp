/*
 * Supplies the press tweens, selling state and model cleanup for stands that show their item as
 * spawned models, leaving the rest to BaseStandController. Clearing depends on the current state:
 * a sold stand keeps its models, any other state destroys them.
 */
#include "rooms/stores/BasePrefabStandController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace bm {

void BasePrefabStandController::Awake() { BaseStandController::Awake(); }

void BasePrefabStandController::OnTap() { BaseStandController::OnTap(); }

void BasePrefabStandController::OnPointerDown() { SquashOnPress(sequence); }
void BasePrefabStandController::OnPointerUp() { StretchOnRelease(sequence); }

// A new item is not sold yet, so the clear that follows takes away the models of the last one.
void BasePrefabStandController::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                         BaseSliderStoreController* owner, StandSliderController* slider, bool) {
    // The caller's lock flag is dropped and false is passed on, which is how these stands never
    // lock.
    BaseStandController::SetStand(std::move(item), itemStore, owner, slider, false);
    currentState = StandState::Selling;
}

void BasePrefabStandController::UpdateStand() { BaseStandController::UpdateStand(); }
void BasePrefabStandController::SetAsOutOfStock() { BaseStandController::SetAsOutOfStock(); }
void BasePrefabStandController::SetAsSold() { BaseStandController::SetAsSold(); }

void BasePrefabStandController::ClearStand() {
    BaseStandController::ClearStand();
    if (currentState == StandState::Sold) return;
    if (eng::GameObject* front = frontPrefabInstance.Get()) eng::Destroy(front);
    if (eng::GameObject* back = backPrefabInstance.Get()) eng::Destroy(back);
    // Both handles are emptied so that neither still refers to a destroyed model.
    frontPrefabInstance.Reset();
    backPrefabInstance.Reset();
}

}  // namespace bm
