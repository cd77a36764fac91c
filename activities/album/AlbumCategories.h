#pragma once
#include <memory>
#include <vector>

#include "activities/album/AlbumSceneController.h"
#include "platform/engine/Routine.h"
#include "shell/pictures/PhotoboothPictureData.h"

namespace bm {

class AlbumGridItem;
class FoodCreationData;
class GardeningPlantData;
class PhotoboothPicture;
class Picture;
class SellablePartnerItemData;

// One entry of a category: a picture (photo booth) or a record (cooking, gardening), and the cell
// that shows it once the grid has built one. A placeholder holds only its cell.
struct AlbumItem {
    AlbumGridItem* GridItem = nullptr;
    std::shared_ptr<bm::Picture> Picture;
    std::shared_ptr<SellablePartnerItemData> ItemData;

    AlbumItem() = default;
    explicit AlbumItem(AlbumGridItem* cell) : GridItem(cell) {}
    AlbumItem(AlbumGridItem* cell, std::shared_ptr<bm::Picture> picture) : GridItem(cell), Picture(std::move(picture)) {}
    AlbumItem(AlbumGridItem* cell, std::shared_ptr<SellablePartnerItemData> record) : GridItem(cell), ItemData(std::move(record)) {}
    bool IsEmpty() const { return !Picture && !ItemData; }
};

// A category of the album: entering it fills its list, hands it to the grid, loads the grid and
// shows the first entry.
class AlbumCategoryState : public AlbumState {
public:
    using AlbumState::AlbumState;

    std::vector<AlbumItem> albumItemList;

    void Enter() override;
    void Exit() override;
    virtual eng::Routine LoadItemsData();
    virtual eng::Routine GridItemClicked(AlbumItem albumItem);
    // Oldest picture first; ties keep their order.
    virtual std::vector<AlbumItem> SortOldestPictureFirst(const std::vector<AlbumItem>& list);
    // Oldest first unlock first; ties keep their order.
    virtual std::vector<AlbumItem> SortOldestUnlockFirst(const std::vector<AlbumItem>& list);
    // Owned records first; ties keep their order.
    virtual std::vector<AlbumItem> SortByExistsOnInventory(const std::vector<AlbumItem>& list);
    virtual eng::Routine HideCategoryUI();
    virtual eng::Routine ShowCategoryUI();

    virtual AlbumCategoryStates Category() const = 0;

protected:
    // The category's own entries.
    virtual eng::Routine FillItems() = 0;
    // Shows the entry, or hides the detail panel given nothing.
    virtual void SetDetail(const AlbumItem* item) = 0;
    virtual const char* TitleKey() const = 0;
    virtual QuarnDisplay* DetailPanel() const = 0;
};

class AlbumPhotoboothState : public AlbumCategoryState {
public:
    using AlbumCategoryState::AlbumCategoryState;
    PhotoboothPictureDataList photoboothPictureDatas;

    eng::Routine GridItemClicked(AlbumItem albumItem) override;
    AlbumCategoryStates Category() const override { return AlbumCategoryStates::Photobooth; }
    void SetDetail(const std::shared_ptr<PhotoboothPicture>& picture);

protected:
    eng::Routine FillItems() override;
    void SetDetail(const AlbumItem* item) override;
    const char* TitleKey() const override { return "album_title_photobooth"; }
    QuarnDisplay* DetailPanel() const override;
};

class AlbumCookingState : public AlbumCategoryState {
public:
    using AlbumCategoryState::AlbumCategoryState;
    std::vector<std::shared_ptr<FoodCreationData>> foodCreationDatas;

    eng::Routine GridItemClicked(AlbumItem albumItem) override;
    AlbumCategoryStates Category() const override { return AlbumCategoryStates::Cooking; }
    void SetDetail(const std::shared_ptr<FoodCreationData>& creation);

protected:
    eng::Routine FillItems() override;
    void SetDetail(const AlbumItem* item) override;
    const char* TitleKey() const override { return "album_title_cooking"; }
    QuarnDisplay* DetailPanel() const override;
};

class AlbumGardeningState : public AlbumCategoryState {
public:
    using AlbumCategoryState::AlbumCategoryState;
    std::vector<std::shared_ptr<GardeningPlantData>> plantDatas;

    eng::Routine GridItemClicked(AlbumItem albumItem) override;
    AlbumCategoryStates Category() const override { return AlbumCategoryStates::Gardening; }
    void SetDetail(const std::shared_ptr<GardeningPlantData>& plant);

protected:
    eng::Routine FillItems() override;
    void SetDetail(const AlbumItem* item) override;
    const char* TitleKey() const override { return "album_title_gardening"; }
    QuarnDisplay* DetailPanel() const override;
};

}  // namespace bm
