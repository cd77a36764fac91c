#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "shell/widgets/GridController.h"
#include "shell/widgets/TuftButtonHandler.h"

namespace eng {
class GameObject;
class Image;
struct Template;
}  // namespace eng

namespace bm {

class PhotoboothGridController;
class PhotoboothGridItem;
class PhotoboothSceneController;
class QuarnButton;
class SellablePartnerItemData;

// A cell and its record; a filler cell has none.
struct PhotoboothItem {
    PhotoboothGridItem* gridItem = nullptr;
    std::shared_ptr<SellablePartnerItemData> data;
};

// The cells of the grid, in the order they were made.
class PhotoboothButtonHandler : public TuftButtonHandler<QuarnButton> {
public:
    explicit PhotoboothButtonHandler(PhotoboothSceneController* scene, const std::vector<PhotoboothItem>* list = nullptr);

    std::vector<PhotoboothItem>& PhotoboothItems() { return photoboothItems; }
    PhotoboothSceneController* SceneController() const { return sceneController; }

    void DeselectAll() override;
    eng::Routine ClearButtonList() override;
    void SelectButton(QuarnButton* button) override;
    QuarnButton* GetButton(QuarnButton* button) const override;

private:
    std::vector<PhotoboothItem> photoboothItems;
    PhotoboothSceneController* sceneController = nullptr;
};

// One cell: the record's thumbnail in its normal and selected looks, its new badge (the button's
// badge) and the used-in-a-picture badge (the button's first custom badge).
class PhotoboothGridItem : public GridItemController {
public:
    std::vector<eng::Image*> itemIcons;
    std::vector<eng::Image*> itemSelectedIcons;
    PhotoboothGridController* grid = nullptr;

    const std::shared_ptr<SellablePartnerItemData>& Data() const { return data; }
    void SetGridItem(std::shared_ptr<SellablePartnerItemData> record, PhotoboothSceneController* scene);
    // A tap on a new record while the scene is idle clears its new mark and badge.
    void TapAction() override;
    eng::Routine RefreshNewBadges() override;

private:
    std::shared_ptr<SellablePartnerItemData> data;
    PhotoboothSceneController* sceneController = nullptr;
};

// The paged grid of the open tab's records, filled up to whole pages with inactive placeholders.
class PhotoboothGridController : public GridController {
public:
    static constexpr const char* PlaceHolderName = "PLACE_HOLDER";

    std::shared_ptr<const eng::Template> gridItemData;   // the cell template

    bm::SceneController* SceneController() const override;
    void SetController(PhotoboothSceneController* scene);

    // The list shown: the open tab's own list, fillers included.
    std::vector<std::shared_ptr<SellablePartnerItemData>>& DataList();
    void DataList(std::vector<std::shared_ptr<SellablePartnerItemData>>* list) { dataList = list; }
    int StartDummyDataIndex() const { return startDummyDataIndex; }
    PhotoboothButtonHandler* GridButtonsHandler() const { return gridButtonsHandler.get(); }

    int GetTotalItemCount() override;
    eng::Routine ResetGridContent() override;
    // After a frame, appends empty entries until the list fills whole pages.
    eng::Routine CalculateDummyDataToFillPage();
    eng::Routine LoadGridData() override;
    void DeselectAll();
    void OnButtonClick(PhotoboothItem item);
    // Lowers the catalogue's new count of the tapped cell's kind, then refreshes the tab badges.
    eng::Routine RefreshNewBages(GridItemController* itemController) override;
    void SetData(int i, int page);

private:
    PhotoboothSceneController* sceneController = nullptr;
    std::unique_ptr<PhotoboothButtonHandler> gridButtonsHandler;
    std::vector<std::shared_ptr<SellablePartnerItemData>>* dataList = nullptr;
    std::vector<std::shared_ptr<SellablePartnerItemData>> noItems;   // shown before a tab hands its list
    int startDummyDataIndex = 0;
};

// Registers the cell's components for the cell template (once).
void RegisterPhotoboothTemplateTypes();

}  // namespace bm
