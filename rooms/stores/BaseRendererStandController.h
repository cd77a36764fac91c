#pragma once
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "rooms/stores/BaseStandController.h"

namespace bm {

// A stand that shows its item as textures on a front and an optional back mesh renderer.
// The item never locks here.
class BaseRendererStandController : public BaseStandController {
public:
    eng::Sequence sequence;   // the running press tween
    eng::Ref<eng::Renderer> frontMeshRenderer;
    eng::Ref<eng::Renderer> backMeshRenderer;
    eng::MaterialPropertyBlock materialPropertyBlock;   // scratch block for both renderers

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
    // Unless sold, the renderers are switched off too (a sold stand keeps showing its item).
    void ClearStand() override;
};

}  // namespace bm
