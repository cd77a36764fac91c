/*
 * Shows a dress-up bundle on a mannequin and gives it to the player when tapped. SetStand keeps
 * the bundle and starts a routine that first loads the saved look, then puts the bundle's items
 * over it and builds one icon per item. A tap while the price panel is hidden only shows the
 * panel; a tap while it is showing gives the bundle. Giving adds the rewards and unlocks, empties
 * the stand, and then either reloads the store or moves on to another slider. The base's data
 * decides what is given, while dressUpBundleData feeds the dressing routine.
 */
#include "rooms/dressupstore/BundlesSliderMannequinStand.h"

#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/Quest.h"
#include "economy/rewards/RewardsManager.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/face/FaceController.h"
#include "partner/skin/SkinController.h"
#include "partner/wearables/DressUpBundlesDatabaseManager.h"
#include "partner/wearables/HairController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rooms/stores/BaseSliderStoreController.h"
#include "rooms/stores/StandSliderController.h"
#include "services/localization/Localization.h"
#include "services/project/ProjectSettings.h"
#include "shell/databases/ItemDatabaseManager.h"

namespace bm {

void BundlesSliderMannequinStand::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                           BaseSliderStoreController* owner, StandSliderController* slider,
                                           bool locked) {
    // This already picks the stand's state, so SetBuyMethod below can run before dressUpBundleData
    // is assigned here.
    BaseMannequinStand::SetStand(item, itemStore, owner, slider, locked);
    // DressMannequin appends to this list, so thumbnails of the previous bundle have to go first.
    thumbnails.clear();
    dressUpBundleData = std::dynamic_pointer_cast<DressUpBundleData>(item);
    if (!dressUpBundleData) return;
    const DailyTasksManager* tasks = DailyTasksManager::Registered();
    // The bundle's name serves as the localization key and the daily streak as its argument, with
    // 0 when no task manager is registered.
    if (eng::Text* title = bundleTitle.Get())
        title->SetText(Localization::Get(dressUpBundleData->name, std::to_string(tasks ? tasks->Streak() : 0)));
    StartRoutine(DressMannequin());
}

eng::Routine BundlesSliderMannequinStand::DressMannequin() {
    // The saved look is loaded in full before any bundle item goes on, so the items end up on top
    // of it. Each read is awaited, which can spread this routine over several frames.
    if (SkinController* skin = skinController.Get()) co_await skin->ReadFromSaveManagerOnGameDataLoadedEnumerator();
    if (FaceController* face = faceController.Get()) co_await face->ReadFromSaveManagerOnGameDataLoadedEnumerator();
    if (FaceAnimatorController* relay = faceAnimatorController.Get()) relay->OnGameDataLoaded();
    if (auto* hair = dynamic_cast<HairController*>(hairController.Get()))
        co_await hair->ReadFromSaveManagerOnGameDataLoadedEnumerator();
    // Read only after the awaits, because GiveBundle can have set the member to null in the
    // meantime. The local copy then keeps the bundle alive through the loop.
    const std::shared_ptr<DressUpBundleData> bundle = dressUpBundleData;
    if (!bundle) co_return;
    for (const auto& item : bundle->BundleItems()) {
        // Recorded for every item, so one that is neither clothing, accessory nor hair still gets
        // an icon although the mannequin does not wear it.
        thumbnails.push_back(item->thumbnailResourcePath);
        if (const auto clothing = std::dynamic_pointer_cast<ClothingData>(item)) WearClothing(clothing);
        else if (const auto accessory = std::dynamic_pointer_cast<AccessoryData>(item)) WearAccessory(accessory);
        else if (const auto hair = std::dynamic_pointer_cast<HairData>(item)) WearHair(hair);
    }
    if (eng::GameObject* panel = priceMarker.Get()) {
        // Only the symbol and the currency icon are switched off. The panel itself is left alone,
        // because OnTap reads its active state.
        for (const char* name : {PriceSymbolName, CurrencyIconName})
            if (eng::GameObject* child = Helper::FindInChildren(panel, name)) child->SetActive(false);
    }
    // Has to follow the loop, which fills the thumbnails the icons are made from.
    SetIcons();
}

void BundlesSliderMannequinStand::SetIcons() {
    if (!iconPrefab) return;
    for (const std::string& thumbnail : thumbnails) {
        eng::GameObject* icon = eng::Instantiate(*iconPrefab, iconsParent.Get(), false);
        if (icon == nullptr) continue;
        if (eng::GameObject* symbol = Helper::FindInChildren(icon, IconImageName))
            if (auto* image = symbol->GetComponent<eng::Image>()) image->sprite = thumbnail;
        // Kept even when the image child was not found, so that DestroyIcons can still remove the
        // object.
        icons.emplace_back(icon);
    }
}

void BundlesSliderMannequinStand::DestroyIcons() {
    // An icon whose reference no longer yields an object is skipped. Emptying the list afterwards
    // makes a repeated call harmless.
    for (const auto& icon : icons)
        if (eng::GameObject* object = icon.Get()) eng::Destroy(object);
    icons.clear();
}

