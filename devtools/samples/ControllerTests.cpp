#include "devtools/samples/ControllerTests.h"

#include "partner/skin/SkinController.h"
#include "partner/skin/SkinRecords.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/HairController.h"
#include "partner/wearables/WearableRecords.h"

namespace bm {

void ClothingControllerTest::WearFullTest() {
    if (ClothingController* clothes = clothingController.Get()) clothes->Wear(tryThisClothingData, nullptr, true);
}

void ClothingControllerTest::ViewTheClothingInstances() {
    if (ClothingController* clothes = clothingController.Get()) clothes->ViewClothingInstances();
}

void HairControllerTest::TryHairData() {
    if (HairController* hair = hairController.Get()) hair->Wear(tryThisHairData);
}

void HairControllerTest::TryHairColorData() {
    if (HairController* hair = hairController.Get()) hair->Paint(tryThisHairColorData, true);
}

void HairControllerTest::RemoveHair() {
    if (HairController* hair = hairController.Get()) hair->RemoveHair();
}

void SkinControllerTest::TrySkinDataTest() {
    if (SkinController* skin = skinController.Get()) skin->SetSkinColor(tryThisSkinColorData);
}

void SkinControllerTest::DefaultSkinDataTest() {
    if (SkinController* skin = skinController.Get()) skin->SetDefaultSkinColor();
}

void SkinControllerTest::TrySkinDecorationDataTest() {
    if (SkinController* skin = skinController.Get()) skin->SetSkinDecoration(tryThisSkinDecorationData);
}

}  // namespace bm
