/*
 * Fills the album's photo booth, cooking and gardening lists and feeds the detail view beside the
 * grid. Enter starts LoadItemsData, which hides the grid, lets the category build its entries,
 * lends that list to the grid, waits for the cells and then opens the first one through the same
 * GridItemClicked that a tap uses. Clicks and empty lists end in the category's SetDetail, which
 * for cooking and gardening also stages the record's model before the render camera. The base
 * class fixes this order; the categories supply the entries, the title and the panel.
 */
#include "activities/album/AlbumCategories.h"

#include <algorithm>

#include "activities/album/AlbumDetailViews.h"
#include "activities/album/AlbumGrid.h"
#include "activities/catalogues/ActivityCatalogues.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/pictures/Picture.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/world/WorldComponents.h"

namespace bm {
namespace {

// Prefers the manager held by the scene references and falls back to the singleton. The result can
// still be null, so callers test it.
ItemDatabaseManager* Hub() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr && refs->Databases() != nullptr ? refs->Databases() : ItemDatabaseManager::Instance();
}

// The model of the selected record under the spawn point, framed by the render camera.
template <class Record>
void PlaceModel(AlbumSceneController& scene, const std::shared_ptr<Record>& record) {
    // Removes the first child alone, so the spawn point must not hold more than one model.
    if (scene.renderSpawnPoint != nullptr && scene.renderSpawnPoint->childCount() > 0)
        eng::Destroy(scene.renderSpawnPoint->GetChild(0)->gameObject());
    // Undoes the turn given to the previous model, so the new one starts facing front.
    if (scene.renderRotator != nullptr) scene.renderRotator->transform().localRotation = eng::Quaternion::identity();
    const std::shared_ptr<const eng::Template> prefab = record->InstanceablePrefab();
    // A record without a prefab leaves the spawn point with no new model, but the camera is still
    // framed for it.
    if (prefab != nullptr && scene.renderSpawnPoint != nullptr) eng::Instantiate(*prefab, scene.renderSpawnPoint->gameObject(), false);
    if (scene.rendererCamera != nullptr) {
        scene.rendererCamera->transform().localPosition = record->cameraRendererOffset;
        scene.rendererCamera->orthographicSize = record->cameraRendererSize;
    }
}

// Sorts a copy by ascending key, so the caller's list keeps its order. The sort is stable because
// callers rely on ties staying as they were.
template <class Key>
std::vector<AlbumItem> SortedBy(const std::vector<AlbumItem>& list, Key key) {
    std::vector<AlbumItem> sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(), [&key](const AlbumItem& a, const AlbumItem& b) { return key(a) < key(b); });
    return sorted;
}

}  // namespace

// ---- Shared ----------------------------------------------------------------------------------

void AlbumCategoryState::Enter() {
    // The loading state is entered from idle alone; in another state the machine is left as it is.
    if (sceneController->IsIdle()) sceneController->StateMachine()->ChangeState(*sceneController->GridLoadingState());
    sceneController->StartRoutine(LoadItemsData());
    AlbumUIController* ui = sceneController->albumUIController;
    if (ui != nullptr && ui->title != nullptr) ui->title->text = Localization::Get(TitleKey());
    if (QuarnDisplay* panel = DetailPanel()) panel->Show();
    if (AlbumGridController* grid = sceneController->gridController) {
        grid->SetBackdrop();
        if (grid->GridSystemDisplay() != nullptr) grid->GridSystemDisplay()->Show();
    }
}

void AlbumCategoryState::Exit() {
    // Hides the detail panel but not the grid, which the categories share and which is hidden at
    // the start of the next load.
    if (QuarnDisplay* panel = DetailPanel()) panel->Hide();
}

eng::Routine AlbumCategoryState::HideCategoryUI() {
    AlbumGridController* grid = sceneController->gridController;
    if (grid != nullptr && grid->GridSystemDisplay() != nullptr) grid->GridSystemDisplay()->Hide();
    // The wait runs even without a grid display, so the load keeps the same pace either way.
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION};
}

eng::Routine AlbumCategoryState::ShowCategoryUI() {
    AlbumGridController* grid = sceneController->gridController;
    if (grid != nullptr && grid->GridSystemDisplay() != nullptr) grid->GridSystemDisplay()->Show();
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_SHOW_DURATION};
}

