/*
 * Fills the dress-up grid for the open category and orders it with the worn item in mind. Enter
 * shows the category's menu, marks its button and starts LoadItemsData for the starting
 * subcategory; OpenSubcategory starts it again for a clicked button. The LoadItemsData overrides
 * await the base, which marks the button and empties the grid's list, then set the slider, append
 * owned records and await LoadGrid. FindWornItem differs by category: accessories, clothing and
 * hair ask the partner's controllers, face and skin the looks the scene recorded. Enter also sets
 * buttonsHandler, without which nothing is loaded.
 */
#include "partner/dressup/DressUpCategoryStates.h"

#include <algorithm>

#include "partner/catalogues/DressUpCatalogues.h"
#include "partner/controller/PartnerController.h"
#include "partner/dressup/DressUpSceneController.h"
#include "partner/wearables/AccessoriesController.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/HairController.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {

namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }

template <class T>
T* Catalogue(BaseDatabaseManager* (ItemDatabaseManager::*get)() const) {
    // Null at any stage, be it references, hub or a catalogue of another type, comes out as null,
    // and callers then append nothing.
    ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : nullptr;
    return hub != nullptr ? dynamic_cast<T*>((hub->*get)()) : nullptr;
}

void SetSlider(DressUpSliderType slider) {
    if (Refs() != nullptr) Refs()->sliderFromPages = slider;
}

// The first entry of `list` that the scene recorded for the category.
std::shared_ptr<SellablePartnerItemData> FirstRecorded(DressUpSceneController& scene, CustomizationCategories category,
                                                       const ItemList& list) {
    // The candidates form the outer loop, so with several matches the order of the list decides,
    // not that of the recorded looks. Entries match by pointer: an equal record in another object
    // is not found.
    for (const auto& entry : list) {
        if (!entry) continue;
        for (const auto& [key, worn] : scene.recordedLooks)
            if (key.first == category && worn == entry) return entry;
    }
    return nullptr;
}

}  // namespace

// ---- Base ------------------------------------------------------------------------------------

void DressUpCategoriesState::Enter() {
    // Looked up on each Enter, because the menu may have rebuilt its handlers since the last one.
    if (SubcategoryMenuHandler* menus = sceneController->SubcategoryMenu()) {
        menus->ToggleSubcategoryMenu(categoryType, true, false);
        buttonsHandler = menus->GetButtonsHandler(categoryType);
    } else {
        // Keeps a handler from an earlier Enter from being used when there is no menu.
        buttonsHandler = nullptr;
    }
    if (CategoryMenuHandler* menu = sceneController->CategoryMenu()) menu->SelectCategoryButton(categoryType);
    // Started, not awaited: Enter returns before the grid is filled.
    if (buttonsHandler != nullptr) sceneController->StartRoutine(LoadItemsData(StartingSubcategory()));
}

void DressUpCategoriesState::OpenSubcategory(DressUpCategoryButton* button) {
    if (buttonsHandler == nullptr || button == nullptr) return;
    if (button->Category() != CustomizationCategories::None)
        sceneController->StartRoutine(LoadItemsData(button->GetSubcategory()));
}

eng::Routine DressUpCategoriesState::LoadItemsData(int subcategory) {
    // The work begins a frame later, and buttonsHandler is tested again because it may have
    // changed in between.
    co_await eng::NextFrame{};
    if (buttonsHandler != nullptr) buttonsHandler->SelectButtonWithSubcategoryType(subcategory);
    // The overrides append to this list, so without the clear the former subcategory's items would
    // stay in front of the new ones.
    if (DressUpGridController* grid = sceneController->GridController()) grid->DataList().clear();
}

eng::Routine DressUpCategoriesState::LoadGrid() {
    DressUpGridController* grid = sceneController->GridController();
    if (grid != nullptr) {
        // Ordered before the dummy data is worked out, so the worn item is sought among the real
        // records.
        grid->DataList(SortByWornFirt(grid->DataList()));
        co_await grid->CalculateDummyDataToFillPage();
    }
    co_await sceneController->LoadGrid();
}

// FindWornItem gives one item at most, and null goes on to OrderWornItemsFirst when nothing in the
// list is worn.
ItemList DressUpCategoriesState::SortByWornFirt(const ItemList& list) {
    return DressUpSceneController::OrderWornItemsFirst(FindWornItem(list), list);
}

// Puts the question to the category's own lookup with a list of one, so no category needs a second
// test. The answer has to be the very same object.
bool DressUpCategoriesState::IsWearing(const std::shared_ptr<SellablePartnerItemData>& item) {
    if (!item) return false;
    return FindWornItem(ItemList{item}) == item;
}

