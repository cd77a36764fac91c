/*
 * Fills the save slots: each setter reduces a record to its unique id and asset name through
 * IdentityOf and overwrites one slot.
 */
#include "partner/wearables/WearableSaveData.h"

#include "partner/wearables/WearableRecords.h"

namespace bm {

// Passing null empties the slot. The setters are defined here because turning a ClothingData
// pointer into its sellable base needs the complete class, which the header only declares.
void ClothingSaveData::SetFullClothes(const ClothingData* data) { fullClothIdentity = IdentityOf(data); }
void ClothingSaveData::SetTopClothes(const ClothingData* data) { topClothIdentity = IdentityOf(data); }
void ClothingSaveData::SetBottomClothes(const ClothingData* data) { bottomClothIdentity = IdentityOf(data); }
void ClothingSaveData::SetGlovesClothes(const ClothingData* data) { glovesClothIdentity = IdentityOf(data); }
void ClothingSaveData::SetShoesClothes(const ClothingData* data) { shoesClothIdentity = IdentityOf(data); }
void ClothingSaveData::SetSocksClothes(const ClothingData* data) { socksClothIdentity = IdentityOf(data); }

// Each setter touches its own slot only. Wearing a hat that excludes eyewear does not clear the
// eyes slot; the caller has to do that with SetEyesAccessory(nullptr).
void AccessorySaveData::SetEarsAccessory(const AccessoryData* data) { earsAccessoryIdentity = IdentityOf(data); }
void AccessorySaveData::SetEyesAccessory(const AccessoryData* data) { eyesAccessoryIdentity = IdentityOf(data); }
void AccessorySaveData::SetLowerFaceAccessory(const AccessoryData* data) { lowerFaceAccessoryIdentity = IdentityOf(data); }
void AccessorySaveData::SetFaceAccessory(const AccessoryData* data) { faceAccessoryIdentity = IdentityOf(data); }
void AccessorySaveData::SetHatAccessory(const AccessoryData* data) { hatAccessoryIdentity = IdentityOf(data); }
void AccessorySaveData::SetHelmetAccessory(const AccessoryData* data) { helmetAccessoryIdentity = IdentityOf(data); }
void AccessorySaveData::SetBackAccessory(const AccessoryData* data) { backAccessoryIdentity = IdentityOf(data); }
void AccessorySaveData::SetTailAccessory(const AccessoryData* data) { tailAccessoryIdentity = IdentityOf(data); }

// Style and colour are stored independently, so changing the style keeps the saved colour.
void HairSaveData::SetHair(const HairData* data) { hairIdentity = IdentityOf(data); }
void HairSaveData::SetHairColor(const HairColorData* data) { hairColorIdentity = IdentityOf(data); }

}  // namespace bm
