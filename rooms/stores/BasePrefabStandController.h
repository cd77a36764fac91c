#pragma once
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "rooms/stores/BaseStandController.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace bm {

// A stand that shows its item as model instances at a front and an optional back spawn point.
// The item never locks here.
class BasePrefabStandController : public BaseStandController {
public:
    eng::Sequence sequence;   // the running press tween
    eng::Transform* frontSpawnPoint = nullptr;   // children of the stand
    eng::Transform* backSpawnPoint = nullptr;
    eng::Ref<eng::GameObject> frontPrefabInstance;
    eng::Ref<eng::GameObject> backPrefabInstance;

protected:
    void Awake() override;

public:
    void OnTap() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void SetStand(std::shared_ptr<SellablePartnerItemData> data, NStoreObject* store,
                  BaseSliderStoreController* storeController, StandSliderController* sliderController,
                  bool isLocked) override;
    void UpdateStand() override;
    void SetAsOutOfStock() override;
    void SetBuyMethod() override {}
    void SetAsSold() override;
    // Unless sold, the models go too (a sold stand keeps showing its item).
    void ClearStand() override;
};

}  // namespace bm
