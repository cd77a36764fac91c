#pragma once
#include <memory>
#include <string>

#include "rooms/dressupstore/BaseMannequinStand.h"

namespace bm {

// The stands of the main-body slider: tops, full outfits and bottoms, tail and back accessories.
class MainBodySliderMannequinStand : public BaseMannequinStand {
public:
    std::string clothTopIcon, clothFullIcon, clothBottomIcon, accTailIcon, accBackIcon;

    void SetStand(std::shared_ptr<SellablePartnerItemData> data, NStoreObject* store,
                  BaseSliderStoreController* storeController, StandSliderController* sliderController,
                  bool isLocked) override;
};

// The stands of the limbs slider: shoes, socks and gloves.
class LimbsSliderMannequinStand : public BaseMannequinStand {
public:
    std::string clothShoesIcon, clothSocksIcon, clothGlovesIcon;

    void SetStand(std::shared_ptr<SellablePartnerItemData> data, NStoreObject* store,
                  BaseSliderStoreController* storeController, StandSliderController* sliderController,
                  bool isLocked) override;
};

// The stands of the head slider: head accessories and hair styles.
class HeadSliderMannequinStand : public BaseMannequinStand {
public:
    std::string accHatIcon, accFaceIcon, accEyesIcon, accLowerFaceIcon, accHelmetIcon, accEarIcon, hairIcon;

    void SetStand(std::shared_ptr<SellablePartnerItemData> data, NStoreObject* store,
                  BaseSliderStoreController* storeController, StandSliderController* sliderController,
                  bool isLocked) override;
};

}  // namespace bm
