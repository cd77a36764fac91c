/*
 * Builds the cells of the dress-up grid and carries out what a tap on one of them does. The grid
 * controller creates cells from the open category's template, links each to its button and gives
 * it an item, the store role or nothing. A tap enters the shared base cell, which asks the
 * category state whether the item is worn and then calls the concrete cell's Wear or Remove.
 * Accessories, clothes and hair go to the partner's controllers, while face and skin choices are
 * stored in the scene's recordedLooks. The data list has to be filled and padded before
 * LoadGridData runs, because padding also fixes the index of the store cell.
 */
#include "partner/dressup/DressUpGrid.h"

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "partner/controller/PartnerController.h"
#include "partner/dressup/DressUpSceneController.h"
#include "partner/wearables/AccessoriesController.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/HairController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "shell/widgets/PaginationSystem.h"

namespace bm {

namespace {

// Null while the global references do not exist; PlayWear and PlayRemove then stay silent.
ProjectAudioManager* Cues() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}
void PlayWear() {
    if (ProjectAudioManager* cues = Cues()) cues->PlayWearItem();
}
void PlayRemove() {
    if (ProjectAudioManager* cues = Cues()) cues->PlayRemoveItem();
}

// Null under the same condition as Cues(), so the caller has to test it before reaching for a
// catalogue.
ItemDatabaseManager* Hub() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Databases() : nullptr;
}

// Doubles as a type test: the result is null when the entry is null or of another kind, and
// otherwise shares ownership with the entry.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<SellablePartnerItemData>& entry) {
    return std::dynamic_pointer_cast<T>(entry);
}

// One subcategory's new-item counter, lowered by one (never below 0).
void Lower(int& counter) {
    if (counter > 0) --counter;
}

}  // namespace

// ---- Cell button -----------------------------------------------------------------------------

void DressUpGridButton::ShowSprite(const std::string& sprite) {
    for (eng::Image* image : thumbnails)
        if (image != nullptr) image->sprite = sprite;
}

// Decides between three looks, and an item takes precedence over the store flag. With no item, the
// flag separates the tappable store cell from an inert placeholder.
void DressUpGridButton::SetButton(std::shared_ptr<SellablePartnerItemData> entry, bool isStoreButton, bool isWearing) {
    data = std::move(entry);
    // Cleared up front because the store branch below does not touch the badge itself.
    ToggleNewBadge(false);
    if (data) {
        ShowSprite(data->thumbnailResourcePath);
        // An item without an inventory record counts as not new.
        ToggleNewBadge(data->InventoryData() != nullptr && data->InventoryData()->GetIsRecentlyUnlock());
        ToggleSelected(isWearing);
    } else if (isStoreButton) {
        ShowSprite(pulsImage);
        ToggleInteractable(true);
    } else {
        ShowSprite(dummyImage);
        ToggleNewBadge(false);
        ToggleInteractable(false);
    }
}

// Both calls must name the same badge slot, 0, or switching off would miss the badge that was
// switched on.
void DressUpGridButton::TogglePhotoBoothBadge(bool on) {
    if (button == nullptr) return;
    if (on) button->EnableCustomBadge(0);
    else button->DisableCustomBadge(0);
}

// ---- Cells -----------------------------------------------------------------------------------

DressUpSceneController* DressUpGridItemController::Scene() const { return grid != nullptr ? grid->Scene() : nullptr; }

// Shared part of filling a cell; the derived versions call it first and set their typed pointers
// afterwards. During this call those pointers are not yet set for the new entry, so an IsWearing
// override has to work from data alone.
void DressUpGridItemController::SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler,
                                            bool storeButton) {
    gridButtonHandler = handler;
    data = std::move(entry);
    // Has to follow the assignment of data, because the override that runs here looks up that very
    // item.
    isWearing = IsWearing();
    isStoreButton = storeButton;
    if (gridButton == nullptr) return;
    gridButton->SetButton(data, isStoreButton, isWearing);
    // The listener captures this cell by raw pointer, so the cell must live as long as its button
    // can be clicked.
    gridButton->AddListenerToOnClick([this] { TapAction(); });
    if (data) gridButton->TogglePhotoBoothBadge(data->WasUsedInPhotobooth());
}