eng::Routine AlbumCategoryState::LoadItemsData() {
    // The old cells are out of sight before the list behind them is rebuilt.
    co_await HideCategoryUI();
    co_await FillItems();
    AlbumGridController* grid = sceneController->gridController;
    if (grid == nullptr) co_return;
    // The grid gets a pointer, not a copy: it pads this same vector with placeholders and writes
    // the built cells into its entries. The state must therefore outlive the grid's use of the
    // list.
    grid->albumItemList = &albumItemList;
    co_await eng::WaitForEndOfFrame{};
    // Padding must come before LoadGrid, as the cells are built from the padded list.
    co_await grid->CalculateDummyDataToFillPage();
    co_await sceneController->LoadGrid();
    AlbumButtonHandler* handler = grid->GridButtonsHandler();
    // Both lists are tested because they can differ: an empty list gets no padding, yet the grid
    // may have built placeholder cells for a page.
    if (albumItemList.empty() || handler == nullptr || handler->albumItems.empty()) {
        SetDetail(nullptr);
        co_return;
    }
    // Copied rather than referenced, since the handler's list can change while this routine is
    // suspended; the copy also keeps the picture or record alive.
    const AlbumItem first = handler->albumItems.front();
    co_await GridItemClicked(first);
    if (first.GridItem != nullptr) handler->SelectButton(first.GridItem->Button());
    co_await ShowCategoryUI();
}

// The base does nothing but let a frame pass; the categories override it to show the entry.
eng::Routine AlbumCategoryState::GridItemClicked(AlbumItem) { co_await eng::NextFrame{}; }

std::vector<AlbumItem> AlbumCategoryState::SortOldestPictureFirst(const std::vector<AlbumItem>& list) {
    // An entry without a picture takes the minimum date and so sorts to the front.
    return SortedBy(list, [](const AlbumItem& item) { return item.Picture ? item.Picture->Date() : eng::DateTime::MinValue(); });
}

std::vector<AlbumItem> AlbumCategoryState::SortOldestUnlockFirst(const std::vector<AlbumItem>& list) {
    // As with pictures, an entry without a record sorts first.
    return SortedBy(list, [](const AlbumItem& item) { return item.ItemData ? item.ItemData->GetFirstUnlockDate() : eng::DateTime::MinValue(); });
}

std::vector<AlbumItem> AlbumCategoryState::SortByExistsOnInventory(const std::vector<AlbumItem>& list) {
    // The key is true for records not owned, and false sorts before true. With A not owned, B
    // owned and C not owned, the result is B, A, C. A missing record counts as not owned.
    return SortedBy(list, [](const AlbumItem& item) { return !(item.ItemData && item.ItemData->ExistsInInventory()); });
}

// ---- Photo booth -----------------------------------------------------------------------------

QuarnDisplay* AlbumPhotoboothState::DetailPanel() const {
    return sceneController->albumUIController != nullptr ? sceneController->albumUIController->photobookDetailView : nullptr;
}

eng::Routine AlbumPhotoboothState::FillItems() {
    albumItemList.clear();
    co_await eng::WaitForEndOfFrame{};
    ItemDatabaseManager* hub = Hub();
    PictureDatabaseManager* pictures = hub != nullptr ? hub->PictureDatabase() : nullptr;
    // Without a picture database the list is replaced by an empty one, so nothing from an earlier
    // visit remains.
    photoboothPictureDatas = pictures != nullptr ? pictures->GetPhotoboothPictureDataList() : PhotoboothPictureDataList{};
    co_await eng::NextFrame{};
    // Each fill wraps the records in new picture objects, so pointers from an earlier fill do not
    // compare equal to these.
    for (const PhotoboothPictureData& record : photoboothPictureDatas.PhotoboothPictureList)
        albumItemList.emplace_back(nullptr, std::static_pointer_cast<Picture>(std::make_shared<PhotoboothPicture>(record)));
    // Must happen before the grid pads the list: placeholders carry no picture, date as the
    // minimum and would move ahead of the real ones.
    albumItemList = SortOldestPictureFirst(albumItemList);
}

eng::Routine AlbumPhotoboothState::GridItemClicked(AlbumItem albumItem) {
    // A placeholder or another kind of picture gives null here, and the detail already shown
    // stays.
    auto picture = std::dynamic_pointer_cast<PhotoboothPicture>(albumItem.Picture);
    if (!picture) co_return;
    SetDetail(picture);
    co_await eng::NextFrame{};
}

void AlbumPhotoboothState::SetDetail(const std::shared_ptr<PhotoboothPicture>& picture) {
    if (sceneController->photoboothDetailView != nullptr) sceneController->photoboothDetailView->SetDetail(picture);
}

