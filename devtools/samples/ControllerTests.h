#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

class ClothingController;
class ClothingData;
class HairController;
class HairData;
class HairColorData;
class SkinController;
class SkinColorData;
class SkinDecorationData;

// Samples that apply designer-chosen items to the partner's wearable controllers from buttons.
class ClothingControllerTest : public eng::Component {
public:
    eng::Ref<ClothingController> clothingController;
    std::shared_ptr<ClothingData> tryThisClothingData;

    void WearFullTest();
    void ViewTheClothingInstances();
    void RemoveFullTest() {}
    void RemoveTopTest() {}
    void RemoveBottomTest() {}
    void RemoveGlovesTest() {}
    void RemoveShoesTest() {}
    void RemoveSocksTest() {}
};

class HairControllerTest : public eng::Component {
public:
    eng::Ref<HairController> hairController;
    std::shared_ptr<HairData> tryThisHairData;
    std::shared_ptr<HairColorData> tryThisHairColorData;

    void TryHairData();
    void TryHairColorData();
    void RemoveHair();
};

class SkinControllerTest : public eng::Component {
public:
    eng::Ref<SkinController> skinController;
    std::shared_ptr<SkinColorData> tryThisSkinColorData;
    std::shared_ptr<SkinDecorationData> tryThisSkinDecorationData;

    void TrySkinDataTest();
    void DefaultSkinDataTest();
    void TrySkinDecorationDataTest();
};

}  // namespace bm
