/*
 * Turns the open tab's list of records into pages of cells and sends a tap on a cell back to that
 * tab. SetController has to come first, since it makes the handler that SetData needs. A tab then
 * lends its list through DataList, CalculateDummyDataToFillPage pads it to whole pages and
 * LoadGridData makes a cell for every place on them. The handler keeps each cell with its record,
 * which serves both selecting and clearing. A tap on a record's cell has two listeners: TapAction
 * clears the new mark, and OnButtonClick selects the cell and starts the tab's GridItemClicked.
 */
#include "activities/photobooth/PhotoboothGrid.h"

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/photobooth/CameraModeState.h"
#include "activities/photobooth/PhotoboothActivityStates.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "activities/photobooth/PhotoboothUI.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTemplateTypes.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/PaginationSystem.h"

namespace bm {
namespace {

ProjectAudioManager* Cues() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}

// The texture only decides whether there is something to show; the images themselves are given the
// path.
void ShowSprite(const std::vector<eng::Image*>& images, const std::shared_ptr<const eng::Texture>& picture, const std::string& path) {
    if (!picture) return;   // no picture: the image keeps what it showed
    for (eng::Image* image : images)
        if (image != nullptr) image->sprite = path;
}

}  // namespace

// ---- Handler ---------------------------------------------------------------------------------

PhotoboothButtonHandler::PhotoboothButtonHandler(PhotoboothSceneController* scene, const std::vector<PhotoboothItem>* list)
    : sceneController(scene) {
    // The handler works on its own copy, so later changes to the caller's list do not reach it.
    if (list != nullptr) photoboothItems = *list;
}

void PhotoboothButtonHandler::DeselectAll() {
    for (const PhotoboothItem& item : photoboothItems)
        if (item.gridItem != nullptr && item.gridItem->Button() != nullptr) item.gridItem->Button()->MarkAsSelected(false);
}

// Destroys the object that carries each button, then drops the items, so that no entry is left
// pointing at a destroyed cell.
eng::Routine PhotoboothButtonHandler::ClearButtonList() {
    for (const PhotoboothItem& item : photoboothItems)
        if (item.gridItem != nullptr && item.gridItem->Button() != nullptr) eng::Destroy(item.gridItem->Button()->gameObject());
    photoboothItems.clear();
    co_return;
}

// Deselecting first keeps at most one cell selected. A null button, or one that is not in this
// grid, leaves none selected.
void PhotoboothButtonHandler::SelectButton(QuarnButton* button) {
    DeselectAll();
    if (QuarnButton* found = GetButton(button)) found->MarkAsSelected(true);
}

// A membership test: gives back the same pointer when one of the cells owns it, otherwise null.
QuarnButton* PhotoboothButtonHandler::GetButton(QuarnButton* button) const {
    if (button == nullptr) return nullptr;
    for (const PhotoboothItem& item : photoboothItems)
        if (item.gridItem != nullptr && item.gridItem->Button() == button) return button;
    return nullptr;
}

// ---- Cell ------------------------------------------------------------------------------------

void PhotoboothGridItem::SetGridItem(std::shared_ptr<SellablePartnerItemData> record, PhotoboothSceneController* scene) {
    data = std::move(record);
    sceneController = scene;
    // The record and the scene are stored even when there is no button; only the visible part is
    // skipped.
    if (button == nullptr || !data) return;
    button->EnableBadge(false);
    if (data->IsRecentlyUnlocked()) button->EnableBadge(true);
    // Each call adds one more listener, so a cell is meant to be set once. SetData does this on a
    // cell it has just made.
    button->onClick.Add([this] { TapAction(); });
    ShowSprite(itemIcons, data->Thumbnail(), data->thumbnailResourcePath);
    // Only records derived from PhotoboothTLData bring a second thumbnail; for others the selected
    // icons stay as the template made them.
    if (auto booth = std::dynamic_pointer_cast<PhotoboothTLData>(data))
        ShowSprite(itemSelectedIcons, booth->ThumbnailSelected(), booth->thumbnailSelectedResourcePath);
    // The used badge wins over the new badge. A record that is both recently unlocked and used
    // ends with only the used badge lit, though its recently unlocked mark stays set.
    if (data->WasUsedInPhotobooth()) {
        button->EnableCustomBadge(0, true);
        button->EnableBadge(false);
    } else {
        button->EnableCustomBadge(0, false);
    }
}

