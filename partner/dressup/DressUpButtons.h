/*
 * Declares the dress-up button kinds and the handlers and menus that run them. A subcategory
 * button sets its category in its constructor and returns its own enum as a plain int, so handlers
 * and states can treat the kinds alike. Handlers keep lists of buttons and move the selection mark
 * among them. The category menu owns one handler and the subcategory menu one per container;
 * SetHandler creates them, and until then ButtonsHandler and GetButtonsHandler return null.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/kit/State.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "shell/databases/DressUpSubcategories.h"

namespace eng {
class Text;
}

namespace bm {

class DressUpSceneController;
class QuarnButton;
class QuarnDisplay;
class TuftlingInventoryItemData;

// The dress-up categories; the menu buttons and the category states carry one each.
enum class CustomizationCategories { None = -1, FaceSection = 0, ClothingSection = 1, AccessoriesSection = 2, HairSection = 3, SkinSection = 4 };
// Subcategories travel as int from the button to the category state, which matches them against
// the enum again. The number means something only together with the category: 0 is eyes here, but
// Hair and SkinColor in the next two enums.
enum class FaceSubcategories { eyes = 0, eyesMakeup = 1, lowerface = 2, eyebrows = 3, faceMakeup = 4, mouth = 5, mouthMakeup = 6, pupils = 7 };
enum class HairSubcategories { Hair = 0, HairColor = 1 };
enum class SkinSubcategories { SkinColor = 0, SkinDecoration = 1 };
// The close-up cameras of the dress-up rig.
enum class CustomizationCamType { closeUpFace = 0, bottom = 1, full = 2, back = 3 };

// A dress-up interface button over the framework's button: selected mark, new badge, interactability.
class DressUpButton : public eng::Component {
public:
    // May be left null, in which case Awake looks for one on the same object.
    QuarnButton* button = nullptr;

    // Not a mere query: it sets the badge to match its answer.
    virtual bool CheckNewItem();
    virtual void ToggleSelected(bool value);
    virtual void ToggleNewBadge(bool value);
    virtual void ToggleInteractable(bool value);
    virtual void AddListenerToOnClick(std::function<void()> listener);
    bool BadgeShown() const { return badgeOn; }

protected:
    void Awake() override;

private:
    // Holds the click subscriptions for the component's lifetime; there is no call to take a
    // single listener out again.
    std::vector<eng::Subscription> listeners;
    bool badgeOn = false;
};

class DressUpCategoryButton : public DressUpButton {
public:
    // A button left at None is ignored by the base category state's OpenSubcategory; the
    // subcategory kinds below replace it when constructed.
    CustomizationCategories category = CustomizationCategories::None;
    CustomizationCamType camType = CustomizationCamType::full;

    CustomizationCategories Category() const { return category; }
    CustomizationCamType CamType() const { return camType; }
    // A plain category button has no subcategory, which -1 stands for. It is not const, so an
    // override must not be const either.
    virtual int GetSubcategory() { return -1; }
    // Empty here so that it can be called on whatever kind of category button is at hand.
    virtual void CheckSubcategoryIsUnlocked() {}
};

// A clothing or accessory subcategory: locked by its unlock item, labelled with its unlock level.
class LockableSubcategoryButton : public DressUpCategoryButton {
public:
    // Owning at least one of this item opens the subcategory; null keeps it locked.
    TuftlingInventoryItemData* subcategoryInventoryItem = nullptr;
    // Optional; the lock works without a label.
    eng::Text* levelText = nullptr;

    void CheckSubcategoryIsUnlocked() override;
};

class AccessorySubcategoryButton : public LockableSubcategoryButton {
public:
    AccessoryType accessoryType = AccessoryType::None;
    // Assigned in the body because a base class's member cannot be named in the initialiser list.
    AccessorySubcategoryButton() { category = CustomizationCategories::AccessoriesSection; }
    bool CheckNewItem() override;
    int GetSubcategory() override { return static_cast<int>(accessoryType); }
};

class ClothingSubcategoryButton : public LockableSubcategoryButton {
public:
    ClothingType clothingType = ClothingType::None;
    ClothingSubcategoryButton() { category = CustomizationCategories::ClothingSection; }
    bool CheckNewItem() override;
    int GetSubcategory() override { return static_cast<int>(clothingType); }
};

class FaceSubcategoryButton : public DressUpCategoryButton {
public:
    FaceSubcategories faceItemType = FaceSubcategories::eyes;
    FaceSubcategoryButton() { category = CustomizationCategories::FaceSection; }
    bool CheckNewItem() override;
    int GetSubcategory() override { return static_cast<int>(faceItemType); }
};

class HairSubcategoryButton : public DressUpCategoryButton {
public:
    HairSubcategories hairItemType = HairSubcategories::Hair;
    HairSubcategoryButton() { category = CustomizationCategories::HairSection; }
    bool CheckNewItem() override;
    int GetSubcategory() override { return static_cast<int>(hairItemType); }
};

class SkinSubcategoryButton : public DressUpCategoryButton {
public:
    SkinSubcategories skinItemType = SkinSubcategories::SkinColor;
    SkinSubcategoryButton() { category = CustomizationCategories::SkinSection; }
    bool CheckNewItem() override;
    int GetSubcategory() override { return static_cast<int>(skinItemType); }
};

// A list of dress-up buttons with one selection.
class DressUpButtonHandler {
public:
    // Takes the list by value and moves it in, so the handler's vector is separate from the
    // caller's.
    explicit DressUpButtonHandler(DressUpSceneController* scene, std::vector<DressUpButton*> list = {})
        : buttons(std::move(list)), sceneController(scene) {}
    virtual ~DressUpButtonHandler() = default;

    std::vector<DressUpButton*>& Buttons() { return buttons; }
    // Replaces the list without clearing marks on the old buttons or destroying them.
    void Buttons(std::vector<DressUpButton*> list) { buttons = std::move(list); }
    DressUpSceneController* SceneController() const { return sceneController; }

    virtual void DeselectAll();
    // Destroys every listed button's object and empties the list; ends in its first step.
    virtual eng::Routine ClearButtonList();
    virtual void SelectButton(DressUpButton* button);
    DressUpButton* GetButton(DressUpButton* button) const;

protected:
    // Entries may be null, so loops over the list test them before use.
    std::vector<DressUpButton*> buttons;
    DressUpSceneController* sceneController;
};

// Adds a second, typed list to the inherited one. The constructor fills only the base list, so
// SetCategoryButtons has to follow before a selection by subcategory can find anything.
class DressUpSubcategoryButtonHandler : public DressUpButtonHandler {
public:
    using DressUpButtonHandler::DressUpButtonHandler;

    const std::vector<DressUpCategoryButton*>& SubCategoryButtons() const { return subCategoryButtons; }
    void DeselectAll() override;
    eng::Routine ClearButtonList() override;
    void SetCategoryButtons(std::vector<DressUpCategoryButton*> list);
    // Re-evaluates every button's lock and badge; true when any has news.
    bool CheckNewItems();
    void SelectButtonWithSubcategoryType(int subcategory);

private:
    std::vector<DressUpCategoryButton*> subCategoryButtons;
};

// The menu of the five category buttons.
class CategoryMenuHandler : public eng::Component {
public:
    QuarnDisplay* display = nullptr;
    std::vector<DressUpCategoryButton*> categoryButtons;   // the buttons under the menu, in order

    QuarnDisplay* Display() const { return display; }
    DressUpButtonHandler* ButtonsHandler() const { return buttonsHandler.get(); }

    void SetHandler(DressUpSceneController* scene);
    void ToggleNewBadgeAlertOnCategory(CustomizationCategories category, bool on);
    DressUpCategoryButton* FindCategoryButton(CustomizationCategories category) const;
    void SelectCategoryButton(CustomizationCategories category);
    void DeselectAll();
    void EnableCategoryButton(CustomizationCategories category, bool isTutorial);
    void DisableAll();
    void EnableAll();

protected:
    void Start() override;

private:
    DressUpSceneController* controller = nullptr;
    std::unique_ptr<DressUpButtonHandler> buttonsHandler;
};

// The per-category subcategory menus.
class SubcategoryMenuHandler : public eng::Component {
public:
    // Joins one menu's display, its category and its handler. The display may be null; the handler
    // belongs to the menu, so a copy of this struct must not be used after the next SetHandler.
    struct SubcategoryContainer {
        QuarnDisplay* display = nullptr;
        CustomizationCategories category = CustomizationCategories::FaceSection;
        DressUpSubcategoryButtonHandler* buttonsHandler = nullptr;
    };

    std::vector<eng::GameObject*> categoryContainers;   // one object per menu

    const std::vector<SubcategoryContainer>& SubcategoryContainers() const { return subcategoryContainers; }
    void SetHandler(DressUpSceneController* scene);
    DressUpSubcategoryButtonHandler* GetButtonsHandler(CustomizationCategories category) const;
    void HideAll(bool animate);
    void ToggleSubcategoryMenu(CustomizationCategories category, bool on, bool animate);
    void CheckNewItems();

private:
    DressUpSceneController* sceneController = nullptr;
    std::vector<SubcategoryContainer> subcategoryContainers;
    // Owns what the containers point to. Held through unique_ptr, a handler keeps its address
    // while the vector grows, so those pointers stay good.
    std::vector<std::unique_ptr<DressUpSubcategoryButtonHandler>> handlers;
};

}  // namespace bm
