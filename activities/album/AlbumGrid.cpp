/*
 * Builds the album's grid cells, tracks which is selected and keeps picture textures loaded near
 * the page on screen. The category's list arrives by pointer, is padded to whole pages and is
 * turned into cells by LoadGridData, one SetData call per slot. The button handler keeps its own
 * copy of the entries in slot order, and selection, clearing and picture loading work from that
 * copy. Update then loads and drops thumbnails as the selected page changes. A tap goes back to
 * the current category, provided the scene is idle. Template registration at the end wires each
 * cell's icons and button.
 */
#include "activities/album/AlbumGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/UiTemplateTypes.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/pictures/Picture.h"
#include "shell/widgets/PaginationSystem.h"

namespace bm {
namespace {

// False for a missing scene or category as well as for the photo booth, so those cases take the
// picture path.
bool ShowsRecords(const AlbumSceneController* scene) {
    const AlbumCategoryState* category = scene != nullptr ? scene->CurrentCategory() : nullptr;
    return category != nullptr && category->Category() != AlbumCategoryStates::Photobooth;
}

}  // namespace

// ---- Handler ---------------------------------------------------------------------------------

AlbumButtonHandler::AlbumButtonHandler(AlbumSceneController* scene, const std::vector<AlbumItem>* list) : sceneController(scene) {
    // The entries are copied, and a null list leaves the handler empty, to be filled as cells are
    // built.
    if (list != nullptr) albumItems = *list;
}

void AlbumButtonHandler::DeselectAll() {
    for (const AlbumItem& item : albumItems)
        if (item.GridItem != nullptr && item.GridItem->Button() != nullptr) item.GridItem->Button()->MarkAsSelected(false);
}

eng::Routine AlbumButtonHandler::ClearButtonList() {
    for (const AlbumItem& item : albumItems)
        if (item.GridItem != nullptr) eng::Destroy(item.GridItem->gameObject());
    // The entries go with their cells, whose pointers would otherwise dangle.
    albumItems.clear();
    co_return;
}

void AlbumButtonHandler::SelectButton(QuarnButton* button) {
    // Clearing first keeps at most one cell selected; a button that is not in this grid leaves
    // none selected.
    DeselectAll();
    if (QuarnButton* found = GetButton(button)) found->MarkAsSelected(true);
}

// Returns the given button when one of this grid's cells owns it, otherwise null, so it serves as
// a membership test.
QuarnButton* AlbumButtonHandler::GetButton(QuarnButton* button) const {
    if (button == nullptr) return nullptr;
    for (const AlbumItem& item : albumItems)
        if (item.GridItem != nullptr && item.GridItem->Button() == button) return button;
    return nullptr;
}

// ---- Cells -----------------------------------------------------------------------------------

void AlbumGridItem::SetGridItem(const AlbumItem& albumItem, AlbumSceneController* scene) {
    // Set before anything else because SetIcon asks the scene which kind of category is shown.
    sceneController = scene;
    // Listeners are added, not replaced, so this should run once per cell; a second call would
    // make a tap act twice.
    if (button != nullptr) button->onClick.Add([this] { TapAction(); });
    if (!ShowsRecords(scene)) {
        // The image itself is read when the cell's page comes on the screen (ShowPicture).
        picture = albumItem.Picture;
        if (!picture) return;
        gameObject()->name = picture->Date().ToString("MM/dd/yyyy");
        return;
    }
    // Stored before SetIcon, which reads it to decide whether the colour icon is hidden.
    itemData = albumItem.ItemData;
    if (!itemData) return;
    SetIcon(itemData->Thumbnail(), itemData->thumbnailResourcePath);
    gameObject()->name = itemData->name;
}

eng::Routine AlbumGridItem::RefreshNewBadges() { co_await eng::NextFrame{}; }

eng::Routine PhotoboothAlbumGridItem::RefreshNewBadges() { co_return; }

void AlbumGridItem::SetIcon(bm::Picture& shown) {
    for (eng::RawImage* image : itemRawIcons) {
        if (image == nullptr) continue;
        // Decoded at the size the cell shows it, never at the full picture's.
        eng::Vector2 size{140.f, 140.f};
        // The on-screen rectangle is preferred; before layout gives it an area, the rectangle's
        // own size is used, and without a rectangle the default of 140 by 140 stands.
        if (const auto* rect = image->gameObject()->GetComponent<eng::RectTransform>()) {
            const eng::Rect onScreen = eng::UiRaycast::ScreenRect(*rect);
            size = onScreen.width > 0.f && onScreen.height > 0.f ? eng::Vector2{onScreen.width, onScreen.height}
                                                                 : rect->sizeDelta;
        }
        // Rounded up and kept at 1 or more: 212.4 by 180 asks for 213 by 180, and a size of 0
        // still asks for one pixel.
        const int w = std::max(1, static_cast<int>(std::ceil(size.x)));
        const int h = std::max(1, static_cast<int>(std::ceil(size.y)));
        image->runtimeTexture = shown.Thumbnail(w, h);
    }
}

void AlbumGridItem::ShowPicture(bool shown) {
    // Cells of cooking and gardening hold no picture, so the paging code can call this on them
    // without effect.
    if (!picture) return;
    if (shown) {
        SetIcon(*picture);
        return;
    }
    // The images let go of the texture before the picture releases its thumbnail.
    for (eng::RawImage* image : itemRawIcons)
        if (image != nullptr) image->runtimeTexture = nullptr;
    picture->ReleaseThumbnail();
}

void AlbumGridItem::SetIcon(const std::shared_ptr<const eng::Texture>& sprite, const std::string& name) {
    // Without a texture the icons keep what the template gave them.
    if (!sprite) return;
    // A record not owned hides its colour icons and leaves the silhouettes visible.
    const bool hideColour = ShowsRecords(sceneController) && itemData && !itemData->ExistsInInventory();
    // The record's own texture, whether or not its name is a picture under the data folder.
    const std::shared_ptr<const eng::Sprite> shown = eng::Sprite::Create(
        sprite, {0.f, 0.f, static_cast<float>(sprite->width()), static_cast<float>(sprite->height())}, {0.5f, 0.5f});
    const auto show = [&](eng::Image* image) {
        image->sprite = name;
        image->runtimeSprite = shown;
    };
    for (eng::Image* image : itemIcons) {
        if (image == nullptr) continue;
        show(image);
        // Nothing here switches the icon on again; SetData binds each cell right after creating
        // it, so none is reused for another record.
        if (hideColour) image->gameObject()->SetActive(false);
    }
    for (const auto* list : {&itemIconsSilhouette, &iconSelected})
        for (eng::Image* image : *list)
            if (image != nullptr) show(image);
}

// ---- Grid ------------------------------------------------------------------------------------

bm::SceneController* AlbumGridController::SceneController() const { return sceneController; }

void AlbumGridController::SetController(AlbumSceneController* scene) {
    sceneController = scene;
    // A new handler starts with no cells; the previous one is dropped without destroying the cells
    // it listed.
    gridButtonsHandler = std::make_unique<AlbumButtonHandler>(scene);
    // The photo booth cell gives the size whatever the category, here and again in LoadGridData.
    if (pagesSystem != nullptr) pagesSystem->Set(this, CellTemplateSize(photoboothAlbumGridItem.get()));
}

void AlbumGridController::SetBackdrop() {
    const AlbumCategoryState* category = sceneController != nullptr ? sceneController->CurrentCategory() : nullptr;
    // With no current category the backdrop keeps its sprite.
    if (backdrop == nullptr || category == nullptr) return;
    switch (category->Category()) {
        case AlbumCategoryStates::Photobooth: backdrop->sprite = photoboothPageSprite; break;
        case AlbumCategoryStates::Cooking: backdrop->sprite = cookingPageSprite; break;
        case AlbumCategoryStates::Gardening: backdrop->sprite = gardeningPageSprite; break;
    }
}

eng::Routine AlbumGridController::CalculateDummyDataToFillPage() {
    co_await eng::NextFrame{};
    if (albumItemList == nullptr) co_return;
    const int n = static_cast<int>(albumItemList->size());
    // Index of the first placeholder, or the list's size when none is needed.
    startDummyDataIndex = n;
    const int b = pagesSystem != nullptr ? pagesSystem->ButtonsPerPage() : 0;
    if (b <= 0) co_return;   // no page size: nothing to fill up to
    const int r = n % b;
    // Fills the last page with empty entries. With 13 entries and 6 per page, the remainder is 1
    // and the list grows to 18; with 12 or 0 it is left alone. This resizes the category's own
    // list.
    if (r > 0) albumItemList->resize(static_cast<size_t>(n + b - r));
}

int AlbumGridController::GetTotalItemCount() { return albumItemList != nullptr ? static_cast<int>(albumItemList->size()) : 0; }

eng::Routine AlbumGridController::ResetGridContent() {
    // Stands for no page, so the next selected page counts as a change and its pictures load.
    picturesPage = -1;
    // These hold indexes into the handler's list and must be emptied along with it.
    cellsShowing.clear();
    neighboursToShow.clear();
    if (gridButtonsHandler) co_await gridButtonsHandler->ClearButtonList();
}

// Runs on each Update. On a page change it drops far pictures, loads the selected page at once and
// queues the two pages beside it; on later frames it works through that queue a few cells at a
// time.
void AlbumGridController::ShowPicturesNearSelectedPage() {
    if (pagesSystem == nullptr || !gridButtonsHandler) return;
    const std::vector<AlbumItem>& cells = gridButtonsHandler->albumItems;
    const int b = pagesSystem->ButtonsPerPage();
    if (b <= 0 || cells.empty()) return;
    // Bounds are tested on each use, since stored indexes may outlast the list they were made for.
    const auto cellAt = [&cells](size_t i) { return i < cells.size() ? cells[i].GridItem : nullptr; };
    const int page = pagesSystem->SelectedPageIndex();
    if (page != picturesPage) {
        picturesPage = page;
        // A cell's page is its index divided by the page size. With 6 per page and page 2
        // selected, cells 6 to 23 are near, while cell 5 is on page 0 and loses its picture.
        const auto near = [b, page](size_t i) { return std::abs(static_cast<int>(i) / b - page) <= 1; };
        std::vector<size_t> kept;
        for (size_t i : cellsShowing) {
            if (near(i)) kept.push_back(i);
            else if (AlbumGridItem* cell = cellAt(i)) cell->ShowPicture(false);
        }
        cellsShowing = std::move(kept);
        const auto showing = [this](size_t i) { return std::find(cellsShowing.begin(), cellsShowing.end(), i) != cellsShowing.end(); };
        neighboursToShow.clear();
        // The next page is queued ahead of the previous one; page 0 has no previous page, and the
        // inner bound cuts off pages past the end.
        for (int p : {page, page + 1, page - 1}) {
            if (p < 0) continue;
            for (size_t i = static_cast<size_t>(p) * static_cast<size_t>(b); i < cells.size() && i < static_cast<size_t>(p + 1) * static_cast<size_t>(b); ++i) {
                // Cells kept from the last page are not decoded again, so turning to a page that
                // was already loaded costs little.
                if (showing(i)) continue;
                if (p != page) {
                    neighboursToShow.push_back(i);
                } else if (AlbumGridItem* cell = cellAt(i)) {
                    cell->ShowPicture(true);
                    cellsShowing.push_back(i);
                }
            }
        }
        // With 2 per page and page 1 selected, the queue 4, 5, 0, 1 becomes 1, 0, 5, 4, and
        // popping yields 4 first.
        std::reverse(neighboursToShow.begin(), neighboursToShow.end());   // taken from the back, in page order
        // Neighbours wait for the next frame, so the frame that turns the page decodes that page
        // alone.
        return;
    }
    // The cap spreads the decoding over frames to avoid a stall.
    for (int n = 0; n < NeighbourPicturesPerFrame && !neighboursToShow.empty(); ++n) {
        const size_t i = neighboursToShow.back();
        neighboursToShow.pop_back();
        if (AlbumGridItem* cell = cellAt(i)) {
            cell->ShowPicture(true);
            cellsShowing.push_back(i);
        }
    }
}

void AlbumGridController::Update() { ShowPicturesNearSelectedPage(); }

eng::Routine AlbumGridController::RefreshNewBages(GridItemController*) {
    // The album shows no new badges.
    if (!ShowsRecords(sceneController)) co_await eng::WaitForEndOfFrame{};
}

eng::Routine AlbumGridController::LoadGridData() {
    co_await RefreshNewBages(nullptr);
    if (pagesSystem == nullptr) co_return;
    pagesSystem->SetCellSize(CellTemplateSize(photoboothAlbumGridItem.get()));
    co_await eng::WaitForEndOfFrame{};
    // Read after the cell size is set and the frame has ended, not before.
    const int b = pagesSystem->ButtonsPerPage();
    const int pages = static_cast<int>(pagesSystem->PagesList().size());
    // One look for the camera: a search per cell would walk every object once per cell.
    cellPitch = eng::Camera::main() != nullptr ? eng::Camera::main()->transform().eulerAngles().x : 0.f;
    // Page 2 with 6 per page covers slots 12 to 17. No wait falls inside the loops: cells added
    // after the page was recorded would not get their pictures until the page changed.
    for (int p = 0; p < pages; ++p)
        for (int i = p * b; i < p * b + b; ++i) SetData(i, p);
    // The cached pitch is valid for this load; a later SetData looks at the camera itself.
    cellPitch.reset();
}

const std::shared_ptr<const eng::Template>& AlbumGridController::CurrentTemplate() const {
    // Gives the null result a lifetime, as the method returns a reference.
    static const std::shared_ptr<const eng::Template> none;
    const AlbumCategoryState* category = sceneController != nullptr ? sceneController->CurrentCategory() : nullptr;
    if (category == nullptr) return none;
    switch (category->Category()) {
        case AlbumCategoryStates::Photobooth: return photoboothAlbumGridItem;
        case AlbumCategoryStates::Cooking: return cookingAlbumGridItem;
        case AlbumCategoryStates::Gardening: return gardeingAlbumGridItem;
    }
    return none;
}

void AlbumGridController::SetData(int i, int page) {
    const std::shared_ptr<const eng::Template>& cellTemplate = CurrentTemplate();
    if (!cellTemplate || pagesSystem == nullptr || !gridButtonsHandler || albumItemList == nullptr) return;
    const auto& pages = pagesSystem->PagesList();
    if (page < 0 || page >= static_cast<int>(pages.size()) || pages[static_cast<size_t>(page)] == nullptr) return;
    // Created under its page, and then its position and scale are reset relative to that page.
    eng::GameObject* object = eng::Instantiate(*cellTemplate, pages[static_cast<size_t>(page)], false);
    if (object == nullptr) return;
    object->transform().localPosition = eng::Vector3{};
    object->transform().localScale = eng::Vector3::one();
    auto* cell = object->GetComponent<AlbumGridItem>();
    // A template without the cell component is of no use here, so its object is removed at once.
    if (cell == nullptr) {
        eng::Destroy(object);
        return;
    }
    if (cell->button == nullptr) cell->button = object->GetComponent<QuarnButton>();
    AlbumItem item;
    if (i >= 0 && i < static_cast<int>(albumItemList->size()) && !(*albumItemList)[static_cast<size_t>(i)].IsEmpty()) {
        // A reference, so the cell is recorded in the category's own list; the copy taken below
        // then carries it too.
        AlbumItem& entry = (*albumItemList)[static_cast<size_t>(i)];
        entry.GridItem = cell;
        cell->SetGridItem(entry, sceneController);
        item = entry;
    } else {
        // Reached by padded entries and by slots past the end of the list; the entry keeps just
        // its cell.
        item = AlbumItem(cell);
        if (i >= 0 && i < static_cast<int>(albumItemList->size())) (*albumItemList)[static_cast<size_t>(i)] = item;
        object->name = PlaceHolderName;
        if (cell->button != nullptr) cell->button->SetInteractable(false);
    }
    // The entry is captured by value, so the click keeps its picture or record even if the lists
    // change later.
    if (cell->button != nullptr) cell->button->onClick.Add([this, item] { OnButtonClick(item); });
    const float pitch = cellPitch ? *cellPitch : eng::Camera::main() != nullptr ? eng::Camera::main()->transform().eulerAngles().x : 0.f;
    // Tilted by the camera's pitch so that the cell faces it.
    object->transform().localRotation = eng::Quaternion::Euler({pitch, 0.f, 0.f});
    // Placeholders are added too, so a cell's position in this list matches its page slot, which
    // the picture paging divides by the page size.
    gridButtonsHandler->albumItems.push_back(item);
}

void AlbumGridController::DeselectAll() {
    if (gridButtonsHandler) gridButtonsHandler->DeselectAll();
}

void AlbumGridController::OnButtonClick(const AlbumItem& albumItem) {
    // Taps made while a load or another state is under way are dropped.
    if (sceneController == nullptr || !sceneController->IsIdle()) return;
    DeselectAll();
    if (albumItem.GridItem != nullptr && albumItem.GridItem->Button() != nullptr) albumItem.GridItem->Button()->MarkAsSelected(true);
    // The category is looked up at the time of the tap, not when the cell was built.
    if (AlbumCategoryState* category = sceneController->CurrentCategory()) StartRoutine(category->GridItemClicked(albumItem));
}

// ---- Template types --------------------------------------------------------------------------

namespace {

// Shared by both cell classes. Objects listed in the template without the expected image component
// are skipped.
template <class Cell>
void ReadCell(Cell& cell, const eng::TemplateValues& v) {
    // Read before the selected marker is wired below, which needs the button's events.
    cell.button = cell.gameObject()->template GetComponent<QuarnButton>();
    for (eng::GameObject* o : v.Objects("itemRawIcons"))
        if (auto* image = o->GetComponent<eng::RawImage>()) cell.itemRawIcons.push_back(image);
    const auto images = [&v](const char* key, std::vector<eng::Image*>& out) {
        for (eng::GameObject* o : v.Objects(key))
            if (auto* image = o->GetComponent<eng::Image>()) out.push_back(image);
    };
    images("iconSelected", cell.iconSelected);
    images("itemIconsSilhouette", cell.itemIconsSilhouette);
    images("itemIcons", cell.itemIcons);
    // The selected look shows while the cell's button is the selected one.
    if (eng::GameObject* selected = v.Object("selectedMarker"); selected != nullptr && cell.button != nullptr)
        ShowWhile(*selected, cell.button->onSelected, cell.button->onDeselected);
}

}  // namespace

void RegisterAlbumTemplateTypes() {
    // The static's initialiser runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        eng::RegisterUiTemplateTypes();
        // The cells look for a QuarnButton, so its type has to be registered as well, unless that
        // was done elsewhere.
        if (!eng::TemplateTypes::IsRegistered("QuarnButton")) RegisterQuarnTemplateTypes();
        eng::TemplateTypes::Register<AlbumGridItem>("AlbumGridItem", [](AlbumGridItem& c, const eng::TemplateValues& v) { ReadCell(c, v); });
        eng::TemplateTypes::Register<PhotoboothAlbumGridItem>("PhotoboothAlbumGridItem",
                                                             [](PhotoboothAlbumGridItem& c, const eng::TemplateValues& v) { ReadCell(c, v); });
        return true;
    }();
    (void)registered;
}

}  // namespace bm
