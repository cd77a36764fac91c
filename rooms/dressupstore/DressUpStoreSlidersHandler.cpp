/*
 * Restocks the store's sliders, puts stands on their shelves and moves the focus between them.
 * Init takes over the stand lists and loads the save, then CheckandSetSliders handles one slider
 * at a time: restock if its time has passed, build its stands, and focus it if it is the default.
 * The Reload methods write picks into the save record and the Set methods read them back from it,
 * so restocking must finish before placing starts. selectedSlider points into the sliders vector,
 * which must therefore not be resized while that pointer is in use.
 */
#include "rooms/dressupstore/DressUpStoreSlidersHandler.h"

#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimerUtils.h"
#include "framework/ui/QuarnButton.h"
#include "partner/wearables/AccessoriesControllerDatabaseManager.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/DressUpBundlesDatabaseManager.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "rooms/dressupstore/DressUpStoreController.h"
#include "rooms/dressupstore/DressUpStoreUIController.h"
#include "rooms/dressupstore/MannequinStands.h"
#include "rooms/stores/BaseStandController.h"
#include "rooms/stores/StandSliderController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "rooms/dressupstore/DressUpStoreSaveDataManager.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

namespace {

using Wearables = std::vector<std::shared_ptr<CharacterCustomizationData>>;

// Gives null when the project references are not available, so callers have to test the result.
ItemDatabaseManager* Hub() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Databases() : nullptr;
}

// Takes the getter as a member pointer and casts what it returns. Since dynamic_cast turns both
// null and a foreign type into null, one null test by the caller covers a missing hub, a missing
// database and a database of another type.
template <class Catalogue>
Catalogue* CatalogueOf(BaseDatabaseManager* (ItemDatabaseManager::*get)() const) {
    ItemDatabaseManager* hub = Hub();
    return hub != nullptr ? dynamic_cast<Catalogue*>((hub->*get)()) : nullptr;
}

// What a pick must not repeat: the entry's picks so far and what the slider shows of that kind.
template <class Shown>
Wearables Exclusions(const Wearables& picked, const std::vector<std::shared_ptr<Shown>>& shown) {
    // Copying into the base-class list lets clothing, hair and accessories share one exclusion
    // type. With C picked and A and B on show the result is C, A, B. Empty entries are carried
    // along too, since picks may be empty.
    Wearables excluded = picked;
    excluded.insert(excluded.end(), shown.begin(), shown.end());
    return excluded;
}

// None means "not clothing". ReloadMainBodySlider relies on that to send the entry to the
// accessory catalogue, so a new clothing stand type needs a case here.
ClothingType ClothingOf(MainBodyStandType type) {
    switch (type) {
        case MainBodyStandType::Top: return ClothingType::Top;
        case MainBodyStandType::Full: return ClothingType::Full;
        case MainBodyStandType::Bottom: return ClothingType::Bottom;
        default: return ClothingType::None;
    }
}

// Asked only for entries that ClothingOf has turned down, so the clothing stand types can fall to
// the default.
AccessoryType AccessoryOf(MainBodyStandType type) {
    switch (type) {
        case MainBodyStandType::TailAccesory: return AccessoryType::Tail;
        case MainBodyStandType::BackAccesory: return AccessoryType::Back;
        default: return AccessoryType::None;
    }
}

ClothingType ClothingOf(LimbsStandType type) {
    switch (type) {
        case LimbsStandType::Shoes: return ClothingType::Shoes;
        case LimbsStandType::Socks: return ClothingType::Socks;
        case LimbsStandType::Gloves: return ClothingType::Gloves;
        default: return ClothingType::None;
    }
}

AccessoryType AccessoryOf(HeadStandType type) {
    switch (type) {
        case HeadStandType::HatAccessory: return AccessoryType::Hat;
        case HeadStandType::FaceAccessory: return AccessoryType::Face;
        case HeadStandType::EyesAccessory: return AccessoryType::Eyes;
        case HeadStandType::LowerFaceAccessory: return AccessoryType::LowerFace;
        case HeadStandType::HelmetAccessory: return AccessoryType::Helmet;
        case HeadStandType::EarAccessory: return AccessoryType::Ears;
        default: return AccessoryType::None;
    }
}

