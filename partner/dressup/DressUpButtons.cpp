/*
 * Drives the dress-up buttons, with their selection marks, locks and new badges, and the two menus
 * that hold them. SubcategoryMenuHandler::SetHandler comes first: it sorts the buttons into one
 * handler per menu and wires their clicks to the scene's OpenSubcategory. A subcategory button's
 * CheckNewItem then asks its catalogue for news, the handler gathers the answers, and the menu
 * puts the result on the matching category button as a badge. Selecting means clearing all marks
 * of a list and then setting the wanted one, so an unknown target leaves nothing selected.
 */
#include "partner/dressup/DressUpButtons.h"

#include <string>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "partner/dressup/DressUpSceneController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"

namespace bm {

namespace {

// Null when there is no references manager, which the badge checks below take as no news.
ItemDatabaseManager* Hub() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Databases() : nullptr;
}

// The getter comes in as a member pointer and its base result is cast to T, so a catalogue of
// another type gives null just as a missing one does.
template <class T>
T* Catalogue(BaseDatabaseManager* (ItemDatabaseManager::*get)() const) {
    ItemDatabaseManager* hub = Hub();
    return hub != nullptr ? dynamic_cast<T*>((hub->*get)()) : nullptr;
}

// The face and skin catalogues count no news of their own: an owned, recently unlocked record is news.
template <class List>
bool AnyNew(const List& list) {
    for (const auto& record : list)
        if (record && record->GetAmountFromInventory() > 0 && record->IsRecentlyUnlocked()) return true;
    return false;
}

void SetDurations(QuarnDisplay* display) {
    if (display == nullptr) return;
    display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
    display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
}

}  // namespace

// ---- Buttons ---------------------------------------------------------------------------------

void DressUpButton::Awake() {
    // A button assigned beforehand is kept. If the lookup finds none either, the methods below
    // skip the framework button and only the badge flag still changes.
    if (button == nullptr) button = gameObject()->GetComponent<QuarnButton>();
}

// Overrides call this first, so a button whose catalogue is missing ends up with its badge off and
// not with a stale one.
bool DressUpButton::CheckNewItem() {
    ToggleNewBadge(false);
    return false;
}

void DressUpButton::ToggleSelected(bool value) {
    if (button != nullptr) button->MarkAsSelected(value);
}

// The flag is stored even without a framework button, so BadgeShown tells what was last asked for,
// not what is drawn.
void DressUpButton::ToggleNewBadge(bool value) {
    badgeOn = value;
    if (button != nullptr) button->EnableBadge(value);
}

void DressUpButton::ToggleInteractable(bool value) {
    if (button != nullptr) button->SetInteractable(value);
}

void DressUpButton::AddListenerToOnClick(std::function<void()> listener) {
    // Repeated calls add listeners and do not replace earlier ones. Without a button the listener
    // is dropped.
    if (button != nullptr) listeners.push_back(button->onClick.Subscribe(std::move(listener)));
}

void LockableSubcategoryButton::CheckSubcategoryIsUnlocked() {
    // A missing unlock item counts as locked, just like an amount of 0; one owned copy unlocks.
    ToggleInteractable(subcategoryInventoryItem != nullptr && subcategoryInventoryItem->GetAmount() > 0);
    // An item granted at level 5 gives "Lv5"; without an item the label keeps the text it had.
    if (levelText != nullptr && subcategoryInventoryItem != nullptr)
        levelText->SetText("Lv" + std::to_string(SubcategoryUnlockLevels::LevelGranting(*subcategoryInventoryItem)));
}

// News has two sources: the subcategory itself was recently unlocked, or the catalogue has a new
// item of that type. A Hat button without new hats still shows its badge while the Hat subcategory
// counts as recently unlocked. A type outside the switch rests on the unlock alone.
bool AccessorySubcategoryButton::CheckNewItem() {
    DressUpButton::CheckNewItem();
    auto* db = Catalogue<AccessoriesControllerDatabaseManager>(&ItemDatabaseManager::Accessory);
    if (db == nullptr) return false;
    bool news = db->GetSubcategoryRecentlyUnlocked(accessoryType);
    switch (accessoryType) {
        case AccessoryType::Ears: news = news || db->HasNewEars(); break;
        case AccessoryType::Eyes: news = news || db->HasNewEyes(); break;
        case AccessoryType::LowerFace: news = news || db->HasNewLowerFace(); break;
        case AccessoryType::Face: news = news || db->HasNewFace(); break;
        case AccessoryType::Hat: news = news || db->HasNewHat(); break;
        case AccessoryType::Helmet: news = news || db->HasNewHelmet(); break;
        case AccessoryType::Back: news = news || db->HasNewBack(); break;
        case AccessoryType::Tail: news = news || db->HasNewTail(); break;
        default: break;
    }
    ToggleNewBadge(news);
    return news;
}

