#pragma once
#include <memory>

#include "rooms/decoration/DecorationRecords.h"
#include "rooms/stores/BasePrefabStandController.h"
#include "rooms/stores/BaseRendererStandController.h"

namespace bm {

// A furniture store stand showing a piece of furniture as its model; wall furniture shows a second
// model at the back spawn point when there is one.
class FurnitureStandController : public BasePrefabStandController {
public:

    std::shared_ptr<FurnitureData> Furniture() const { return std::dynamic_pointer_cast<FurnitureData>(data); }

    void SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                  BaseSliderStoreController* owner, StandSliderController* slider, bool locked) override;
    void SetBuyMethod() override { ShowItemBuyMethod(); }
};

// A furniture store stand showing a floor or a background as textures on its mesh renderers.
class DecorationRendererStandController : public BaseRendererStandController {
public:
    static constexpr const char* FloorTextureProperty = "_BaseMap";
    static constexpr const char* BackgroundColorProperty = "_BackgroundColor";
    static constexpr const char* GradientTextureProperty = "_GradientTexture";
    static constexpr const char* GradientColorProperty = "_GradientColor";
    static constexpr const char* PatternTextureProperty = "_PatternTexture";
    static constexpr const char* PatternColorProperty = "_PatternColor";
    static constexpr const char* SpeedProperty = "_Speed";

    std::shared_ptr<DecorationData> Decoration() const { return std::dynamic_pointer_cast<DecorationData>(data); }
    std::shared_ptr<FloorData> GetAsFloor() const { return std::dynamic_pointer_cast<FloorData>(data); }
    std::shared_ptr<BackgroundData> GetAsBackground() const { return std::dynamic_pointer_cast<BackgroundData>(data); }

    void SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                  BaseSliderStoreController* owner, StandSliderController* slider, bool locked) override;
    void SetBuyMethod() override { ShowItemBuyMethod(); }
    void SetFloor();
    void SetBackground();

private:
    void ShowWith(eng::Renderer* renderer, const eng::MaterialPropertyBlock& block);
};

}  // namespace bm