// Without a hub an item counts as unlocked. The answer goes to SetStand as its locked flag; a
// locked item still gets a stand.
bool Locked(const ClothingData& item) {
    ItemDatabaseManager* hub = Hub();
    return hub != nullptr && !hub->IsSubcategoryUnlocked(item.Type());
}
bool Locked(const AccessoryData& item) {
    ItemDatabaseManager* hub = Hub();
    return hub != nullptr && !hub->IsSubcategoryUnlocked(item.Type());
}

}  // namespace

// The lists come in by value because this routine suspends while the save loads, and the caller's
// own lists may be gone by the time it resumes.
eng::Routine DressUpStoreSlidersHandler::Init(std::vector<DressUpStoreSlider> storeSliders, DressUpSliderType first,
                                              std::vector<MainBodyStandStruct> mainBody, std::vector<LimbStandStruct> limbs,
                                              std::vector<HeadStandStruct> head, std::vector<BundleStandStruct> bundles,
                                              DressUpStoreController* controller) {
    sliders = std::move(storeSliders);
    defaultSlider = first;
    mainBodyStandTypesToAdd = std::move(mainBody);
    limbStandTypesToAdd = std::move(limbs);
    headStandTypeToAdd = std::move(head);
    bundleStandTypeToAdd = std::move(bundles);
    storeController = controller;
    // The old pointer aimed into the previous contents of sliders. Until the load is done there is
    // no selected slider, which the focus methods accept.
    selectedSlider = nullptr;
    // The save has to be loaded before the sliders are checked: reload times and stock both come
    // from the record.
    co_await LoadFromSaveManager();
    for (DressUpStoreSlider& slider : sliders)
        if (slider.slider) slider.slider->Init(controller);
    // Set before the first focus, so that focus sends the default shelf out and then in again.
    selectedSlider = GetSlider(defaultSlider);
    // Started, not awaited: Init finishes while the shelves are still being filled over the
    // following frames.
    StartRoutine(CheckandSetSliders());
}

eng::Routine DressUpStoreSlidersHandler::LoadFromSaveManager() {
    // Without a keeper this ends at once. Each slider then counts as due, its picks are not stored
    // and no stock stands are placed.
    if (DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper()) co_await keeper->LoadFromSaveManager();
}

// Returns a pointer into sliders, or null when the type has no entry. If a type is listed twice,
// the first entry wins.
DressUpStoreSlider* DressUpStoreSlidersHandler::GetSlider(DressUpSliderType type) {
    for (DressUpStoreSlider& slider : sliders)
        if (slider.type == type) return &slider;
    return nullptr;
}

eng::DateTime DressUpStoreSlidersHandler::HeldReloadTime(DressUpSliderType type) {
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    // The minimum time lies before the current one, so the caller treats the slider as due for a
    // restock.
    if (keeper == nullptr) return eng::DateTime::MinValue();
    eng::DateTime reloadTime = keeper->SaveData().GetSliderReloadTime(type);
    const DressUpStoreSlider* slider = GetSlider(type);
    // The wait allowed is the slider's own stock duration. When HoldStoredWait reports a change,
    // the new time is stored and written at once, so the next reading starts from it and not from
    // the old value.
    if (slider != nullptr &&
        TimerUtils::HoldStoredWait(reloadTime, NTimeManager::CurrentTime(), eng::TimeSpan::FromHours(slider->reloadTimeInHours))) {
        keeper->SaveData().SetSliderReloadTime(type, reloadTime);
        keeper->WriteDressUpStoreSaveData();
    }
    return reloadTime;
}

eng::Routine DressUpStoreSlidersHandler::CheckandSetSliders() {
    for (size_t i = 0; i < sliders.size(); ++i) {
        // Copied before the waits below, so the rest of the pass does not depend on a reference
        // into sliders.
        const DressUpSliderType type = sliders[i].type;
        // The comparison is strict: with a reload time of 20:00, opening at 19:59 or exactly 20:00
        // keeps the stock, and a moment later replaces it.
        if (HeldReloadTime(type) < NTimeManager::CurrentTime()) co_await ReloadSlider(type);
        co_await SetSlider(type);
        // The default slider is focused as soon as its own stands are there, without waiting for
        // the rest. FocusSlider starts a separate routine, so this loop goes on filling the others
        // meanwhile.
        if (type == defaultSlider) FocusSlider(type);
        // Gives the frame back between sliders so that the set-up is spread out.
        co_await eng::WaitForEndOfFrame{};
    }
}

