#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/album/AlbumCategories.h"
#include "shell/widgets/GridController.h"
#include "shell/widgets/TuftButtonHandler.h"

namespace eng {
class Image;
class RawImage;
class Texture;
struct Template;
}  // namespace eng

namespace bm {

class AlbumSceneController;

// The built cells, in building order.
class AlbumButtonHandler : public TuftButtonHandler<QuarnButton> {
public:
    explicit AlbumButtonHandler(AlbumSceneController* scene, const std::vector<AlbumItem>* list = nullptr);

    std::vector<AlbumItem> albumItems;

    void DeselectAll() override;
    eng::Routine ClearButtonList() override;
    void SelectButton(QuarnButton* button) override;
    QuarnButton* GetButton(QuarnButton* button) const override;

private:
    AlbumSceneController* sceneController = nullptr;
};

// One cell: a picture, or a record's thumbnail that shows only as its silhouette while not owned.
class AlbumGridItem : public GridItemController {
public:
    std::vector<eng::RawImage*> itemRawIcons;
    std::vector<eng::Image*> iconSelected;
    std::vector<eng::Image*> itemIconsSilhouette;
    std::vector<eng::Image*> itemIcons;
    std::shared_ptr<bm::Picture> picture;
    std::shared_ptr<SellablePartnerItemData> itemData;
    AlbumSceneController* sceneController = nullptr;

    void SetGridItem(const AlbumItem& albumItem, AlbumSceneController* scene);
    void TapAction() override {}
    eng::Routine RefreshNewBadges() override;
    // Every raw image shows the picture's image at the raw image's size, when it has one.
    void SetIcon(bm::Picture& shown);
    // A picture cell shows its image while its page is on the screen, and lets it go when the page
    // is far: the grid decodes only what the player can see.
    void ShowPicture(bool shown);
    // Every image shows the sprite, when there is one; the coloured icons of an unowned record go
    // off, leaving its silhouette.
    void SetIcon(const std::shared_ptr<const eng::Texture>& sprite, const std::string& name);
};

// The photo booth's cells; they add nothing of their own.
class PhotoboothAlbumGridItem : public AlbumGridItem {
public:
    void TapAction() override {}
    eng::Routine RefreshNewBadges() override;
};

// The paged grid of the current category's entries, the last page filled with inert placeholders.
class AlbumGridController : public GridController {
public:
    static constexpr const char* PlaceHolderName = "PLACE_HOLDER";

    std::shared_ptr<const eng::Template> photoboothAlbumGridItem;
    std::shared_ptr<const eng::Template> cookingAlbumGridItem;
    std::shared_ptr<const eng::Template> gardeingAlbumGridItem;
    eng::Image* backdrop = nullptr;
    std::string photoboothPageSprite;
    std::string cookingPageSprite;
    std::string gardeningPageSprite;
    std::vector<AlbumItem>* albumItemList = nullptr;   // the current category's list
    int startDummyDataIndex = 0;

    bm::SceneController* SceneController() const override;
    void SetController(AlbumSceneController* scene);
    void SetBackdrop();
    // After a frame, empty entries up to whole pages.
    eng::Routine CalculateDummyDataToFillPage();
    int GetTotalItemCount() override;
    eng::Routine ResetGridContent() override;
    eng::Routine LoadGridData() override;
    eng::Routine RefreshNewBages(GridItemController* itemController) override;
    void DeselectAll();
    void OnButtonClick(const AlbumItem& albumItem);
    void SetData(int i, int page);
    AlbumButtonHandler* GridButtonsHandler() const { return gridButtonsHandler.get(); }
    // The cells of the selected page show their pictures at once, those of the pages beside it a few
    // a frame (a swipe shows them), and the cells of every other page let theirs go.
    void ShowPicturesNearSelectedPage();
    void Update() override;

    // Cells of the pages beside the selected one that take their picture in one frame.
    static constexpr int NeighbourPicturesPerFrame = 4;

private:
    const std::shared_ptr<const eng::Template>& CurrentTemplate() const;

    AlbumSceneController* sceneController = nullptr;
    std::unique_ptr<AlbumButtonHandler> gridButtonsHandler;
    std::optional<float> cellPitch;        // the camera's pitch while a load builds its cells
    int picturesPage = -1;                 // the page the shown pictures are around; -1: none shown
    std::vector<size_t> cellsShowing;      // the cells that show their picture
    std::vector<size_t> neighboursToShow;  // the cells beside the selected page still to show theirs
};

// Registers the album's cell components for its templates (once).
void RegisterAlbumTemplateTypes();

}  // namespace bm
