/*
 * Supplies the press tweens, selling state and renderer cleanup for stands that show their item on
 * mesh renderers, leaving the rest to BaseStandController. Clearing a stand that isn't sold
 * switches its renderers off.
 */
#include "rooms/stores/BaseRendererStandController.h"

#include "platform/engine/Transform.h"

namespace bm {

void BaseRendererStandController::Awake() {
    BaseStandController::Awake();
    materialPropertyBlock = eng::MaterialPropertyBlock();
}

void BaseRendererStandController::OnTap() { BaseStandController::OnTap(); }

void BaseRendererStandController::OnPointerDown() { SquashOnPress(sequence); }
void BaseRendererStandController::OnPointerUp() { StretchOnRelease(sequence); }

// A new item is not sold yet, so the clear that follows switches the last item's renderers off.
void BaseRendererStandController::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                           BaseSliderStoreController* owner, StandSliderController* slider, bool) {
    // The caller's lock flag is ignored and false is passed on, so the item never locks.
    BaseStandController::SetStand(std::move(item), itemStore, owner, slider, false);
    currentState = StandState::Selling;
}

void BaseRendererStandController::UpdateStand() { BaseStandController::UpdateStand(); }
void BaseRendererStandController::SetAsOutOfStock() { BaseStandController::SetAsOutOfStock(); }
void BaseRendererStandController::SetAsSold() { BaseStandController::SetAsSold(); }

void BaseRendererStandController::ClearStand() {
    BaseStandController::ClearStand();
    if (currentState == StandState::Sold) return;
    // The renderers are disabled, not destroyed, so the stand can reuse them; showing another item
    // means enabling them again.
    if (eng::Renderer* front = frontMeshRenderer.Get()) front->SetEnabled(false);
    if (eng::Renderer* back = backMeshRenderer.Get()) back->SetEnabled(false);
}

}  // namespace bm