// Adds to the grid's list and leaves clearing to the base LoadItemsData. Of records with amounts
// 0, 1 and 3 the last two go in; null records are passed over.
template <class List>
void DressUpCategoriesState::AppendOwned(const List& list) {
    DressUpGridController* grid = sceneController->GridController();
    if (grid == nullptr) return;
    for (const auto& record : list)
        if (record && record->GetAmountFromInventory() >= 1) grid->DataList().push_back(record);
}

template <class Catalogue, class Subcategory>
void DressUpCategoriesState::ClearSubcategoryUnlock(Catalogue* catalogue, DressUpCategoryButton* button) {
    if (catalogue == nullptr || button == nullptr) return;
    const auto subcategory = static_cast<Subcategory>(button->GetSubcategory());
    if (catalogue->GetSubcategoryRecentlyUnlocked(subcategory)) {
        // The flag has to be cleared before CheckNewItem, which reads it and would put the badge
        // straight back. The check is still needed, since new items of this type may keep the
        // badge on.
        catalogue->SetSubcategoryRecentlyUnlocked(subcategory, false);
        button->CheckNewItem();
    } else {
        // No unlock is pending, so opening the subcategory takes the badge off without asking the
        // catalogue.
        button->ToggleNewBadge(false);
    }
}

// ---- Accessories -----------------------------------------------------------------------------

int CategoryAccesoriesState::StartingSubcategory() const {
    // Without a starting button, -1 goes through the same load as a real subcategory.
    return sceneController->StartingAccessoryButton() != nullptr ? sceneController->StartingAccessoryButton()->GetSubcategory() : -1;
}

void CategoryAccesoriesState::OpenSubcategory(DressUpCategoryButton* button) {
    // The base makes the same test, but its early return would not stop the unlock flag from being
    // cleared below.
    if (buttonsHandler == nullptr || button == nullptr) return;
    DressUpCategoriesState::OpenSubcategory(button);
    ClearSubcategoryUnlock<AccessoriesControllerDatabaseManager, AccessoryType>(
        Catalogue<AccessoriesControllerDatabaseManager>(&ItemDatabaseManager::Accessory), button);
}

eng::Routine CategoryAccesoriesState::LoadItemsData(int subcategory) {
    // Awaited, not started on its own, so that the list is emptied before anything is appended to
    // it.
    co_await DressUpCategoriesState::LoadItemsData(subcategory);
    const auto type = static_cast<AccessoryType>(subcategory);
    // Back and Tail select the body slider; other values, Hat for one, select the head.
    SetSlider(type == AccessoryType::Back || type == AccessoryType::Tail ? DressUpSliderType::MainBody : DressUpSliderType::Head);
    // A missing catalogue or a type without a list adds nothing, and the grid is still loaded, so
    // the former items do not stay on show.
    if (auto* db = Catalogue<AccessoriesControllerDatabaseManager>(&ItemDatabaseManager::Accessory))
        if (const auto* list = db->ListOf(type)) AppendOwned(*list);
    co_await LoadGrid();
}

std::shared_ptr<SellablePartnerItemData> CategoryAccesoriesState::FindWornItem(const ItemList& list) {
    PartnerController* partner = DressUpSceneController::Partner();
    // Without a partner or its controller nothing counts as worn.
    if (partner == nullptr || partner->AccessoriesController() == nullptr) return nullptr;
    return partner->AccessoriesController()->FindAccessoryDatainSavedData(list);
}

// ---- Clothing --------------------------------------------------------------------------------

int CategoryClothesState::StartingSubcategory() const {
    return sceneController->StartingClothingButton() != nullptr ? sceneController->StartingClothingButton()->GetSubcategory() : -1;
}

void CategoryClothesState::OpenSubcategory(DressUpCategoryButton* button) {
    if (buttonsHandler == nullptr || button == nullptr) return;
    DressUpCategoriesState::OpenSubcategory(button);
    // Until onboarding is finished, opening a clothing subcategory also moves the tutorial along;
    // the load has been started by then.
    if (!DressUpSceneController::OnboardingFinished() && sceneController->TutorialState() != nullptr)
        sceneController->TutorialState()->LastStepSubcategoryButton();
    ClearSubcategoryUnlock<ClothingDatabaseManager, ClothingType>(Catalogue<ClothingDatabaseManager>(&ItemDatabaseManager::Clothing),
                                                                  button);
}

eng::Routine CategoryClothesState::LoadItemsData(int subcategory) {
    co_await DressUpCategoriesState::LoadItemsData(subcategory);
    const auto type = static_cast<ClothingType>(subcategory);
    // Gloves, Shoes and Socks select the limbs slider; Full, Top, Bottom and values outside the
    // enum select the body.
    const bool limbs = type == ClothingType::Gloves || type == ClothingType::Shoes || type == ClothingType::Socks;
    SetSlider(limbs ? DressUpSliderType::Limbs : DressUpSliderType::MainBody);
    if (auto* db = Catalogue<ClothingDatabaseManager>(&ItemDatabaseManager::Clothing))
        if (const auto* list = db->ListOf(type)) AppendOwned(*list);
    co_await LoadGrid();
}