void DressUpGridItemController::OpenStore() {
    if (DressUpSceneController* scene = Scene()) scene->OpenStoreButton();
}

eng::Routine DressUpGridItemController::RefreshNewBadges() {
    // Passes the cell itself so that the grid can tell which new-item counter to lower.
    if (grid != nullptr) co_await grid->RefreshNewBages(this);
}

// Handles a tap in a fixed order: scene check, store cell, empty cell, new badge, then wear or
// remove. A placeholder ends at the data test even if its button does report a click.
void DressUpGridItemController::TapAction() {
    DressUpSceneController* scene = Scene();
    // Taps are dropped unless the scene reports that it is idle or in the tutorial, and the store
    // cell obeys this too.
    if (scene == nullptr || !scene->IsIdleOrTutorial()) return;
    if (isStoreButton) {
        OpenStore();
        return;
    }
    if (!data) return;
    // The first tap on a new item marks it as seen, whether the tap then wears or removes it. The
    // flag is cleared before the refresh routine starts, because face and skin have no counters
    // and their menu badges depend on the flags.
    if (data->IsRecentlyUnlocked()) {
        if (data->InventoryData() != nullptr) data->InventoryData()->SetIsRecentlyUnlock(false);
        if (gridButton != nullptr) gridButton->ToggleNewBadge(false);
        StartRoutine(RefreshNewBadges());
    }
    // The mark is dropped for both outcomes; only the wear branch then passes the button to the
    // handler for selection.
    if (gridButton != nullptr) gridButton->ToggleSelected(false);
    // Asks again instead of using the isWearing field, which holds the answer from when the cell
    // was filled and may be outdated after other taps.
    if (IsWearing()) {
        Remove();
    } else {
        if (gridButtonHandler != nullptr) gridButtonHandler->SelectButton(gridButton);
        Wear();
    }
}

void AccessoryGridItemController::SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler,
                                              bool storeButton) {
    DressUpGridItemController::SetGridItem(entry, handler, storeButton);
    // Reads data rather than entry, so the typed pointer and the base's pointer refer to the same
    // record.
    accessoryData = As<AccessoryData>(data);
}
void AccessoryGridItemController::Wear() {
    PartnerController* partner = DressUpSceneController::Partner();
    PlayWear();
    if (partner != nullptr && partner->AccessoriesController() != nullptr && As<AccessoryData>(data))
        partner->AccessoriesController()->Wear(As<AccessoryData>(data));
}
void AccessoryGridItemController::Remove() {
    PartnerController* partner = DressUpSceneController::Partner();
    PlayRemove();
    if (partner != nullptr && partner->AccessoriesController() != nullptr && As<AccessoryData>(data))
        partner->AccessoriesController()->Remove(As<AccessoryData>(data), true);
}
// Takes the answer from the accessories state rather than from the partner, so cells and state
// agree on what is worn. Without a scene or state the item counts as not worn, and a tap would
// lead to Wear.
bool AccessoryGridItemController::IsWearing() {
    DressUpSceneController* scene = Scene();
    return scene != nullptr && scene->AccesoriesState() != nullptr && scene->AccesoriesState()->IsWearing(data);
}

void ClothingGridItemController::SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler,
                                             bool storeButton) {
    DressUpGridItemController::SetGridItem(entry, handler, storeButton);
    clothingData = As<ClothingData>(data);
}
void ClothingGridItemController::Wear() {
    PartnerController* partner = DressUpSceneController::Partner();
    PlayWear();
    if (partner != nullptr && partner->ClothingController() != nullptr && As<ClothingData>(data))
        partner->ClothingController()->Wear(As<ClothingData>(data), nullptr, true);
}
void ClothingGridItemController::Remove() {
    PartnerController* partner = DressUpSceneController::Partner();
    PlayRemove();
    if (partner != nullptr && partner->ClothingController() != nullptr && As<ClothingData>(data))
        partner->ClothingController()->Remove(As<ClothingData>(data), true);
}
// Same route as for accessories, through the clothes state.
bool ClothingGridItemController::IsWearing() {
    DressUpSceneController* scene = Scene();
    return scene != nullptr && scene->ClothesState() != nullptr && scene->ClothesState()->IsWearing(data);
}