void PhotoboothGridItem::TapAction() {
    // The recently unlocked test lets a record through once: the mark is cleared below before the
    // routine starts, so a second tap returns here and the catalogue's count is not lowered twice.
    if (sceneController == nullptr || !sceneController->IsIdle() || !data || !data->IsRecentlyUnlocked()) return;
    data->SetRecentlyUnlocked(false);
    if (button != nullptr) button->EnableBadge(false);
    StartRoutine(RefreshNewBadges());
}

eng::Routine PhotoboothGridItem::RefreshNewBadges() {
    if (grid != nullptr) co_await grid->RefreshNewBages(this);
}

// ---- Grid ------------------------------------------------------------------------------------

bm::SceneController* PhotoboothGridController::SceneController() const { return sceneController; }

void PhotoboothGridController::SetController(PhotoboothSceneController* scene) {
    sceneController = scene;
    // The handler starts empty, and SetData makes no cells until it exists.
    gridButtonsHandler = std::make_unique<PhotoboothButtonHandler>(scene);
    if (pagesSystem != nullptr) pagesSystem->Set(this, CellTemplateSize(gridItemData.get()));
}

std::vector<std::shared_ptr<SellablePartnerItemData>>& PhotoboothGridController::DataList() {
    return dataList != nullptr ? *dataList : noItems;
}

int PhotoboothGridController::GetTotalItemCount() { return static_cast<int>(DataList().size()); }

eng::Routine PhotoboothGridController::ResetGridContent() {
    if (gridButtonsHandler) co_await gridButtonsHandler->ClearButtonList();
}

eng::Routine PhotoboothGridController::CalculateDummyDataToFillPage() {
    co_await eng::NextFrame{};
    // The list is read after the wait, so entries added during that frame are counted.
    auto& list = DataList();
    const int n = static_cast<int>(list.size());
    // Set before the early exits: when no filler is needed the index equals the list's size. A
    // second call on a padded list would move it past the fillers, so the list has to be refilled
    // first.
    startDummyDataIndex = n;
    const int p = pagesSystem != nullptr ? pagesSystem->ButtonsPerPage() : 0;
    if (p <= 0) co_return;   // no page size: nothing to fill up to
    // Whole pages need no filler, and neither does an empty list, which stays empty.
    if (n % p == 0) co_return;
    const int pages = n / p + 1;
    // The new entries are null pointers. With 10 records and 8 cells a page, pages is 2 and the
    // list grows to 16: entries 10 to 15 are fillers and startDummyDataIndex is 10.
    list.resize(static_cast<size_t>(pages * p));
}

// Adds cells without removing old ones, so ResetGridContent has to run before a rebuild. The null
// passed first refreshes the tab badges without lowering a count.
eng::Routine PhotoboothGridController::LoadGridData() {
    co_await RefreshNewBages(nullptr);
    if (pagesSystem == nullptr) co_return;
    const int p = pagesSystem->ButtonsPerPage();
    const int pages = static_cast<int>(pagesSystem->PagesList().size());
    // Page k takes the entries from k * p up to the next page's first: with 8 cells a page, page 1
    // takes 8 to 15.
    for (int k = 0; k < pages; ++k)
        for (int i = k * p; i < k * p + p; ++i) SetData(i, k);
}

void PhotoboothGridController::SetData(int i, int page) {
    if (!gridItemData || pagesSystem == nullptr || !gridButtonsHandler) return;
    const auto& pages = pagesSystem->PagesList();
    if (page < 0 || page >= static_cast<int>(pages.size()) || pages[static_cast<size_t>(page)] == nullptr) return;
    eng::GameObject* object = eng::Instantiate(*gridItemData, pages[static_cast<size_t>(page)], false);
    if (object == nullptr) return;
    object->transform().localScale = eng::Vector3::one();
    auto* cell = object->GetComponent<PhotoboothGridItem>();
    if (cell == nullptr) return;
    cell->grid = this;
    if (cell->button == nullptr) cell->button = object->GetComponent<QuarnButton>();
    const auto& list = DataList();
    // A filler entry and an index outside the list both give a null record, and so a placeholder
    // cell.
    std::shared_ptr<SellablePartnerItemData> record = i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
    if (record) {
        object->name = record->name;
        cell->SetGridItem(record, sceneController);
    } else {
        object->name = PlaceHolderName;
        if (cell->button != nullptr) cell->button->SetInteractable(false);
    }
    // Placeholders are stored too, so that ClearButtonList removes them with the rest. The click
    // listener holds its own copy of the item, which shares ownership of the record.
    const PhotoboothItem item{cell, record};
    if (cell->button != nullptr) cell->button->onClick.Add([this, item] { OnButtonClick(item); });
    gridButtonsHandler->PhotoboothItems().push_back(item);
}

