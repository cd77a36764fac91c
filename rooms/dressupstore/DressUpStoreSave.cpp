/*
 * Converts the store's stock between live item records and the identities kept in the save. The
 * setters overwrite one slider's saved part from a list of items, and ProcessSavedData turns the
 * identities back into records through the item hub's catalogues. The setters leave the runtime
 * lists untouched, so ProcessSavedData has to run after a load or a setter before those lists
 * match the saved stock. It also migrates older records, which changes the player's inventory.
 */
#include "rooms/dressupstore/DressUpStoreSave.h"

#include <algorithm>

#include "partner/wearables/AccessoriesControllerDatabaseManager.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/DressUpBundlesDatabaseManager.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "shell/databases/ItemDatabaseManager.h"

namespace bm {

namespace {

SliderStandIdentity SliderIdentity(const eng::DateTime& reloadTime, DressUpSliderType sliderType) {
    return SliderStandIdentity{ValueText::ToText(reloadTime), sliderType};
}

SaveIdentity IdentityOf(const SellablePartnerItemData& item) { return SaveIdentity(item.UniqueID(), item.name); }

// Fills Identity by position, so each stand identity type must keep saveIdentity first and
// sliderType second.
template <class Identity>
void Append(std::vector<Identity>& identities, const SellablePartnerItemData& item, DressUpSliderType sliderType) {
    identities.push_back(Identity{IdentityOf(item), sliderType});
}

// A slider's new stock that keeps every non-empty item in one list.
template <class Stand, class Identity>
Stand OneKindStand(const eng::DateTime& reloadTime, DressUpSliderType sliderType, const DressUpStoreSave::Items& items,
                   std::vector<Identity> Stand::*list) {
    // Starts from an empty stand that the setter assigns over the old one, so no earlier stock
    // lingers. The member pointer names the list to fill.
    Stand stand;
    stand.sliderIdentity = SliderIdentity(reloadTime, sliderType);
    for (const auto& item : items)
        if (item) Append(stand.*list, *item, sliderType);
    return stand;
}

// A slider's new stock of two kinds of record, each in its own list; items of other kinds are dropped.
template <class First, class Second, class Stand, class FirstIdentity, class SecondIdentity>
Stand TwoKindStand(const eng::DateTime& reloadTime, DressUpSliderType sliderType, const DressUpStoreSave::Items& items,
                   std::vector<FirstIdentity> Stand::*first, std::vector<SecondIdentity> Stand::*second) {
    Stand stand;
    stand.sliderIdentity = SliderIdentity(reloadTime, sliderType);
    for (const auto& item : items) {
        if (!item) continue;
        // The first kind wins if an item were to match both. Given clothing, an empty pointer, an
        // accessory and hair for the main body, one clothing and one accessory identity are kept
        // and the other two entries are dropped.
        if (dynamic_cast<const First*>(item.get())) Append(stand.*first, *item, sliderType);
        else if (dynamic_cast<const Second*>(item.get())) Append(stand.*second, *item, sliderType);
    }
    return stand;
}

// The records the identities name, in order; an identity that no longer names a record is left out,
// so every reader of the runtime lists sees real records only.
template <class Record, class Identity, class Lookup>
std::vector<std::shared_ptr<Record>> Resolve(const std::vector<Identity>& identities, Lookup lookup) {
    // Positions may shift: if the second of three ids is unknown, the result has two records and
    // the third moves to index 1, so an index here must not be used on the identities. Repeated
    // ids give repeated records.
    std::vector<std::shared_ptr<Record>> records;
    for (const Identity& identity : identities)
        if (std::shared_ptr<Record> record = lookup(identity.saveIdentity.uniqueID)) records.push_back(std::move(record));
    return records;
}

// The missing items of every partly owned bundle are granted, and the bundle owned: the earlier
// store sold bundles item by item.
void GrantPartlyOwnedBundles(const DressUpBundlesDatabaseManager& bundles, ItemDatabaseManager& hub) {
    for (const auto& bundle : bundles.DressUpBundlesList()) {
        if (!bundle) continue;
        const auto items = bundle->BundleItems();
        // One owned item is enough: with 1 of 3 owned, the other 2 are granted below. A bundle
        // with none owned, or with no items at all, is left alone.
        const bool selected = std::any_of(items.begin(), items.end(), [](const auto& item) { return item->ExistsInInventory(); });
        if (!selected) continue;
        for (const auto& item : items) {
            if (item->ExistsInInventory()) continue;
            item->AddItemToInventory(1, true);
            // Granted clothing and accessories also get their subcategory unlocked if it is still
            // locked; items of other kinds are granted without an unlock.
            if (const auto* clothing = dynamic_cast<const ClothingData*>(item.get())) {
                if (!hub.IsSubcategoryUnlocked(clothing->Type())) hub.UnlockSubcategory(clothing->Type());
            } else if (const auto* accessory = dynamic_cast<const AccessoryData*>(item.get())) {
                if (!hub.IsSubcategoryUnlocked(accessory->Type())) hub.UnlockSubcategory(accessory->Type());
            }
        }
        // Runs for a fully owned set too, where the loop above grants nothing but the bundle
        // itself may still be missing from the inventory.
        if (!bundle->ExistsInInventory()) bundle->AddItemToInventory(1, false);
    }
}

}  // namespace

namespace {

// The slider's identity in the record (const or not, as the record), or nullptr for an unknown slider.
template <class Save>
auto* SliderIdentityOf(Save& save, DressUpSliderType sliderType) {
    // Every return must deduce the same pointer type, which a bare nullptr would not. Taking the
    // type from save makes it pointer-to-const for a const record, so the getter and the setter
    // share this one switch.
    decltype(&save.mainBodyStandIdentity.sliderIdentity) none = nullptr;
    switch (sliderType) {
        case DressUpSliderType::MainBody: return &save.mainBodyStandIdentity.sliderIdentity;
        case DressUpSliderType::Limbs: return &save.limbsStandIdentity.sliderIdentity;
        case DressUpSliderType::Head: return &save.headStandIdentity.sliderIdentity;
        case DressUpSliderType::Bundles: return &save.bundlesStandIdentity.sliderIdentity;
    }
    return none;
}

}  // namespace

eng::DateTime DressUpStoreSave::GetSliderReloadTime(DressUpSliderType sliderType) const {
    const SliderStandIdentity* slider = SliderIdentityOf(*this, sliderType);
    if (slider == nullptr) return eng::DateTime::MinValue();
    return ValueText::ParseDateTime(slider->reloadTime).value_or(eng::DateTime::MinValue());
}

void DressUpStoreSave::SetSliderReloadTime(DressUpSliderType sliderType, const eng::DateTime& reloadTime) {
    if (SliderStandIdentity* slider = SliderIdentityOf(*this, sliderType)) slider->reloadTime = ValueText::ToText(reloadTime);
}

void DressUpStoreSave::SetMainBodyStandSaveData(const eng::DateTime& reloadTime, const Items& items) {
    mainBodyStandIdentity = TwoKindStand<ClothingData, AccessoryData>(reloadTime, DressUpSliderType::MainBody, items,
                                                                     &MainBodyStandIdentity::clothingIdentities,
                                                                     &MainBodyStandIdentity::accesoryIdentities);
}

void DressUpStoreSave::SetLimbsStandSaveData(const eng::DateTime& reloadTime, const Items& items) {
    // Every non-empty item is stored unchecked, yet ProcessSavedData looks these ids up among
    // clothing alone, so callers should pass only clothing.
    limbsStandIdentity = OneKindStand(reloadTime, DressUpSliderType::Limbs, items, &LimbsStandIdentity::clothingIdentities);
}

void DressUpStoreSave::SetHeadStandSaveData(const eng::DateTime& reloadTime, const Items& items) {
    headStandIdentity = TwoKindStand<HairData, AccessoryData>(reloadTime, DressUpSliderType::Head, items,
                                                             &HeadStandIdentity::hairIdentities,
                                                             &HeadStandIdentity::accesoryIdentities);
}

void DressUpStoreSave::SetBundlesStandSaveData(const eng::DateTime& reloadTime, const Items& items) {
    bundlesStandIdentity = OneKindStand(reloadTime, DressUpSliderType::Bundles, items, &BundlesStandIdentity::bundleIdentities);
}

void DressUpStoreSave::ProcessSavedData() {
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    // Each manager is null when the hub is missing or holds another class there. The matching
    // lookup then finds nothing and its runtime list ends up empty, while the saved identities
    // stay intact for a later call.
    auto* clothing = hub ? dynamic_cast<ClothingDatabaseManager*>(hub->Clothing()) : nullptr;
    auto* accessories = hub ? dynamic_cast<AccessoriesControllerDatabaseManager*>(hub->Accessory()) : nullptr;
    auto* hair = hub ? dynamic_cast<HairDatabaseManager*>(hub->Hair()) : nullptr;
    auto* bundles = hub ? dynamic_cast<DressUpBundlesDatabaseManager*>(hub->Bundles()) : nullptr;

    // Without the bundles catalogue the grants cannot be worked out; the record stays "1.0" so the
    // next read migrates it instead of losing them.
    if (version == "1.0" && bundles != nullptr) {
        // Changing the version makes the grants run once per record, as a second call no longer
        // sees "1.0". A non-null bundles also proves that hub is set, which makes the dereference
        // below valid.
        version = "2.0";
        GrantPartlyOwnedBundles(*bundles, *hub);
    }

    auto byClothing = [clothing](const std::string& id) { return clothing ? clothing->GetClothingByUniqueID(id) : nullptr; };
    auto byAccessory = [accessories](const std::string& id) {
        return accessories ? accessories->GetAccessoryByUniqueID(id) : nullptr;
    };
    auto byHair = [hair](const std::string& id) { return hair ? hair->GetHairDataByUniqueID(id) : nullptr; };
    auto byBundle = [bundles](const std::string& id) { return bundles ? bundles->GetBundleByUniqueID(id) : nullptr; };
    // Each list is replaced whole, so repeated calls do not pile up records.
    mainBodyClothingStands = Resolve<ClothingData>(mainBodyStandIdentity.clothingIdentities, byClothing);
    mainBodyAccessoryStands = Resolve<AccessoryData>(mainBodyStandIdentity.accesoryIdentities, byAccessory);
    limbsClothingStands = Resolve<ClothingData>(limbsStandIdentity.clothingIdentities, byClothing);
    headAccessoryStands = Resolve<AccessoryData>(headStandIdentity.accesoryIdentities, byAccessory);
    headHairStands = Resolve<HairData>(headStandIdentity.hairIdentities, byHair);
    bundleStands = Resolve<DressUpBundleData>(bundlesStandIdentity.bundleIdentities, byBundle);
}

}  // namespace bm