// Fills a typed pointer for each face kind; those that do not match the record become null. Remove
// relies on eyesData and pupilData to recognise what must stay on.
void FaceGridItemController::SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler,
                                         bool storeButton) {
    DressUpGridItemController::SetGridItem(entry, handler, storeButton);
    eyesData = As<EyesData>(data);
    eyesMakeupData = As<EyesMakeupData>(data);
    mouthMakeupData = As<MouthMakeupData>(data);
    faceMakeupData = As<FaceMakeupData>(data);
    pupilData = As<PupilData>(data);
}
namespace {
// The face subcategory a face record belongs to; -1 for none of the wearable kinds.
int FaceKind(const std::shared_ptr<SellablePartnerItemData>& d) {
    if (As<EyesData>(d)) return static_cast<int>(FaceSubcategories::eyes);
    if (As<EyesMakeupData>(d)) return static_cast<int>(FaceSubcategories::eyesMakeup);
    if (As<MouthMakeupData>(d)) return static_cast<int>(FaceSubcategories::mouthMakeup);
    if (As<FaceMakeupData>(d)) return static_cast<int>(FaceSubcategories::faceMakeup);
    if (As<PupilData>(d)) return static_cast<int>(FaceSubcategories::pupils);
    return -1;
}
// Skin counterpart of FaceKind. The result is the second half of a recordedLooks key, and -1 also
// covers a null record, so callers must reject negative values before using it.
int SkinKind(const std::shared_ptr<SellablePartnerItemData>& d) {
    if (As<SkinDecorationData>(d)) return static_cast<int>(SkinSubcategories::SkinDecoration);
    if (As<SkinColorData>(d)) return static_cast<int>(SkinSubcategories::SkinColor);
    return -1;
}
}  // namespace
// Wearing a face item means recording it, not calling a partner controller. The key is section
// plus kind, so there is one entry per kind: a second mouth makeup replaces the first under
// {FaceSection, mouthMakeup}, while the eyes makeup entry stays.
void FaceGridItemController::Wear() {
    DressUpSceneController* scene = Scene();
    const int kind = FaceKind(data);
    // Checked before the sound, so a tap that cannot be recorded is silent.
    if (scene == nullptr || kind < 0) return;
    PlayWear();
    scene->recordedLooks[{CustomizationCategories::FaceSection, kind}] = data;
}
void FaceGridItemController::Remove() {
    DressUpSceneController* scene = Scene();
    const int kind = FaceKind(data);
    // Eyes and pupils are always worn: there is nothing to take off.
    if (scene == nullptr || kind < 0 || eyesData || pupilData) return;
    PlayRemove();
    // Erases by kind, not by item: whatever is recorded for that kind goes. A kind with no entry
    // is left as it is.
    scene->recordedLooks.erase({CustomizationCategories::FaceSection, kind});
}
bool FaceGridItemController::IsWearing() {
    DressUpSceneController* scene = Scene();
    return scene != nullptr && scene->FaceState() != nullptr && scene->FaceState()->IsWearing(data);
}

void HairGridItemController::SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler,
                                         bool storeButton) {
    DressUpGridItemController::SetGridItem(entry, handler, storeButton);
    hairColorData = As<HairColorData>(data);
    hairData = As<HairData>(data);
}
// One cell class serves two kinds of record: a colour paints the hair, a style is put on. The
// record's type alone decides which.
void HairGridItemController::Wear() {
    PartnerController* partner = DressUpSceneController::Partner();
    HairController* hair = partner != nullptr ? partner->HairController() : nullptr;
    PlayWear();
    if (hair == nullptr) return;
    if (auto color = As<HairColorData>(data)) hair->Paint(color, true);
    else if (auto style = As<HairData>(data)) hair->Wear(style);
}
void HairGridItemController::Remove() {
    // Comes before the sound, so tapping the colour already in use plays nothing.
    if (As<HairColorData>(data)) return;   // a colour is never taken off
    PartnerController* partner = DressUpSceneController::Partner();
    PlayRemove();
    // RemoveHair takes no item, so it does not depend on which style this cell holds.
    if (partner != nullptr && partner->HairController() != nullptr) partner->HairController()->RemoveHair();
}
bool HairGridItemController::IsWearing() {
    DressUpSceneController* scene = Scene();
    return scene != nullptr && scene->HairState() != nullptr && scene->HairState()->IsWearing(data);
}