// ---- Restocking ------------------------------------------------------------------------------

eng::Routine DressUpStoreSlidersHandler::ReloadSlider(DressUpSliderType type) {
    switch (type) {
        case DressUpSliderType::MainBody: co_await ReloadMainBodySlider(); break;
        case DressUpSliderType::Limbs: co_await ReloadLimbsSlider(); break;
        case DressUpSliderType::Head: co_await ReloadHeadSlider(); break;
        case DressUpSliderType::Bundles: co_await ReloadBundleSlider(); break;
    }
    // StorePicks changes the record in memory only. Here it is processed and then written, the
    // same order as after a load. The keeper is fetched anew because frames have passed since the
    // restock began.
    if (DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper()) {
        keeper->SaveData().ProcessSavedData();
        keeper->WriteDressUpStoreSaveData();
    }
}

eng::Routine DressUpStoreSlidersHandler::StorePicks(DressUpSliderType type, std::vector<Item> picks) {
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    const DressUpStoreSlider* slider = GetSlider(type);
    if (keeper != nullptr && slider != nullptr) {
        DressUpStoreSave& save = keeper->SaveData();
        // The new wait counts from the moment of the restock, not from the old reload time: stock
        // due at 20:00 but renewed at 23:00 with 12 hours lasts until 11:00.
        const eng::DateTime reloadTime = NTimeManager::CurrentTime().AddHours(slider->reloadTimeInHours);
        // Picks and reload time go into the record in one call, so a slider does not get new stock
        // with an old time.
        switch (type) {
            case DressUpSliderType::MainBody: save.SetMainBodyStandSaveData(reloadTime, picks); break;
            case DressUpSliderType::Limbs: save.SetLimbsStandSaveData(reloadTime, picks); break;
            case DressUpSliderType::Head: save.SetHeadStandSaveData(reloadTime, picks); break;
            case DressUpSliderType::Bundles: save.SetBundlesStandSaveData(reloadTime, picks); break;
        }
    }
    // The frame passes even when nothing was stored, so callers always resume on a later frame.
    co_await eng::WaitForEndOfFrame{};
}

// Every entry makes exactly numberToShow picks, an empty one when nothing is left, so no entry
// waits for an item that will never come.
eng::Routine DressUpStoreSlidersHandler::ReloadMainBodySlider() {
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    auto* clothing = CatalogueOf<ClothingDatabaseManager>(&ItemDatabaseManager::Clothing);
    auto* accessories = CatalogueOf<AccessoriesControllerDatabaseManager>(&ItemDatabaseManager::Accessory);
    std::vector<Item> picks;
    for (const MainBodyStandStruct& entry : mainBodyStandTypesToAdd) {
        Wearables entryPicks;
        const ClothingType cloth = ClothingOf(entry.standType);
        for (int i = 0; i < entry.numberToShow; ++i) {
            std::shared_ptr<CharacterCustomizationData> pick;
            // Three outcomes: without a keeper the pick stays empty, a type known to ClothingOf
            // asks the clothing catalogue, and the rest ask the accessory catalogue. TailAccesory,
            // for instance, gives ClothingType::None first and AccessoryType::Tail after that.
            if (keeper != nullptr && cloth != ClothingType::None) {
                // The record still holds the outgoing stock here, because StorePicks runs after
                // the loops. Items now on the shelf are therefore excluded from the new choice.
                const Wearables excluded = Exclusions(entryPicks, keeper->SaveData().MainBodyClothingStands());
                if (clothing != nullptr) pick = clothing->GetRandomClothingData(false, cloth, &excluded);
            } else if (keeper != nullptr) {
                const Wearables excluded = Exclusions(entryPicks, keeper->SaveData().MainBodyAccessoryStands());
                if (accessories != nullptr) pick = accessories->GetRandomAccessoryData(false, AccessoryOf(entry.standType), &excluded);
            }
            // Pushed even when empty, which keeps the count: three to show with one item left
            // gives one item and two empty entries. The Set methods pass over the empty ones.
            entryPicks.push_back(pick);
        }
        picks.insert(picks.end(), entryPicks.begin(), entryPicks.end());
    }
    co_await StorePicks(DressUpSliderType::MainBody, std::move(picks));
}