void PhotoboothGridController::DeselectAll() {
    if (gridButtonsHandler) gridButtonsHandler->DeselectAll();
}

void PhotoboothGridController::OnButtonClick(PhotoboothItem item) {
    // While the scene is busy a tap changes nothing, not even the selection.
    if (sceneController == nullptr || !sceneController->IsIdle()) return;
    DeselectAll();
    if (item.gridItem != nullptr && item.gridItem->Button() != nullptr) item.gridItem->Button()->MarkAsSelected(true);
    // The current state decides which tab receives the item. In a state other than these three the
    // cell is still marked, but no sound is played and no routine starts.
    State* tab = sceneController->ActivityStateMachine()->CurrentState();
    ProjectAudioManager* cues = Cues();
    if (tab == sceneController->StageState()) {
        if (cues != nullptr) cues->PlayChangePhotoboothStage();
        StartRoutine(sceneController->StageState()->GridItemClicked(item));
    } else if (tab == sceneController->ExpressionState()) {
        if (cues != nullptr) cues->PlayChangePhotoboothExpression();
        StartRoutine(sceneController->ExpressionState()->GridItemClicked(item));
    } else if (tab == sceneController->PoseState()) {
        if (cues != nullptr) cues->PlayChangePhotoboothPose();
        StartRoutine(sceneController->PoseState()->GridItemClicked(item));
    }
}

// With a cell, lowers the count for its record's kind; with null only the badges are refreshed.
// The count is lowered without a lower bound, so a caller must come once for each new record, as
// TapAction does.
eng::Routine PhotoboothGridController::RefreshNewBages(GridItemController* itemController) {
    auto* cell = dynamic_cast<PhotoboothGridItem*>(itemController);
    PhotoboothActivityDatabaseManager* catalogue = PhotoboothSceneController::Catalogue();
    if (cell != nullptr && cell->Data() && catalogue != nullptr) {
        const auto& record = cell->Data();
        if (std::dynamic_pointer_cast<PhotoboothStageData>(record)) --catalogue->NewStageCount;
        else if (std::dynamic_pointer_cast<PhotoboothTLPoseData>(record)) --catalogue->NewPoseCount;
        else if (std::dynamic_pointer_cast<PhotoboothTLExpressionData>(record)) --catalogue->NewExpressionCount;
    }
    // The count is already lowered before this wait, so CheckNewItems sees the new value.
    co_await eng::WaitForEndOfFrame{};
    PhotoboothUIController* ui = sceneController != nullptr ? sceneController->UIController() : nullptr;
    if (ui != nullptr && ui->MenuController != nullptr) ui->MenuController->CheckNewItems();
}

void RegisterPhotoboothTemplateTypes() {
    // The initialiser of a function's static runs once, so later calls register nothing again.
    static const bool registered = [] {
        eng::RegisterUiTemplateTypes();
        if (!eng::TemplateTypes::IsRegistered("QuarnButton")) RegisterQuarnTemplateTypes();
        eng::TemplateTypes::Register<PhotoboothGridItem>("PhotoboothGridItem", [](PhotoboothGridItem& cell, const eng::TemplateValues& v) {
            cell.button = cell.gameObject()->GetComponent<QuarnButton>();
            for (eng::GameObject* o : v.Objects("itemIcons"))
                if (auto* image = o->GetComponent<eng::Image>()) cell.itemIcons.push_back(image);
            for (eng::GameObject* o : v.Objects("itemSelectedIcons"))
                if (auto* image = o->GetComponent<eng::Image>()) cell.itemSelectedIcons.push_back(image);
            // The badges' looks: the new badge and the used-in-a-picture badge are objects of the cell.
            if (cell.button == nullptr) return;
            const auto bind = [](eng::Event<>& on, eng::Event<>& off, eng::GameObject* marker) {
                if (marker != nullptr) ShowWhile(*marker, on, off);
            };
            bind(cell.button->onBadgeOn, cell.button->onBadgeOff, v.Object("newBadge"));
            // Slot 0 must exist before it is bound below; slots the button already has are kept.
            // SetGridItem switches the used badge through this same index.
            cell.button->onCustomBadgesOn.resize(std::max<size_t>(cell.button->onCustomBadgesOn.size(), 1));
            cell.button->onCustomBadgesOff.resize(std::max<size_t>(cell.button->onCustomBadgesOff.size(), 1));
            bind(cell.button->onCustomBadgesOn[0], cell.button->onCustomBadgesOff[0], v.Object("usedBadge"));
        });
        return true;
    }();
    (void)registered;
}

}  // namespace bm