void SkinGridItemController::SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler,
                                         bool storeButton) {
    DressUpGridItemController::SetGridItem(entry, handler, storeButton);
    skinDecorationData = As<SkinDecorationData>(data);
    skinColorData = As<SkinColorData>(data);
}
// Records the choice as the face cells do. Colour and decoration have separate keys, so choosing
// one keeps the other.
void SkinGridItemController::Wear() {
    DressUpSceneController* scene = Scene();
    const int kind = SkinKind(data);
    if (scene == nullptr || kind < 0) return;
    PlayWear();
    scene->recordedLooks[{CustomizationCategories::SkinSection, kind}] = data;
}
void SkinGridItemController::Remove() {}   // a skin is never taken off
bool SkinGridItemController::IsWearing() {
    DressUpSceneController* scene = Scene();
    return scene != nullptr && scene->SkinState() != nullptr && scene->SkinState()->IsWearing(data);
}

// ---- Grid ------------------------------------------------------------------------------------

bm::SceneController* DressUpGridController::SceneController() const { return sceneController; }

// Must run before the grid is used: it supplies the scene that the templates are chosen from and
// creates the button handler. Pages start out sized for the accessory cell, and LoadGridData later
// applies the size for the open category.
void DressUpGridController::SetController(DressUpSceneController* scene) {
    sceneController = scene;
    gridButtonsHandler = std::make_unique<DressUpGridButtonHandler>(scene);
    if (pagesSystem != nullptr) pagesSystem->Set(this, CellTemplateSize(accessoryGridItemPrefab.get()));
}

// Pads the data list with nulls until it fills whole pages. With 10 items and 8 cells per page,
// startDummyDataIndex becomes 10 and the list grows to 16. An empty list stays empty, since 0 is a
// multiple of every page size.
eng::Routine DressUpGridController::CalculateDummyDataToFillPage() {
    co_await eng::NextFrame{};
    // Recorded before padding, while the size still equals the number of real entries; afterwards
    // the boundary could not be read from the size. The frame wait above means that the size is
    // taken on resuming, not at the call.
    startDummyDataIndex = static_cast<int>(dataList.size());
    const int perPage = pagesSystem != nullptr ? pagesSystem->ButtonsPerPage() : 0;
    // Also keeps the modulo below from dividing by zero. The index has been stored by then, so it
    // is valid even without padding.
    if (perPage <= 0) co_return;
    while (dataList.size() % static_cast<size_t>(perPage) != 0) dataList.push_back(nullptr);
}

// Finishes at once if SetController has not yet created the handler.
eng::Routine DressUpGridController::ResetGridContent() {
    if (gridButtonsHandler) co_await gridButtonsHandler->ClearButtonList();
}

// Looks up the category on every call, so the result follows the state that is open at that
// moment. Null covers a missing scene, a missing state and a category without a cell, and callers
// have to handle it.
const eng::Template* DressUpGridController::OpenCategoryTemplate() const {
    DressUpCategoriesState* state = sceneController != nullptr ? sceneController->CurrentCategoryState() : nullptr;
    if (state == nullptr) return nullptr;
    switch (state->CategoryType()) {
        case CustomizationCategories::AccessoriesSection: return accessoryGridItemPrefab.get();
        case CustomizationCategories::ClothingSection: return clothingGridItemPrefab.get();
        case CustomizationCategories::FaceSection: return faceGridItemPrefab.get();
        case CustomizationCategories::HairSection: return hairGridItemPrefab.get();
        case CustomizationCategories::SkinSection: return skinGridItemPrefab.get();
        default: return nullptr;
    }
}

