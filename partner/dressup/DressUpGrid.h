/*
 * Declares the cells and the paged grid through which a partner's items are put on or taken off.
 * The scene builder fills in the grid's cell templates and its pagination, then
 * DressUpSceneController passes itself in through SetController and later awaits LoadGrid. A cell
 * is built from two components: a DressUpGridButton for the picture and a
 * DressUpGridItemController subclass for the behaviour, one subclass per category. Items are held
 * by shared pointers, while cells, grid and scene refer to one another by bare pointers that own
 * nothing.
 */
#pragma once
#include <memory>
#include <vector>

#include "partner/dressup/DressUpButtons.h"
#include "shell/widgets/GridController.h"

namespace eng {
class Image;
struct Template;
}  // namespace eng

namespace bm {

class SellablePartnerItemData;
class AccessoryData;
class ClothingData;
class HairData;
class HairColorData;
class EyesData;
class EyesMakeupData;
class MouthMakeupData;
class FaceMakeupData;
class PupilData;
class SkinColorData;
class SkinDecorationData;

using ItemList = std::vector<std::shared_ptr<SellablePartnerItemData>>;

// The button of one grid cell: an item's thumbnail, the store's plus, or an empty placeholder.
class DressUpGridButton : public DressUpButton {
public:
    static constexpr const char* DummySprite = "DressUp/PlaceHolder";
    static constexpr const char* StoreSprite = "DressUp/StorePlus";

    // Bare pointers to images in the cell's own object tree. The cell template lists one, the
    // child named "Thumbnail".
    std::vector<eng::Image*> thumbnails;
    std::string dummyImage = DummySprite;
    std::string pulsImage = StoreSprite;
    eng::GameObject* photoBoothBadge = nullptr;

    // Returns a reference to the member, so a caller that must keep the item past the next
    // SetButton should copy the pointer.
    const std::shared_ptr<SellablePartnerItemData>& Data() const { return data; }
    void SetButton(std::shared_ptr<SellablePartnerItemData> entry, bool isStoreButton, bool isWearing);
    virtual void TogglePhotoBoothBadge(bool on);

private:
    void ShowSprite(const std::string& sprite);
    std::shared_ptr<SellablePartnerItemData> data;
};

// Adds nothing to its base but the inherited constructors. It gives the grid's handler a type of
// its own, which SetGridItem demands.
class DressUpGridButtonHandler : public DressUpButtonHandler {
public:
    using DressUpButtonHandler::DressUpButtonHandler;
};

class DressUpGridController;

// One cell: taps wear the item, or take it off when worn.
class DressUpGridItemController : public GridItemController {
public:
    // Neither pointer owns its target.
    DressUpGridButton* gridButton = nullptr;
    DressUpGridController* grid = nullptr;

    const std::shared_ptr<SellablePartnerItemData>& Data() const { return data; }
    bool IsStoreButton() const { return isStoreButton; }
    // Reads the stored flag, unlike IsWearing, which asks the subclass. The two can differ once
    // the outfit has changed.
    bool WasWearingAtSetUp() const { return isWearing; }

    void TapAction() override;
    eng::Routine RefreshNewBadges() override;
    // Overrides take the entry as the base item type, so one call serves all five categories; a
    // subclass that needs the concrete type has its own typed pointer for it.
    virtual void SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler, bool storeButton);
    virtual void OpenStore();
    // Wear, Remove and IsWearing are pure because each category stores its choice differently. A
    // new category needs all three before its cell can be created.
    virtual void Wear() = 0;
    virtual void Remove() = 0;
    virtual bool IsWearing() = 0;

protected:
    DressUpSceneController* Scene() const;
    std::shared_ptr<SellablePartnerItemData> data;
    DressUpGridButtonHandler* gridButtonHandler = nullptr;
    bool isStoreButton = false;
    bool isWearing = false;
};

class AccessoryGridItemController : public DressUpGridItemController {
public:
    const std::shared_ptr<AccessoryData>& AccessoryDataOf() const { return accessoryData; }
    void SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler, bool storeButton) override;
    void Wear() override;
    void Remove() override;
    bool IsWearing() override;

private:
    std::shared_ptr<AccessoryData> accessoryData;
};