void AlbumPhotoboothState::SetDetail(const AlbumItem* item) {
    // Null for a missing item or a picture of another type, which makes the view hide its panel.
    SetDetail(item != nullptr ? std::dynamic_pointer_cast<PhotoboothPicture>(item->Picture) : nullptr);
}

// ---- Cooking ---------------------------------------------------------------------------------

QuarnDisplay* AlbumCookingState::DetailPanel() const {
    return sceneController->albumUIController != nullptr ? sceneController->albumUIController->cookingDetailView : nullptr;
}

eng::Routine AlbumCookingState::FillItems() {
    co_await eng::WaitForEndOfFrame{};
    ItemDatabaseManager* hub = Hub();
    // The cast yields null when the manager is of another type, and the category then comes out
    // empty.
    auto* catalogue = hub != nullptr ? dynamic_cast<CookingActivityDatabaseManager*>(hub->CookingActivity()) : nullptr;
    foodCreationDatas = catalogue != nullptr ? catalogue->creationsDataList : std::vector<std::shared_ptr<FoodCreationData>>{};
    co_await eng::NextFrame{};
    // Cleared after the waits, right before refilling, so no suspension falls between an empty
    // list and a full one.
    albumItemList.clear();
    // Null creations are skipped, so the grid gets no gap among the real entries.
    for (const auto& creation : foodCreationDatas)
        if (creation) albumItemList.emplace_back(nullptr, std::static_pointer_cast<SellablePartnerItemData>(creation));
}

eng::Routine AlbumCookingState::GridItemClicked(AlbumItem albumItem) {
    auto creation = std::dynamic_pointer_cast<FoodCreationData>(albumItem.ItemData);
    if (!creation) co_return;
    SetDetail(creation);
    co_await eng::NextFrame{};
}

void AlbumCookingState::SetDetail(const std::shared_ptr<FoodCreationData>& creation) {
    // The model is staged whether or not the creation is owned; the view decides if its render is
    // seen. Given null, the staged model stays and the view just hides its panel.
    if (creation) PlaceModel(*sceneController, creation);
    if (sceneController->cookingDetailView != nullptr) sceneController->cookingDetailView->SetDetail(creation);
}

void AlbumCookingState::SetDetail(const AlbumItem* item) {
    SetDetail(item != nullptr ? std::dynamic_pointer_cast<FoodCreationData>(item->ItemData) : nullptr);
}

// ---- Gardening -------------------------------------------------------------------------------

QuarnDisplay* AlbumGardeningState::DetailPanel() const {
    return sceneController->albumUIController != nullptr ? sceneController->albumUIController->gardeningDetailView : nullptr;
}

eng::Routine AlbumGardeningState::FillItems() {
    co_await eng::WaitForEndOfFrame{};
    ItemDatabaseManager* hub = Hub();
    // A manager of another type counts as no catalogue, as in cooking.
    auto* catalogue = hub != nullptr ? dynamic_cast<GardeningActivityDatabaseManager*>(hub->GardeningActivity()) : nullptr;
    plantDatas = catalogue != nullptr ? catalogue->plantDataList : std::vector<std::shared_ptr<GardeningPlantData>>{};
    co_await eng::NextFrame{};
    // Cleared and refilled without a wait in between, so no other routine sees a partly filled
    // list.
    albumItemList.clear();
    for (const auto& plant : plantDatas)
        if (plant) albumItemList.emplace_back(nullptr, std::static_pointer_cast<SellablePartnerItemData>(plant));
}

eng::Routine AlbumGardeningState::GridItemClicked(AlbumItem albumItem) {
    auto plant = std::dynamic_pointer_cast<GardeningPlantData>(albumItem.ItemData);
    if (!plant) co_return;
    SetDetail(plant);
    co_await eng::NextFrame{};
}

void AlbumGardeningState::SetDetail(const std::shared_ptr<GardeningPlantData>& plant) {
    // Staged before the view is told, so the model and camera are already set when the panel
    // shows. A null plant leaves the stage untouched.
    if (plant) PlaceModel(*sceneController, plant);
    if (sceneController->gardeningDetailView != nullptr) sceneController->gardeningDetailView->SetDetail(plant);
}

void AlbumGardeningState::SetDetail(const AlbumItem* item) {
    SetDetail(item != nullptr ? std::dynamic_pointer_cast<GardeningPlantData>(item->ItemData) : nullptr);
}

}  // namespace bm