// Follows the accessory rule with the clothing catalogue. Once the unlock flag is true the HasNew
// call is skipped, as the answer is already settled.
bool ClothingSubcategoryButton::CheckNewItem() {
    DressUpButton::CheckNewItem();
    auto* db = Catalogue<ClothingDatabaseManager>(&ItemDatabaseManager::Clothing);
    if (db == nullptr) return false;
    bool news = db->GetSubcategoryRecentlyUnlocked(clothingType);
    switch (clothingType) {
        case ClothingType::Full: news = news || db->HasNewFull(); break;
        case ClothingType::Top: news = news || db->HasNewTop(); break;
        case ClothingType::Bottom: news = news || db->HasNewBottom(); break;
        case ClothingType::Gloves: news = news || db->HasNewGloves(); break;
        case ClothingType::Shoes: news = news || db->HasNewShoes(); break;
        case ClothingType::Socks: news = news || db->HasNewSocks(); break;
        default: break;
    }
    ToggleNewBadge(news);
    return news;
}

bool FaceSubcategoryButton::CheckNewItem() {
    DressUpButton::CheckNewItem();
    auto* db = Catalogue<FaceDatabaseManager>(&ItemDatabaseManager::Face);
    if (db == nullptr) return false;
    // Faces have no subcategory unlock to ask about, so news starts at false and comes from the
    // records alone.
    bool news = false;
    switch (faceItemType) {
        case FaceSubcategories::eyes: news = AnyNew(db->Eyes()); break;
        case FaceSubcategories::eyesMakeup: news = AnyNew(db->EyesMakeup()); break;
        case FaceSubcategories::faceMakeup: news = AnyNew(db->FacesMakeup()); break;
        case FaceSubcategories::mouth: news = AnyNew(db->Mouths()); break;
        case FaceSubcategories::pupils: news = AnyNew(db->Pupils()); break;
        default: break;   // lower face, eyebrows and mouth make-up are never news
    }
    ToggleNewBadge(news);
    return news;
}

bool HairSubcategoryButton::CheckNewItem() {
    DressUpButton::CheckNewItem();
    auto* db = Catalogue<HairDatabaseManager>(&ItemDatabaseManager::Hair);
    if (db == nullptr) return false;
    // The enum has two values, so whatever is not Hair is HairColor.
    const bool news = hairItemType == HairSubcategories::Hair ? db->HasNewHair() : db->HasNewHairColor();
    ToggleNewBadge(news);
    return news;
}

bool SkinSubcategoryButton::CheckNewItem() {
    DressUpButton::CheckNewItem();
    auto* db = Catalogue<SkinDatabaseManager>(&ItemDatabaseManager::Skin);
    if (db == nullptr) return false;
    const bool news = skinItemType == SkinSubcategories::SkinColor ? AnyNew(db->SkinColors()) : AnyNew(db->SkinDecorations());
    ToggleNewBadge(news);
    return news;
}

// ---- Button lists ----------------------------------------------------------------------------

void DressUpButtonHandler::DeselectAll() {
    for (DressUpButton* b : buttons)
        if (b != nullptr) b->ToggleSelected(false);
}

// Written as a routine although it never waits, so that it can be started like other routines and
// overridden. The list is emptied because its pointers must not be used once the objects are
// destroyed.
eng::Routine DressUpButtonHandler::ClearButtonList() {
    for (DressUpButton* b : buttons)
        if (b != nullptr) eng::Destroy(b->gameObject());
    buttons.clear();
    co_return;
}

// Hands back its own argument if it is listed, else null. Only addresses are compared, so the
// button passed in is not touched and may be null.
DressUpButton* DressUpButtonHandler::GetButton(DressUpButton* button) const {
    for (DressUpButton* b : buttons)
        if (b == button) return b;
    return nullptr;
}

// A button that is not in the list still clears the current selection.
void DressUpButtonHandler::SelectButton(DressUpButton* button) {
    DeselectAll();
    if (DressUpButton* listed = GetButton(button)) listed->ToggleSelected(true);
}

// Both lists have to be cleared, since SelectButton marks entries of the base list and
// SelectButtonWithSubcategoryType marks those of the typed one.
void DressUpSubcategoryButtonHandler::DeselectAll() {
    DressUpButtonHandler::DeselectAll();
    for (DressUpCategoryButton* b : subCategoryButtons)
        if (b != nullptr) b->ToggleSelected(false);
}