// Fills pages that already exist, one cell per slot. The cell size is set first, then the frame is
// allowed to end, and only then is the page capacity read, so that the count used for indexing
// belongs to the new size.
eng::Routine DressUpGridController::LoadGridData() {
    // Null means that no item was tapped: no counter changes and only the menu's badges are
    // checked again.
    co_await RefreshNewBages(nullptr);
    if (pagesSystem == nullptr) co_return;
    if (const eng::Template* cell = OpenCategoryTemplate()) pagesSystem->SetCellSize(CellTemplateSize(cell));
    co_await eng::WaitForEndOfFrame{};
    const int perPage = pagesSystem->ButtonsPerPage();
    // The store cell appears among the items only after onboarding; until then its slot is an
    // ordinary placeholder.
    const bool finished = DressUpSceneController::OnboardingFinished();
    const int pages = static_cast<int>(pagesSystem->PagesList().size());
    // Slots are numbered across pages. With 8 per page, page 1 covers 8 to 15, so a
    // startDummyDataIndex of 10 puts the store cell in that page's third slot, right after the
    // last item.
    for (int p = 0; p < pages; ++p)
        for (int i = p * perPage; i < p * perPage + perPage; ++i) SetData(i, p, i == startDummyDataIndex && finished);
    // With no pages and no coming-soon image, the grid would be blank, so one page is made with
    // the store cell in its first slot and placeholders after it.
    if (pages == 0 && !ComingSoonShowing()) {
        // The page has to exist before SetData runs, because SetData returns without creating a
        // cell when its page is missing.
        co_await pagesSystem->InstanciatePages(1);
        co_await pagesSystem->InitScrollPanelPages();
        for (int i = 0; i <= perPage - 2; ++i) SetData(i, 0, i == 0);
    }
}

// Creates one cell for list index i on the given page. It does nothing when the category has no
// template or the page does not exist. An index outside the list is allowed and gives a store cell
// or placeholder, which is how the page made for an empty grid gets its content.
void DressUpGridController::SetData(int i, int pageCounter, bool isStoreButton) {
    const eng::Template* cell = OpenCategoryTemplate();
    if (cell == nullptr || pagesSystem == nullptr) return;
    const auto& pages = pagesSystem->PagesList();
    if (pageCounter < 0 || pageCounter >= static_cast<int>(pages.size()) || pages[pageCounter] == nullptr) return;
    eng::GameObject* object = eng::Instantiate(*cell, pages[pageCounter], false);
    if (object == nullptr) return;
    // Sets the scale explicitly, so it does not depend on what instantiating under the page left
    // behind.
    object->transform().localScale = eng::Vector3::one();
    // Asks for the base type, so the same code serves the cells of all categories.
    auto* item = object->GetComponent<DressUpGridItemController>();
    auto* button = object->GetComponent<DressUpGridButton>();
    // Registers the button in the handler's list, the one that ResetGridContent has the handler
    // clear.
    if (button != nullptr && gridButtonsHandler) gridButtonsHandler->Buttons().push_back(button);
    std::shared_ptr<SellablePartnerItemData> entry =
        !dataList.empty() && i >= 0 && i < static_cast<int>(dataList.size()) ? dataList[i] : nullptr;
    // An item's own name comes first, then the store name, then the placeholder name.
    object->name = entry ? entry->name : isStoreButton ? StoreCellName : PlaceHolderName;
    if (item == nullptr) return;
    // The links must be in place before SetGridItem: IsWearing reaches the scene through grid, and
    // without gridButton the method returns before it sets up the look and the click listener.
    item->grid = this;
    item->gridButton = button;
    item->button = button != nullptr ? button->button : nullptr;
    item->SetGridItem(entry, gridButtonsHandler.get(), isStoreButton);
}

void DressUpGridController::ToggleComingSoon(bool on) {
    if (comingSoonImage != nullptr) comingSoonImage->SetActive(on);
}

// LoadGridData tests this so that a category announced as coming soon does not get a store page.
bool DressUpGridController::ComingSoonShowing() const { return comingSoonImage != nullptr && comingSoonImage->ActiveSelf(); }