eng::Routine DressUpStoreSlidersHandler::ReloadLimbsSlider() {
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    auto* clothing = CatalogueOf<ClothingDatabaseManager>(&ItemDatabaseManager::Clothing);
    std::vector<Item> picks;
    for (const LimbStandStruct& entry : limbStandTypesToAdd) {
        Wearables entryPicks;
        for (int i = 0; i < entry.numberToShow; ++i) {
            std::shared_ptr<CharacterCustomizationData> pick;
            // Limb stands hold clothing only, so this one catalogue serves shoes, socks and gloves
            // alike.
            if (keeper != nullptr && clothing != nullptr) {
                const Wearables excluded = Exclusions(entryPicks, keeper->SaveData().LimbsClothingStands());
                pick = clothing->GetRandomClothingData(false, ClothingOf(entry.standType), &excluded);
            }
            entryPicks.push_back(pick);
        }
        picks.insert(picks.end(), entryPicks.begin(), entryPicks.end());
    }
    co_await StorePicks(DressUpSliderType::Limbs, std::move(picks));
}

eng::Routine DressUpStoreSlidersHandler::ReloadHeadSlider() {
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    auto* hair = CatalogueOf<HairDatabaseManager>(&ItemDatabaseManager::Hair);
    auto* accessories = CatalogueOf<AccessoriesControllerDatabaseManager>(&ItemDatabaseManager::Accessory);
    std::vector<Item> picks;
    for (const HeadStandStruct& entry : headStandTypeToAdd) {
        Wearables entryPicks;
        for (int i = 0; i < entry.numberToShow; ++i) {
            std::shared_ptr<CharacterCustomizationData> pick;
            // Hair has its own catalogue and its own list in the record, so it is compared with
            // the hair on show only; other head types are compared with the accessories on show.
            if (keeper != nullptr && entry.standType == HeadStandType::HairStyle) {
                const Wearables excluded = Exclusions(entryPicks, keeper->SaveData().HeadHairStands());
                if (hair != nullptr) pick = hair->GetRandomHairData(false, &excluded);
            } else if (keeper != nullptr) {
                const Wearables excluded = Exclusions(entryPicks, keeper->SaveData().HeadAccessoryStands());
                if (accessories != nullptr) pick = accessories->GetRandomAccessoryData(false, AccessoryOf(entry.standType), &excluded);
            }
            entryPicks.push_back(pick);
        }
        picks.insert(picks.end(), entryPicks.begin(), entryPicks.end());
    }
    co_await StorePicks(DressUpSliderType::Head, std::move(picks));
}

eng::Routine DressUpStoreSlidersHandler::ReloadBundleSlider() {
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    auto* bundles = CatalogueOf<DressUpBundlesDatabaseManager>(&ItemDatabaseManager::Bundles);
    std::vector<Item> picks;
    for (const BundleStandStruct& entry : bundleStandTypeToAdd) {
        // Bundles are not CharacterCustomizationData, so Exclusions does not fit and the same list
        // is put together by hand below.
        std::vector<std::shared_ptr<DressUpBundleData>> entryPicks;
        for (int i = 0; i < entry.numberToShow; ++i) {
            std::shared_ptr<DressUpBundleData> pick;
            // An entry whose type is not FullOutfit still adds its numberToShow picks, each of
            // them empty.
            if (keeper != nullptr && bundles != nullptr && entry.standType == BundleStandType::FullOutfit) {
                std::vector<std::shared_ptr<DressUpBundleData>> excluded = entryPicks;
                const auto& shown = keeper->SaveData().BundleStands();
                excluded.insert(excluded.end(), shown.begin(), shown.end());
                pick = bundles->GetRandomBundle(&excluded);
            }
            entryPicks.push_back(pick);
        }
        picks.insert(picks.end(), entryPicks.begin(), entryPicks.end());
    }
    co_await StorePicks(DressUpSliderType::Bundles, std::move(picks));
}

// ---- Placing stands --------------------------------------------------------------------------