eng::Routine DressUpSubcategoryButtonHandler::ClearButtonList() {
    if (sceneController != nullptr) sceneController->StartRoutine(DressUpButtonHandler::ClearButtonList());
    for (DressUpCategoryButton* b : subCategoryButtons)
        if (b != nullptr) eng::Destroy(b->gameObject());
    subCategoryButtons.clear();
    co_return;
}

void DressUpSubcategoryButtonHandler::SetCategoryButtons(std::vector<DressUpCategoryButton*> list) {
    subCategoryButtons.clear();
    subCategoryButtons = std::move(list);
}

bool DressUpSubcategoryButtonHandler::CheckNewItems() {
    bool any = false;
    // Works on the base list, so the cast is needed to reach the category; null entries and plain
    // buttons fall out with it.
    for (DressUpButton* b : buttons) {
        auto* sub = dynamic_cast<DressUpCategoryButton*>(b);
        if (sub == nullptr) continue;
        // Only these two categories have lockable buttons; for the other kinds the call would land
        // in the empty base method.
        if (sub->Category() == CustomizationCategories::ClothingSection ||
            sub->Category() == CustomizationCategories::AccessoriesSection)
            sub->CheckSubcategoryIsUnlocked();
        // There is no early exit after the first hit, because CheckNewItem also refreshes the
        // button's own badge.
        if (sub->CheckNewItem()) any = true;
    }
    return any;
}

// Relies on the list holding buttons of one kind, as the same number stands for different
// subcategories in different kinds.
void DressUpSubcategoryButtonHandler::SelectButtonWithSubcategoryType(int subcategory) {
    DeselectAll();
    for (DressUpCategoryButton* b : subCategoryButtons)
        if (b != nullptr && b->GetSubcategory() == subcategory) b->ToggleSelected(true);
}

// ---- Category menu ---------------------------------------------------------------------------

void CategoryMenuHandler::Start() { SetDurations(display); }

void CategoryMenuHandler::SetHandler(DressUpSceneController* scene) {
    controller = scene;
    // The handler gets a copy of the list, built through iterators because a vector of derived
    // pointers does not convert to one of base pointers. Later changes to categoryButtons do not
    // reach it until SetHandler runs again.
    buttonsHandler = std::make_unique<DressUpButtonHandler>(
        scene, std::vector<DressUpButton*>(categoryButtons.begin(), categoryButtons.end()));
}

// The first match in menu order. On null, selecting leaves nothing marked and a badge call does
// nothing.
DressUpCategoryButton* CategoryMenuHandler::FindCategoryButton(CustomizationCategories category) const {
    for (DressUpCategoryButton* b : categoryButtons)
        if (b != nullptr && b->Category() == category) return b;
    return nullptr;
}

void CategoryMenuHandler::SelectCategoryButton(CustomizationCategories category) {
    DeselectAll();
    if (DressUpCategoryButton* b = FindCategoryButton(category)) b->ToggleSelected(true);
}

void CategoryMenuHandler::DeselectAll() {
    for (DressUpCategoryButton* b : categoryButtons)
        if (b != nullptr) b->ToggleSelected(false);
}

// In the tutorial the named category alone stays usable: with five buttons and ClothingSection,
// all five are switched off and clothing is switched back on. Outside it all five are switched on
// and the last line changes nothing.
void CategoryMenuHandler::EnableCategoryButton(CustomizationCategories category, bool isTutorial) {
    for (DressUpCategoryButton* b : categoryButtons)
        if (b != nullptr) b->ToggleInteractable(!isTutorial);
    if (DressUpCategoryButton* b = FindCategoryButton(category)) b->ToggleInteractable(true);
}

void CategoryMenuHandler::DisableAll() {
    for (DressUpCategoryButton* b : categoryButtons)
        if (b != nullptr) b->ToggleInteractable(false);
}

void CategoryMenuHandler::EnableAll() {
    for (DressUpCategoryButton* b : categoryButtons)
        if (b != nullptr) b->ToggleInteractable(true);
}

void CategoryMenuHandler::ToggleNewBadgeAlertOnCategory(CustomizationCategories category, bool on) {
    if (DressUpCategoryButton* b = FindCategoryButton(category)) b->ToggleNewBadge(on);
}

// ---- Subcategory menus -----------------------------------------------------------------------