void BundlesSliderMannequinStand::SetBuyMethod() {
    const auto* bundle = dynamic_cast<const BundleData*>(data.get());
    // A bundle also counts as sold when it is not in the inventory itself but has nothing new to
    // offer, as when the player got its items one by one.
    if (data && (data->ExistsInInventory() || (bundle != nullptr && !bundle->OffersAnythingNew()))) {
        SetAsSold();
        return;
    }
    currentState = StandState::Selling;
    if (priceMarker && priceTextMesh) {
        priceMarker->SetActive(true);
        // Taken from data because the base SetStand can call this before the derived one has
        // stored the bundle.
        dressUpBundleData = std::dynamic_pointer_cast<DressUpBundleData>(data);
    }
}

// Showing the panel is also what marks the stand as selected: OnTap tests that panel to decide
// between showing and giving.
void BundlesSliderMannequinStand::SetSelected() {
    if (eng::GameObject* panel = priceMarker.Get()) panel->SetActive(true);
}

void BundlesSliderMannequinStand::OnTap() {
    BaseSliderStoreController* owner = storeController.Get();
    // A tap that fails one of these tests returns before the flag is cleared, so it is not used
    // up.
    if (currentState != StandState::Selling || !standIsFirstTapped || owner == nullptr || !owner->IsIdle()) return;
    // The tap is used up here, so that a second listener of the same tap cannot take the bundle
    // right after the first one showed its price.
    standIsFirstTapped = false;
    eng::GameObject* panel = priceMarker.Get();
    if (panel == nullptr || !panel->ActiveSelf()) {
        SetSelected();
        return;
    }
    if (StandSliderController* slider = sliderController.Get()) slider->SetSelectedStand(this);
    GiveBundle();
}

void BundlesSliderMannequinStand::GiveBundle() {
    // Works from data, which is set to null further down, so a second call after a successful one
    // stops at the next line.
    const std::shared_ptr<DressUpBundleData> bundle = std::dynamic_pointer_cast<DressUpBundleData>(data);
    if (!bundle) return;
    // Taking a bundle of nothing new would use the stand and the task up for nothing.
    if (!bundle->OffersAnythingNew()) {
        SetAsSold();
        return;
    }
    if (DailyTasksManager* tasks = DailyTasksManager::Registered()) tasks->UpdateTask(Quest::BuySomethingAtBoutique);

    // The popup shows only what the player gains: items already owned stay out of the batch.
    DressUpBundleData missing;
    // With four items of which one is owned, the batch holds three. It has to be built before the
    // bundle goes into the inventory below, since that can change what counts as owned.
    for (const auto& ref : bundle->bundleItems)
        if (const auto item = ref.Get(); item && !item->ExistsInInventory()) missing.bundleItems.push_back(ref);
    if (RewardsManager* rewards = RewardsManager::Instance()) {
        rewards->StartTransaction();
        rewards->AddBundle(missing);
        rewards->Commit();
    }
    // Uses the full bundle, not the reduced batch, and runs even when there is no rewards manager.
    bundle->AddItemToInventory(1, true);

    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    // Goes over all items, including those owned before, so that no clothing or accessory type in
    // the bundle stays locked. Hair has no subcategory to unlock here.
    for (const auto& item : bundle->BundleItems()) {
        if (hub == nullptr) break;
        if (const auto* clothing = dynamic_cast<const ClothingData*>(item.get())) {
            if (!hub->IsSubcategoryUnlocked(clothing->Type())) hub->UnlockSubcategory(clothing->Type());
        } else if (const auto* accessory = dynamic_cast<const AccessoryData*>(item.get())) {
            if (!hub->IsSubcategoryUnlocked(accessory->Type())) hub->UnlockSubcategory(accessory->Type());
        }
    }

    // The stand lets go of its item before ItemPurchased runs. The local bundle pointer keeps the
    // record alive until the end of this method.
    data = nullptr;
    dressUpBundleData = nullptr;
    DestroyIcons();
    ItemPurchased();
    if (hideLoadingScreen) hideLoadingScreen();

    const auto* bundles = hub ? dynamic_cast<const DressUpBundlesDatabaseManager*>(hub->Bundles()) : nullptr;
    // Asked after the bundle was added, so the answer reflects this purchase. A missing hub or
    // bundle catalogue counts as nothing left to sell and leads to the slider change.
    if (bundles != nullptr && bundles->HaveBundlesToSell()) {
        if (BaseSliderStoreController* owner = storeController.Get()) owner->ChangeToReloadState();
    } else {
        StartRoutine(ChangeSliders());
    }
}

eng::Routine BundlesSliderMannequinStand::ChangeSliders() {
    co_await eng::WaitForSeconds{ChangeSlidersDelay};
    // The callback is tested after the wait, so one that is set or removed during the delay is
    // respected.
    if (focusSlider) focusSlider(DressUpSliderType::MainBody);
}

}  // namespace bm