eng::Routine DressUpStoreSlidersHandler::SetSlider(DressUpSliderType type) {
    DressUpStoreSlider* slider = GetSlider(type);
    // The Set methods below look the slider up again and use it without a null test; this exit is
    // what allows that.
    if (slider == nullptr) co_return;
    // Old stands go first and the clearing is awaited, so new stands are not mixed with those of
    // the last set-up.
    if (slider->slider) co_await slider->slider->ClearSlider();
    switch (type) {
        case DressUpSliderType::MainBody: co_await SetMainBodySlider(); break;
        case DressUpSliderType::Limbs: co_await SetLimbsSlider(); break;
        case DressUpSliderType::Head: co_await SetHeadSlider(); break;
        case DressUpSliderType::Bundles: co_await SetBundleSlider(); break;
    }
}

// Template and item are held by value to keep them alive over the wait. The slider and the stands
// list are plain pointers: the list belongs to the calling Set method, which stays suspended until
// this routine is done.
eng::Routine DressUpStoreSlidersHandler::AddStand(DressUpStoreSlider* slider, std::shared_ptr<const eng::Template> mannequin,
                                                  Item item, bool locked, std::vector<eng::Ref<BaseStandController>>* stands) {
    BaseStandController* stand = nullptr;
    if (mannequin != nullptr && slider->slider) {
        eng::GameObject* made = eng::Instantiate(*mannequin, slider->slider->gameObject());
        stand = made != nullptr ? made->GetComponent<BaseStandController>() : nullptr;
    }
    // The stand may be destroyed during the frame that follows. A Ref can tell, a raw pointer
    // could not.
    const eng::Ref<BaseStandController> standRef(stand);
    co_await eng::WaitForEndOfFrame{};
    // Also the way out when there was no template, no shelf or no stand component: a frame passes
    // and the list stays as it was.
    if (!standRef) co_return;
    stands->push_back(standRef);
    if (auto* bundle = dynamic_cast<BundlesSliderMannequinStand*>(standRef.Get())) {
        // The stand keeps these callbacks and may call them after the handler has gone, so they
        // hold a Ref and test it first.
        const eng::Ref<DressUpStoreSlidersHandler> self(this);
        bundle->hideLoadingScreen = [self] {
            DressUpStoreUIController* ui = self && self->storeController ? self->storeController->UIController() : nullptr;
            if (ui != nullptr) ui->ToggleLoadingScreen(false);
        };
        bundle->focusSlider = [self](DressUpSliderType type) { if (self) self->FocusSlider(type); };
    }
    // Bundle stands get no store.
    NStoreObject* store = slider->type == DressUpSliderType::Bundles ? nullptr : slider->store;
    standRef->SetStand(std::move(item), store, storeController.Get(), slider->slider.Get(), locked);
}

eng::Routine DressUpStoreSlidersHandler::FinishSlider(DressUpStoreSlider* slider, std::shared_ptr<const eng::Template> outOfStock,
                                                      std::vector<eng::Ref<BaseStandController>>* stands) {
    // The bundles slider is left out: it gets no replacement stand, and its outOfStock flag is not
    // touched here.
    if (slider->type != DressUpSliderType::Bundles) {
        // Reset first, so a slider that was empty last time loses the flag once it has stands
        // again.
        slider->outOfStock = false;
        // The test is on stands made, not on picks stored. Picks that were all empty, or that
        // matched no template, also count as out of stock.
        if (stands->empty()) {
            eng::Log::Info("Out of stock");
            slider->outOfStock = true;
            if (outOfStock != nullptr && slider->slider) {
                eng::GameObject* made = eng::Instantiate(*outOfStock, slider->slider->gameObject());
                if (auto* stand = made != nullptr ? made->GetComponent<BaseStandController>() : nullptr) {
                    stands->push_back(stand);
                    // A null item marks the replacement stand. It joins the list like an ordinary
                    // one, so the shelf still has something to show.
                    stand->SetStand(nullptr, slider->store, storeController.Get(), slider->slider.Get(), false);
                }
            }
        }
    }
    if (!slider->slider) co_return;
    // The shelf gets the full list before stands are hidden, including those that will stay out of
    // sight until it is focused.
    slider->slider->SetSliderStands(*stands);
    // The stands pop in when their slider comes into focus; until then they stay out of sight.
    if (!slider->slider->IsFocused())
        for (const auto& stand : *stands)
            if (stand) stand->Hide();
}

