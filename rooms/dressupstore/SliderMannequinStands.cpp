/*
 * Dresses each mannequin stand in the item it sells and picks the symbol for the item's slot. Each
 * SetStand runs the base set-up first, then finds out by cast what kind of item it got, has the
 * mannequin wear it and sets the icon that matches its type. A kind of item the slider does not
 * handle gets the base set-up only.
 */
#include "rooms/dressupstore/SliderMannequinStands.h"

namespace bm {

void MainBodySliderMannequinStand::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                            BaseSliderStoreController* owner, StandSliderController* slider,
                                            bool locked) {
    // The item is passed as a copy, not moved, since the casts below still need it.
    BaseMannequinStand::SetStand(item, itemStore, owner, slider, locked);
    if (const auto clothing = std::dynamic_pointer_cast<ClothingData>(item)) {
        WearClothing(clothing);
        // A clothing type outside these three is worn all the same, but no slot icon is set for it
        // here.
        switch (clothing->Type()) {
            case ClothingType::Full: SetSlotIcon(clothFullIcon); break;
            case ClothingType::Top: SetSlotIcon(clothTopIcon); break;
            case ClothingType::Bottom: SetSlotIcon(clothBottomIcon); break;
            default: break;
        }
    } else if (const auto accessory = std::dynamic_pointer_cast<AccessoryData>(item)) {
        WearAccessory(accessory);
        // Only these two accessory types have an icon on this slider; a Hat, for example, would be
        // worn without one being set.
        if (accessory->Type() == AccessoryType::Back) SetSlotIcon(accBackIcon);
        else if (accessory->Type() == AccessoryType::Tail) SetSlotIcon(accTailIcon);
    }
}

void LimbsSliderMannequinStand::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                         BaseSliderStoreController* owner, StandSliderController* slider, bool locked) {
    BaseMannequinStand::SetStand(item, itemStore, owner, slider, locked);
    const auto clothing = std::dynamic_pointer_cast<ClothingData>(item);
    // A null item also ends here, because casting an empty pointer gives an empty pointer.
    if (!clothing) return;
    WearClothing(clothing);
    switch (clothing->Type()) {
        case ClothingType::Gloves: SetSlotIcon(clothGlovesIcon); break;
        case ClothingType::Shoes: SetSlotIcon(clothShoesIcon); break;
        case ClothingType::Socks: SetSlotIcon(clothSocksIcon); break;
        default: break;
    }
}

void HeadSliderMannequinStand::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                        BaseSliderStoreController* owner, StandSliderController* slider, bool locked) {
    BaseMannequinStand::SetStand(item, itemStore, owner, slider, locked);
    if (const auto accessory = std::dynamic_pointer_cast<AccessoryData>(item)) {
        WearAccessory(accessory);
        switch (accessory->Type()) {
            case AccessoryType::Ears: SetSlotIcon(accEarIcon); break;
            case AccessoryType::Eyes: SetSlotIcon(accEyesIcon); break;
            case AccessoryType::LowerFace: SetSlotIcon(accLowerFaceIcon); break;
            case AccessoryType::Face: SetSlotIcon(accFaceIcon); break;
            case AccessoryType::Hat: SetSlotIcon(accHatIcon); break;
            case AccessoryType::Helmet: SetSlotIcon(accHelmetIcon); break;
            default: break;
        }
    } else if (const auto hair = std::dynamic_pointer_cast<HairData>(item)) {
        WearHair(hair);
        // Hair has one icon for every style, so no type is looked at.
        SetSlotIcon(hairIcon);
    }
}

}  // namespace bm
