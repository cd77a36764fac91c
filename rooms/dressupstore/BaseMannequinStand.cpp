/*
 * Poses a store mannequin, hides the body parts it should not show, and chooses the stand's look
 * for its item. Awake finds the child controllers that the later steps use, and each of those
 * steps copes with a missing one. SetStand hands the item to the base, sets up body and pose, then
 * clears the old look and picks out of stock, buy or locked. Those last calls are virtual, so a
 * subclass's version runs from inside this SetStand. Dressing is separate: SetStand here calls
 * none of the wear methods.
 */
#include "rooms/dressupstore/BaseMannequinStand.h"

#include "partner/body/BodyMeshReferences.h"
#include "partner/wearables/AccessoriesController.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/HairController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {

namespace {

// The level that unlocks the subcategory of a clothing item Full .. Socks or an accessory Ears ..
// Tail; 0 for anything else.
int UnlockLevelOf(const SellablePartnerItemData* item) {
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    // Without a hub or an item the level is 0, the same answer as for a kind that has no unlock
    // level.
    if (hub == nullptr || item == nullptr) return 0;
    if (const auto* clothing = dynamic_cast<const ClothingData*>(item)) {
        const int type = static_cast<int>(clothing->Type());
        // The test goes by the numeric order of the enum, so a new clothing type gets a level only
        // if its value lies between these two ends. The accessory test below works the same way.
        if (type >= static_cast<int>(ClothingType::Full) && type <= static_cast<int>(ClothingType::Socks))
            return hub->GetLevelForSubcategoryToUnlock(clothing->Type());
    } else if (const auto* accessory = dynamic_cast<const AccessoryData*>(item)) {
        const int type = static_cast<int>(accessory->Type());
        if (type >= static_cast<int>(AccessoryType::Ears) && type <= static_cast<int>(AccessoryType::Tail))
            return hub->GetLevelForSubcategoryToUnlock(accessory->Type());
    }
    return 0;
}

}  // namespace

void BaseMannequinStand::Awake() {
    BaseStandController::Awake();   // also binds the press and tap events to this stand's reactions
    // A child that is not found is no error here. Later code tests each reference, so a mannequin
    // without a hair controller simply skips the hair.
    animator = gameObject()->GetComponentInChildren<eng::Animator>(true);
    clothingController = gameObject()->GetComponentInChildren<BaseClothingController>(true);
    accessoriesController = gameObject()->GetComponentInChildren<BaseAccessoriesController>(true);
    hairController = gameObject()->GetComponentInChildren<BaseHairController>(true);
}

void BaseMannequinStand::OnTap() { BaseStandController::OnTap(); }

// Press and release act on the same sequence member, so the stand has one handle for both halves
// of the effect.
void BaseMannequinStand::OnPointerDown() { SquashOnPress(sequence); }

void BaseMannequinStand::OnPointerUp() { StretchOnRelease(sequence); }

void BaseMannequinStand::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                  BaseSliderStoreController* owner, StandSliderController* slider, bool locked) {
    // Comes first because the code below reads the base's members data and isLocked instead of the
    // parameters.
    BaseStandController::SetStand(item, itemStore, owner, slider, locked);
    // The hashes start at 0, so they have to be filled before the pose switch below plays one of
    // them.
    bustAnimationStateHash = eng::Animator::StringToHash(BustState);
    torsoAnimationStateHash = eng::Animator::StringToHash(TorsoState);
    legsAnimationStateHash = eng::Animator::StringToHash(LegsState);
    handsAnimationStateHash = eng::Animator::StringToHash(HandsState);
    feetAnimationStateHash = eng::Animator::StringToHash(FeetState);

    if (BaseClothingController* clothing = clothingController.Get()) {
        // The fixed hidden parts are set before the recalculation so that it takes them into
        // account.
        clothing->SetFixedOcclusionCullingHierarchy(fixedOcclusion);
        clothing->RecalculateOcclusionCullingAndBodyPaint();
        if (BodyMeshReferences* body = clothing->GetBodyMeshReferences()) {
            // The flag says what is hidden, so it is inverted for the renderer. It is written for
            // both values, which turns the head back on if the flag has been cleared since the
            // last call.
            if (body->Head() != nullptr) body->Head()->SetEnabled(!doesItOccludeHead);
            for (eng::SkinnedMeshRenderer* ear : {body->LeftEar(), body->RightEar()})
                if (ear != nullptr) ear->SetEnabled(!doesItOccludeEars);
        }
    }
    if (eng::Animator* pose = animator.Get()) {
        switch (mannequinType) {
            case MannequinType::Bust: pose->Play(bustAnimationStateHash); break;
            case MannequinType::Torso: pose->Play(torsoAnimationStateHash); break;
            case MannequinType::Legs: pose->Play(legsAnimationStateHash); break;
            case MannequinType::Hands: pose->Play(handsAnimationStateHash); break;
            case MannequinType::Feet: pose->Play(feetAnimationStateHash); break;
        }
    }

    // Clearing comes before the choice, or it would wipe the look just set. A missing item is
    // tested before the lock, so an empty stand shows out of stock even when locked is true.
    ClearStand();
    if (!data) SetAsOutOfStock();
    else if (!isLocked) SetBuyMethod();
    else SetAsLocked();
}

void BaseMannequinStand::UpdateStand() { BaseStandController::UpdateStand(); }
void BaseMannequinStand::SetAsOutOfStock() { BaseStandController::SetAsOutOfStock(); }
void BaseMannequinStand::SetBuyMethod() { ShowItemBuyMethod(); }
void BaseMannequinStand::SetAsSold() { BaseStandController::SetAsSold(); }
void BaseMannequinStand::ClearStand() { BaseStandController::ClearStand(); }

void BaseMannequinStand::SetAsLocked() {
    BaseStandController::SetAsLocked();
    // The level is looked up only when the stand has a price image; otherwise the label shows
    // level 0. An unlock level of 7 gives "Lv 7".
    const int level = priceItemImage ? UnlockLevelOf(data.get()) : 0;
    if (eng::Text* label = unlockLevelTextMesh.Get()) label->SetText(UnlockLevelPrefix + std::to_string(level));
}

void BaseMannequinStand::WearClothing(const std::shared_ptr<ClothingData>& item) {
    BaseClothingController* clothing = clothingController.Get();
    if (clothing == nullptr || !item) return;
    // The squash effect is optional: without one, Wear gets a null object and the item is still
    // put on.
    SquashJuiceEffect* squash = squashEffect.Get();
    clothing->Wear(item, squash ? squash->gameObject() : nullptr, false);
}

// The plain wear steps: a mannequin whose controllers are the partner's kinds must not save.
void BaseMannequinStand::WearAccessory(const std::shared_ptr<AccessoryData>& item) {
    if (BaseAccessoriesController* accessories = accessoriesController.Get(); accessories && item)
        accessories->BaseAccessoriesController::Wear(item);
}

void BaseMannequinStand::WearHair(const std::shared_ptr<HairData>& item) {
    if (BaseHairController* hair = hairController.Get(); hair && item) hair->BaseHairController::Wear(item);
}

void BaseMannequinStand::SetSlotIcon(const std::string& icon) {
    for (eng::Image* image : {priceItemImage.Get(), soldItemImage.Get(), lockedItemImage.Get()})
        if (image != nullptr) image->sprite = icon;
}

}  // namespace bm