// Identities that no longer resolve give empty entries in the record; they are skipped here.
eng::Routine DressUpStoreSlidersHandler::SetMainBodySlider() {
    DressUpStoreSlider* slider = GetSlider(DressUpSliderType::MainBody);
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    std::vector<eng::Ref<BaseStandController>> stands;
    if (keeper != nullptr) {
        // A copy, not a reference: AddStand waits a frame per item, and a new read of the save
        // during that time replaces the record's contents.
        const auto clothes = keeper->SaveData().MainBodyClothingStands();
        for (const auto& cloth : clothes) {
            if (!cloth) continue;
            const ClothingType type = cloth->Type();
            // Full and Top share the torso template and Bottom uses the legs. Another type gives
            // null, so AddStand makes no stand for it.
            const auto mannequin = type == ClothingType::Full || type == ClothingType::Top ? torsoMannequin
                                   : type == ClothingType::Bottom                         ? legsMannequin
                                                                                          : nullptr;
            co_await AddStand(slider, mannequin, cloth, Locked(*cloth), &stands);
        }
        // Accessories follow the clothes on the shelf, whatever order the entries had in the stand
        // list.
        const auto accessories = keeper->SaveData().MainBodyAccessoryStands();
        for (const auto& accessory : accessories) {
            if (!accessory) continue;
            const AccessoryType type = accessory->Type();
            const auto mannequin = type == AccessoryType::Back || type == AccessoryType::Tail ? torsoMannequin : nullptr;
            co_await AddStand(slider, mannequin, accessory, Locked(*accessory), &stands);
        }
    }
    // The torso template doubles as the out-of-stock stand here, as the feet and bust templates do
    // for limbs and head.
    co_await FinishSlider(slider, torsoMannequin, &stands);
}

eng::Routine DressUpStoreSlidersHandler::SetLimbsSlider() {
    DressUpStoreSlider* slider = GetSlider(DressUpSliderType::Limbs);
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    std::vector<eng::Ref<BaseStandController>> stands;
    if (keeper != nullptr) {
        const auto clothes = keeper->SaveData().LimbsClothingStands();
        for (const auto& cloth : clothes) {
            if (!cloth) continue;
            const ClothingType type = cloth->Type();
            // Shoes and socks share the feet template; gloves take the hands.
            const auto mannequin = type == ClothingType::Gloves                               ? handsMannequin
                                   : type == ClothingType::Shoes || type == ClothingType::Socks ? feetMannequin
                                                                                                : nullptr;
            co_await AddStand(slider, mannequin, cloth, Locked(*cloth), &stands);
        }
    }
    co_await FinishSlider(slider, feetMannequin, &stands);
}

eng::Routine DressUpStoreSlidersHandler::SetHeadSlider() {
    DressUpStoreSlider* slider = GetSlider(DressUpSliderType::Head);
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    std::vector<eng::Ref<BaseStandController>> stands;
    if (keeper != nullptr) {
        // Hair is placed before accessories and passed as not locked, whereas accessories go
        // through the subcategory check.
        const auto hairs = keeper->SaveData().HeadHairStands();
        for (const auto& hair : hairs)
            if (hair) co_await AddStand(slider, bustMannequin, hair, false, &stands);
        const auto accessories = keeper->SaveData().HeadAccessoryStands();
        for (const auto& accessory : accessories)
            if (accessory) co_await AddStand(slider, bustMannequin, accessory, Locked(*accessory), &stands);
    }
    co_await FinishSlider(slider, bustMannequin, &stands);
}

eng::Routine DressUpStoreSlidersHandler::SetBundleSlider() {
    DressUpStoreSlider* slider = GetSlider(DressUpSliderType::Bundles);
    DressUpStoreSaveDataManager* keeper = DressUpStoreController::SaveKeeper();
    std::vector<eng::Ref<BaseStandController>> stands;
    if (keeper != nullptr) {
        // Bundles are passed as not locked too, and they all use the one outfit template.
        const auto bundles = keeper->SaveData().BundleStands();
        for (const auto& bundle : bundles)
            if (bundle) co_await AddStand(slider, bundleOutfitMannequin, bundle, false, &stands);
    }
    co_await FinishSlider(slider, nullptr, &stands);
}