namespace {

// The subcategory buttons of one kind under `root`, in hierarchy order.
template <class T>
void Collect(eng::GameObject* root, std::vector<DressUpCategoryButton*>& out) {
    // Goes depth first, a child before its own children, which gives hierarchy order. The root
    // itself is not tested for a button and must not be null.
    for (eng::GameObject* child : root->Children()) {
        if (T* b = child->GetComponent<T>()) out.push_back(b);
        Collect<T>(child, out);
    }
}

}  // namespace

void SubcategoryMenuHandler::SetHandler(DressUpSceneController* scene) {
    sceneController = scene;
    // The containers go first because they hold raw pointers into handlers.
    subcategoryContainers.clear();
    handlers.clear();
    for (eng::GameObject* object : categoryContainers) {
        if (object == nullptr) continue;
        QuarnDisplay* display = object->GetComponent<QuarnDisplay>();
        SetDurations(display);
        // One list per button kind, since a menu's category is read off the buttons found in it
        // and not configured.
        std::vector<DressUpCategoryButton*> kinds[5];
        Collect<AccessorySubcategoryButton>(object, kinds[0]);
        Collect<ClothingSubcategoryButton>(object, kinds[1]);
        Collect<FaceSubcategoryButton>(object, kinds[2]);
        Collect<HairSubcategoryButton>(object, kinds[3]);
        Collect<SkinSubcategoryButton>(object, kinds[4]);
        // Index k has to mean the same kind here as in kinds above; a new kind needs an entry in
        // both and a higher loop bound.
        static constexpr CustomizationCategories order[5] = {
            CustomizationCategories::AccessoriesSection, CustomizationCategories::ClothingSection,
            CustomizationCategories::FaceSection, CustomizationCategories::HairSection, CustomizationCategories::SkinSection};
        // A container without subcategory buttons counts as a face menu with an empty list.
        CustomizationCategories category = CustomizationCategories::FaceSection;
        std::vector<DressUpCategoryButton*> list;
        // The first kind with buttons wins. A container with clothing and hair buttons stops at k
        // = 1 and becomes the clothing menu; its hair buttons then get neither a handler nor a
        // click listener.
        for (int k = 0; k < 5; ++k) {
            if (kinds[k].empty()) continue;
            category = order[k];
            list = kinds[k];
            break;
        }
        auto handler = std::make_unique<DressUpSubcategoryButtonHandler>(
            scene, std::vector<DressUpButton*>(list.begin(), list.end()));
        // The same buttons go in a second time under their category type: the base list serves
        // CheckNewItems, this one the selection by subcategory.
        handler->SetCategoryButtons(list);
        // The lambda keeps raw copies of both pointers, so the scene has to outlive the clicks on
        // these buttons.
        for (DressUpCategoryButton* b : list)
            b->AddListenerToOnClick([scene, b] {
                if (scene != nullptr) scene->OpenSubcategory(b);
            });
        subcategoryContainers.push_back({display, category, handler.get()});
        handlers.push_back(std::move(handler));
    }
}

// The first container of the category wins. The pointer is not the caller's to delete and ends
// with the next SetHandler.
DressUpSubcategoryButtonHandler* SubcategoryMenuHandler::GetButtonsHandler(CustomizationCategories category) const {
    for (const SubcategoryContainer& c : subcategoryContainers)
        if (c.category == category) return c.buttonsHandler;
    return nullptr;
}

void SubcategoryMenuHandler::HideAll(bool animate) {
    // Hide and Show take the opposite flag, so animate = false is passed on as true.
    for (const SubcategoryContainer& c : subcategoryContainers)
        if (c.display != nullptr) c.display->Hide(!animate);
}

void SubcategoryMenuHandler::ToggleSubcategoryMenu(CustomizationCategories category, bool on, bool animate) {
    // Done without animation whatever the caller asked for, so another category's menu cannot stay
    // up beside the one being shown.
    HideAll(false);
    for (const SubcategoryContainer& c : subcategoryContainers) {
        if (c.category != category || c.display == nullptr) continue;
        if (on) c.display->Show(!animate);
        else c.display->Hide(!animate);
    }
}

void SubcategoryMenuHandler::CheckNewItems() {
    // Without a category menu there is nowhere to put the result, and the subcategory locks and
    // badges are then not refreshed either.
    if (sceneController == nullptr || sceneController->CategoryMenu() == nullptr) return;
    for (const SubcategoryContainer& c : subcategoryContainers)
        if (c.buttonsHandler != nullptr)
            sceneController->CategoryMenu()->ToggleNewBadgeAlertOnCategory(c.category, c.buttonsHandler->CheckNewItems());
}

}  // namespace bm