std::shared_ptr<SellablePartnerItemData> CategoryClothesState::FindWornItem(const ItemList& list) {
    PartnerController* partner = DressUpSceneController::Partner();
    if (partner == nullptr || partner->ClothingController() == nullptr) return nullptr;
    return partner->ClothingController()->FindClothesInSavedData(list);
}

// ---- Face ------------------------------------------------------------------------------------

int CategoryFaceState::StartingSubcategory() const {
    return sceneController->StartingFaceButton() != nullptr ? sceneController->StartingFaceButton()->GetSubcategory() : -1;
}

eng::Routine CategoryFaceState::LoadItemsData(int subcategory) {
    co_await DressUpCategoriesState::LoadItemsData(subcategory);
    SetSlider(DressUpSliderType::Head);
    auto* db = Catalogue<FaceDatabaseManager>(&ItemDatabaseManager::Face);
    // A value outside the enum, such as the -1 of a missing starting button, matches no case, and
    // the grid loads without records.
    switch (static_cast<FaceSubcategories>(subcategory)) {
        case FaceSubcategories::eyes:
            if (db != nullptr) AppendOwned(db->Eyes());
            break;
        case FaceSubcategories::pupils:
            if (db != nullptr) AppendOwned(db->Pupils());
            break;
        case FaceSubcategories::eyesMakeup:
        case FaceSubcategories::lowerface:
        case FaceSubcategories::eyebrows:
        case FaceSubcategories::faceMakeup:
        case FaceSubcategories::mouth:
        case FaceSubcategories::mouthMakeup:
            // These subcategories append nothing, so the notice takes the place of items.
            if (sceneController->GridController() != nullptr) sceneController->GridController()->ToggleComingSoon(true);
            break;
    }
    co_await LoadGrid();
}

std::shared_ptr<SellablePartnerItemData> CategoryFaceState::FindWornItem(const ItemList& list) {
    // Needs no partner: what the scene recorded for the face decides.
    return FirstRecorded(*sceneController, CustomizationCategories::FaceSection, list);
}

// ---- Hair ------------------------------------------------------------------------------------

int CategoryHairState::StartingSubcategory() const {
    return sceneController->StartingHairButton() != nullptr ? sceneController->StartingHairButton()->GetSubcategory() : -1;
}

eng::Routine CategoryHairState::LoadItemsData(int subcategory) {
    co_await DressUpCategoriesState::LoadItemsData(subcategory);
    SetSlider(DressUpSliderType::Head);
    if (auto* db = Catalogue<HairDatabaseManager>(&ItemDatabaseManager::Hair)) {
        // Another value, such as -1, appends nothing.
        if (subcategory == static_cast<int>(HairSubcategories::Hair)) AppendOwned(db->Hairs());
        else if (subcategory == static_cast<int>(HairSubcategories::HairColor)) AppendOwned(db->HairColors());
    }
    co_await LoadGrid();
}

std::shared_ptr<SellablePartnerItemData> CategoryHairState::FindWornItem(const ItemList& list) {
    PartnerController* partner = DressUpSceneController::Partner();
    if (partner == nullptr || partner->HairController() == nullptr) return nullptr;
    // Hair and hair colour lists go through the same lookup, depending on which subcategory is
    // loaded.
    return partner->HairController()->FindHairInSavedData(list);
}

// ---- Skin ------------------------------------------------------------------------------------

int CategorySkinState::StartingSubcategory() const {
    return sceneController->StartingSkinButton() != nullptr ? sceneController->StartingSkinButton()->GetSubcategory() : -1;
}

eng::Routine CategorySkinState::LoadItemsData(int subcategory) {
    co_await DressUpCategoriesState::LoadItemsData(subcategory);
    SetSlider(DressUpSliderType::MainBody);
    // The catalogue is asked for colours alone; decorations show the notice and append no records.
    if (subcategory == static_cast<int>(SkinSubcategories::SkinColor)) {
        if (auto* db = Catalogue<SkinDatabaseManager>(&ItemDatabaseManager::Skin)) AppendOwned(db->SkinColors());
    } else if (subcategory == static_cast<int>(SkinSubcategories::SkinDecoration)) {
        if (sceneController->GridController() != nullptr) sceneController->GridController()->ToggleComingSoon(true);
    }
    co_await LoadGrid();
}

std::shared_ptr<SellablePartnerItemData> CategorySkinState::FindWornItem(const ItemList& list) {
    // Matches on the skin category only; the rest of the record's key is not looked at.
    return FirstRecorded(*sceneController, CustomizationCategories::SkinSection, list);
}

}  // namespace bm