void DressUpStoreSlidersHandler::UnlockStands() {
    // Only forwards to the shelves: stands stay in place, and neither stock nor save is touched
    // here.
    for (DressUpStoreSlider& slider : sliders)
        if (slider.slider) slider.slider->UnlockStands();
}

// ---- Focus -----------------------------------------------------------------------------------

void DressUpStoreSlidersHandler::FocusSlider(DressUpSliderType type) {
    // A request made during a focus change is dropped, not queued, so a caller cannot count on its
    // slider being shown.
    if (isBusy) return;
    if (focusSliderCoroutine.IsValid() && !focusSliderCoroutine.Done()) StopRoutine(focusSliderCoroutine);
    focusSliderCoroutine = StartRoutine(FocusSliderEnumerator(type));
}

eng::Routine DressUpStoreSlidersHandler::FocusSliderEnumerator(DressUpSliderType type) {
    isBusy = true;
    DressUpStoreUIController* ui = storeController ? storeController->UIController() : nullptr;
    // Refs are kept in a local list so that the same buttons disabled now are enabled again at the
    // end, even if the UI controller has gone by then.
    std::vector<eng::Ref<QuarnButton>> buttons;
    if (ui != nullptr)
        buttons = {ui->mainBodySliderButton, ui->limbsBodySliderButton, ui->headBodySliderButton, ui->bundlesButton};
    // The button list must keep the order of the enum, whose values are taken to start at 1: value
    // 3 gives index 2, the head button.
    const int chosen = static_cast<int>(type) - 1;
    // With a value outside 1 to 4 the marks stay as they were, but the rest of the routine still
    // runs.
    if (chosen >= 0 && chosen < 4)
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]) buttons[i]->MarkAsSelected(static_cast<int>(i) == chosen);
    for (const auto& button : buttons)
        if (button) button->SetEnabled(false);

    // The old shelf leaves, a gap follows, and only then does the new one arrive. The three waits
    // add up to the time the buttons stay disabled.
    co_await FocusSliderOut(selectedSlider);
    co_await eng::WaitForSeconds{FocusGapWait};
    // A type without a slider keeps the current selection, so the shelf that has just left comes
    // back and the store is not left without one.
    if (DressUpStoreSlider* next = GetSlider(type)) selectedSlider = next;
    co_await FocusSliderIn(selectedSlider);

    // Fetched again because the waits above take time in which the controller or its UI may have
    // gone.
    if (DressUpStoreUIController* shown = storeController ? storeController->UIController() : nullptr) shown->ShowAllUI();
    // Comes after selectedSlider has changed, so the timer is refreshed with the new selection in
    // place.
    if (storeController) storeController->UpdateReloadTimer();
    // The bundle stand is told only now, when its shelf has been brought in. Stands of other kinds
    // fail the cast and are left alone.
    if (type == DressUpSliderType::Bundles && selectedSlider != nullptr && selectedSlider->slider)
        if (auto* stand = dynamic_cast<BundlesSliderMannequinStand*>(selectedSlider->slider->SelectedStand())) stand->SetSelected();
    for (const auto& button : buttons)
        if (button) button->SetEnabled(true);
    // Cleared last, after the buttons are enabled. Until this line runs FocusSlider ignores
    // requests, so an early exit added above would have to clear it as well.
    isBusy = false;
}

eng::Routine DressUpStoreSlidersHandler::FocusSliderOut(DressUpStoreSlider* slider) {
    if (slider != nullptr && slider->slider) slider->slider->FocusSlider(false);
    // The wait runs even with no slider to move, so the change takes the same time in each case.
    co_await eng::WaitForSeconds{FocusOutWait};
}

eng::Routine DressUpStoreSlidersHandler::FocusSliderIn(DressUpStoreSlider* slider) {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    // The sound starts together with the shelf's arrival and is skipped when references or audio
    // are missing; the focus itself does not depend on it.
    if (refs != nullptr && refs->Audio() != nullptr) refs->Audio()->PlayChangeShopCategory();
    if (slider != nullptr && slider->slider) slider->slider->FocusSlider(true);
    co_await eng::WaitForSeconds{FocusInWait};
}

}  // namespace bm
