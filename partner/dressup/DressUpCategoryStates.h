/*
 * Declares the states behind the categories of the dress-up scene, one class per category on a
 * shared base. The base fixes the steps as virtual calls: open a subcategory, load its items, find
 * the worn one, sort, fill the grid. Each derived class supplies its own item loading, worn-item
 * lookup and starting subcategory. Loading steps are routines, so their work can spread over
 * several frames. The grid reads the category type to pick its cell template, and its cells ask
 * the state whether an item is worn.
 */
#pragma once
#include <memory>

#include "framework/kit/State.h"
#include "partner/dressup/DressUpGrid.h"

namespace bm {

// One category of the scene: shows its subcategory menu and fills the grid with the owned items of
// a subcategory, the worn one first.
class DressUpCategoriesState : public State {
public:
    // Keeps only a pointer to the scene and does not own it, so the scene must outlive the state.
    DressUpCategoriesState(DressUpSceneController& scene, CustomizationCategories category)
        : sceneController(&scene), categoryType(category) {}

    CustomizationCategories CategoryType() const { return categoryType; }
    // The grid reads this value whenever it picks a cell template, so a change affects the cells
    // built next.
    void SetCategoryType(CustomizationCategories category) { categoryType = category; }
    DressUpSubcategoryButtonHandler* ButtonsHandler() const { return buttonsHandler; }

    void Enter() override;
    virtual void OpenSubcategory(DressUpCategoryButton* button);
    virtual eng::Routine LoadItemsData(int subcategory);
    virtual eng::Routine LoadGrid();
    virtual ItemList SortByWornFirt(const ItemList& list);
    // Null means that nothing is worn, which is the answer unless a category overrides this.
    virtual std::shared_ptr<SellablePartnerItemData> FindWornItem(const ItemList& list) { (void)list; return nullptr; }
    // Grid cells call this both when they are filled and again on a tap.
    virtual bool IsWearing(const std::shared_ptr<SellablePartnerItemData>& item);

protected:
    // The subcategory of the scene's starting button for this category.
    virtual int StartingSubcategory() const = 0;
    // Appends every owned item of `list` to the grid's data list, in catalogue order.
    template <class List>
    void AppendOwned(const List& list);
    // Clears a newly unlocked subcategory's flag and re-evaluates its button.
    template <class Catalogue, class Subcategory>
    void ClearSubcategoryUnlock(Catalogue* catalogue, DressUpCategoryButton* button);

    DressUpSceneController* sceneController;
    // Null until it is set, so ButtonsHandler() can return null.
    DressUpSubcategoryButtonHandler* buttonsHandler = nullptr;
    CustomizationCategories categoryType;
};

class CategoryAccesoriesState : public DressUpCategoriesState {
public:
    using DressUpCategoriesState::DressUpCategoriesState;
    void OpenSubcategory(DressUpCategoryButton* button) override;
    eng::Routine LoadItemsData(int subcategory) override;
    std::shared_ptr<SellablePartnerItemData> FindWornItem(const ItemList& list) override;

protected:
    int StartingSubcategory() const override;
};

class CategoryClothesState : public DressUpCategoriesState {
public:
    using DressUpCategoriesState::DressUpCategoriesState;
    void OpenSubcategory(DressUpCategoryButton* button) override;
    eng::Routine LoadItemsData(int subcategory) override;
    std::shared_ptr<SellablePartnerItemData> FindWornItem(const ItemList& list) override;

protected:
    int StartingSubcategory() const override;
};

// Inherits OpenSubcategory from the base, as hair and skin do; accessories and clothes override
// it.
class CategoryFaceState : public DressUpCategoriesState {
public:
    using DressUpCategoriesState::DressUpCategoriesState;
    eng::Routine LoadItemsData(int subcategory) override;
    std::shared_ptr<SellablePartnerItemData> FindWornItem(const ItemList& list) override;

protected:
    int StartingSubcategory() const override;
};

class CategoryHairState : public DressUpCategoriesState {
public:
    using DressUpCategoriesState::DressUpCategoriesState;
    eng::Routine LoadItemsData(int subcategory) override;
    std::shared_ptr<SellablePartnerItemData> FindWornItem(const ItemList& list) override;

protected:
    int StartingSubcategory() const override;
};

class CategorySkinState : public DressUpCategoriesState {
public:
    using DressUpCategoriesState::DressUpCategoriesState;
    eng::Routine LoadItemsData(int subcategory) override;
    std::shared_ptr<SellablePartnerItemData> FindWornItem(const ItemList& list) override;

protected:
    int StartingSubcategory() const override;
};

}  // namespace bm