class ClothingGridItemController : public DressUpGridItemController {
public:
    const std::shared_ptr<ClothingData>& ClothingDataOf() const { return clothingData; }
    void SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler, bool storeButton) override;
    void Wear() override;
    void Remove() override;
    bool IsWearing() override;

private:
    std::shared_ptr<ClothingData> clothingData;
};

// Face and skin cells record the choice in the scene; the partner's face and skin do not change.
class FaceGridItemController : public DressUpGridItemController {
public:
    void SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler, bool storeButton) override;
    void Wear() override;
    void Remove() override;
    bool IsWearing() override;

    // One cell class covers five kinds of face item, hence a typed pointer for each kind.
    std::shared_ptr<EyesData> eyesData;
    std::shared_ptr<EyesMakeupData> eyesMakeupData;
    std::shared_ptr<MouthMakeupData> mouthMakeupData;
    std::shared_ptr<FaceMakeupData> faceMakeupData;
    std::shared_ptr<PupilData> pupilData;
};

class HairGridItemController : public DressUpGridItemController {
public:
    void SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler, bool storeButton) override;
    void Wear() override;
    void Remove() override;
    bool IsWearing() override;

    // Hair colours and hair items share this cell class, so it has a pointer for both.
    std::shared_ptr<HairColorData> hairColorData;
    std::shared_ptr<HairData> hairData;
};

class SkinGridItemController : public DressUpGridItemController {
public:
    void SetGridItem(std::shared_ptr<SellablePartnerItemData> entry, DressUpGridButtonHandler* handler, bool storeButton) override;
    void Wear() override;
    void Remove() override;
    bool IsWearing() override;

    std::shared_ptr<SkinDecorationData> skinDecorationData;
    std::shared_ptr<SkinColorData> skinColorData;
};

// The paged grid of the open subcategory's owned items, then the store cell, then placeholders.
class DressUpGridController : public GridController {
public:
    static constexpr const char* StoreCellName = "SHOP";
    static constexpr const char* PlaceHolderName = "PLACE_HOLDER";

    // Created inactive by the scene builder. The scene controller hides it on each category or
    // subcategory change.
    eng::GameObject* comingSoonImage = nullptr;
    // One cell template per category, indexed by CustomizationCategories.
    std::shared_ptr<const eng::Template> accessoryGridItemPrefab, clothingGridItemPrefab, faceGridItemPrefab,
        hairGridItemPrefab, skinGridItemPrefab;

    bm::SceneController* SceneController() const override;
    // Null until SetController has run.
    DressUpSceneController* Scene() const { return sceneController; }
    ItemList& DataList() { return dataList; }
    // Takes the list by value and moves it in: a temporary costs no copy, while a named list is
    // copied and stays with the caller.
    void DataList(ItemList list) { dataList = std::move(list); }
    // The grid keeps ownership; the pointer is valid while the grid's handler lives.
    DressUpGridButtonHandler* GridButtonsHandler() const { return gridButtonsHandler.get(); }
    int StartDummyDataIndex() const { return startDummyDataIndex; }

    // Must come before the first load. DressUpSceneController::Init calls it ahead of entering the
    // loading state.
    void SetController(DressUpSceneController* scene);
    eng::Routine CalculateDummyDataToFillPage();
    eng::Routine ResetGridContent() override;
    eng::Routine LoadGridData() override;
    // Counts dataList as it stands at the call, whatever kind of entries it holds.
    int GetTotalItemCount() override { return static_cast<int>(dataList.size()); }
    eng::Routine RefreshNewBages(GridItemController* itemController) override;
    void ToggleComingSoon(bool on);
    void HideComingSoon() { ToggleComingSoon(false); }
    bool ComingSoonShowing() const;
    void SetData(int i, int pageCounter, bool isStoreButton);

private:
    const eng::Template* OpenCategoryTemplate() const;

    DressUpSceneController* sceneController = nullptr;
    std::unique_ptr<DressUpGridButtonHandler> gridButtonsHandler;
    int startDummyDataIndex = 0;
    // Both DataList overloads work on this one list, and the getter hands out a mutable reference,
    // so outside edits change GetTotalItemCount at once.
    ItemList dataList;
};

// Registers the cell components for the cell templates (each once).
void RegisterDressUpTemplateTypes();

}  // namespace bm