// Lowers the counter that matches the tapped item, then has the subcategory menu check its badges.
// A null controller, or one that is not a dress-up cell, skips the first half. A missing database
// skips it as well, and the menu is still checked.
eng::Routine DressUpGridController::RefreshNewBages(GridItemController* itemController) {
    auto* cell = dynamic_cast<DressUpGridItemController*>(itemController);
    ItemDatabaseManager* hub = Hub();
    if (cell != nullptr && cell->Data() && hub != nullptr) {
        const auto& d = cell->Data();
        if (auto cloth = As<ClothingData>(d)) {
            // The counters belong to the concrete database class, hence the cast; if it fails,
            // nothing is counted. A tapped new top takes NewTopCount from 3 to 2 and leaves the
            // other counters alone.
            if (auto* db = dynamic_cast<ClothingDatabaseManager*>(hub->Clothing())) switch (cloth->Type()) {
                    case ClothingType::Full: Lower(db->NewFullCount); break;
                    case ClothingType::Top: Lower(db->NewTopCount); break;
                    case ClothingType::Bottom: Lower(db->NewBottomCount); break;
                    case ClothingType::Gloves: Lower(db->NewGlovesCount); break;
                    case ClothingType::Shoes: Lower(db->NewShoesCount); break;
                    case ClothingType::Socks: Lower(db->NewSocksCount); break;
                    default: break;
                }
        } else if (auto accessory = As<AccessoryData>(d)) {
            // Works like the clothing branch, with one counter per accessory type; a type not
            // listed changes nothing.
            if (auto* db = dynamic_cast<AccessoriesControllerDatabaseManager*>(hub->Accessory())) switch (accessory->Type()) {
                    case AccessoryType::Ears: Lower(db->NewEarsCount); break;
                    case AccessoryType::Eyes: Lower(db->NewEyesCount); break;
                    case AccessoryType::LowerFace: Lower(db->NewLowerFaceCount); break;
                    case AccessoryType::Face: Lower(db->NewFaceCount); break;
                    case AccessoryType::Hat: Lower(db->NewHatCount); break;
                    case AccessoryType::Helmet: Lower(db->NewHelmetCount); break;
                    case AccessoryType::Back: Lower(db->NewBackCount); break;
                    case AccessoryType::Tail: Lower(db->NewTailCount); break;
                    default: break;
                }
        } else if (auto* db = dynamic_cast<HairDatabaseManager*>(hub->Hair())) {
            // Hair has two counters, one for colours and one for styles. Face and skin records
            // also arrive in this branch, so the type has to be tested before anything is lowered.
            if (As<HairColorData>(d)) Lower(db->NewHairColorCount);
            else if (As<HairData>(d)) Lower(db->NewHairCount);
        }
        // The face and skin catalogues keep no counters: their badges follow the items' flags.
    }
    // The counters are already lowered when the routine waits here, so the menu check afterwards
    // works with the new values.
    co_await eng::WaitForEndOfFrame{};
    if (sceneController != nullptr && sceneController->SubcategoryMenu() != nullptr) sceneController->SubcategoryMenu()->CheckNewItems();
}

// Registers the dress-up component types under the names that templates refer to. The static
// initialiser runs once, so repeated calls are harmless and register nothing twice.
void RegisterDressUpTemplateTypes() {
    static const bool registered = [] {
        RegisterQuarnTemplateTypes();
        eng::TemplateTypes::Register<DressUpGridButton>("DressUpGridButton", [](DressUpGridButton& b, const eng::TemplateValues& v) {
            // A template that has a "button" value decides which button is used; one without it
            // falls back to the button on the same object.
            b.button = v.Raw().contains("button") ? v.Find<QuarnButton>("button") : b.gameObject()->GetComponent<QuarnButton>();
            for (eng::GameObject* o : v.Objects("thumbnails"))
                if (auto* image = o->GetComponent<eng::Image>()) b.thumbnails.push_back(image);
        });
        // The cell types take no values from the template: SetData sets their grid and button
        // links after instantiation.
        eng::TemplateTypes::Register<AccessoryGridItemController>("AccessoryGridItemController");
        eng::TemplateTypes::Register<ClothingGridItemController>("ClothingGridItemController");
        eng::TemplateTypes::Register<FaceGridItemController>("FaceGridItemController");
        eng::TemplateTypes::Register<HairGridItemController>("HairGridItemController");
        eng::TemplateTypes::Register<SkinGridItemController>("SkinGridItemController");
        return true;
    }();
    (void)registered;
}

}  // namespace bm
