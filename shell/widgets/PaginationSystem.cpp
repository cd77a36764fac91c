/*
 * Builds a row of pages from a grid's item count and keeps the selected page, its dot and the
 * arrows in step. Set comes first, because it supplies the grid, the cell size and the snap
 * object. CreatePages then clears the old objects, fills pagesList and prepares the panel, in that
 * order, since the last step counts and measures what the second one made. From there the selected
 * index changes only in SetPage, which also raises the glide flag. Update drives the snap object
 * frame by frame, and that object calls back into SetPage or RightButtonAction when a drag ends.
 */
#include "shell/widgets/PaginationSystem.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/GridController.h"

namespace bm {

void PaginationSystem::Awake() {
    if (panelScrollRect != nullptr) beginDrag = panelScrollRect->onBeginDrag.Subscribe([this] { StartDrag(); });
}

void PaginationSystem::Set(GridController* grid, eng::Vector2 size) {
    gridController = grid;
    cellSize = size;
    dotHandler.clear();
    // A fresh snap object starts uninitialized, so Update moves nothing until InitScrollPanelPages
    // has measured the page distance again.
    scrollPagesSnap = std::make_unique<ScrollPagesSnap>(10.f);
}

std::vector<eng::Toggle*> PaginationSystem::Dots() const {
    std::vector<eng::Toggle*> out;
    out.reserve(dotHandler.size());
    for (const auto& dot : dotHandler) out.push_back(dot.Get());
    return out;
}

int PaginationSystem::CalculateNumberOfPages() const {
    if (gridController == nullptr || buttonsPerPage <= 0) return 0;
    const int items = std::max(0, gridController->GetTotalItemCount());
    // Adding buttonsPerPage - 1 rounds the division up: with 16 per page, 16 items give 31 / 16 =
    // 1 page, 17 give 32 / 16 = 2, and 0 give none.
    return (items + buttonsPerPage - 1) / buttonsPerPage;
}

// ---- Building --------------------------------------------------------------------------------------

eng::Routine PaginationSystem::CreatePages() {
    co_await ClearAllData();
    co_await InstanciatePages(CalculateNumberOfPages());
    co_await InitScrollPanelPages();
}

eng::Routine PaginationSystem::ClearAllData() {
    co_await ClearDotList();
    pagesList.clear();
    if (pageParent == nullptr) co_return;
    // Going from the last child down keeps the remaining indices valid even if a child leaves at
    // once. The wait below then holds new pages back until the parent is empty.
    for (int i = pageParent->childCount() - 1; i >= 0; --i) eng::Destroy(pageParent->GetChild(i)->gameObject());
    while (pageParent->childCount() > 0) co_await eng::NextFrame{};
}

eng::Routine PaginationSystem::ClearDotList() {
    co_await eng::WaitForEndOfFrame{};
    // One dot a frame, so a long list never stalls a frame.
    for (const auto& dot : dotHandler) {
        if (dot) eng::Destroy(dot->gameObject());
        co_await eng::WaitForEndOfFrame{};
    }
    dotHandler.clear();
}

void PaginationSystem::TiltLikeTheCamera(eng::Transform& t) const {
    const eng::Camera* camera = eng::Camera::main();
    // Only the camera's x angle is copied; y and z are set to 0. Without a main camera the object
    // gets no tilt.
    const float tilt = camera != nullptr ? camera->transform().eulerAngles().x : 0.f;
    t.SetRotation(eng::Quaternion::Euler({tilt, 0.f, 0.f}));
}

eng::Routine PaginationSystem::InstanciatePages(int pages) {
    co_await eng::NextFrame{};
    if (!pagePrefab || pageParent == nullptr) co_return;
    for (int i = 0; i < pages; ++i) {
        eng::GameObject* page = eng::Instantiate(*pagePrefab, pageParent->gameObject(), false);
        // A page that fails to appear is skipped, so later steps count pagesList and not the
        // number asked for.
        if (page == nullptr) continue;
        eng::Transform& t = page->transform();
        t.localScale = eng::Vector3::one();
        t.localPosition = eng::Vector3::zero();
        if (auto* rect = page->GetComponent<eng::RectTransform>()) rect->anchoredPosition = {-1.f, 0.f};
        if (auto* grid = page->GetComponent<eng::GridLayoutGroup>()) {
            grid->spacing = {itemsSpacingX, itemsSpacingY};
            grid->cellSize = cellSize;
        }
        TiltLikeTheCamera(t);
        pagesList.push_back(page);
    }
}

void PaginationSystem::ShowArrows(bool value) {
    if (ignoreButtons) return;
    if (RightButton != nullptr) RightButton->SetActive(value);
    if (LeftButton != nullptr) LeftButton->SetActive(value);
}

eng::Routine PaginationSystem::InitScrollPanelPages() {
    if (movingPanel != nullptr) movingPanel->anchoredPosition = {0.f, 0.f};
    if (pagesList.size() > 1) {
        if (panelScrollRect != nullptr) panelScrollRect->SetEnabled(true);
        ShowArrows(true);
        co_await CreatePageCounter();
        // InstanciatePages gives the pages one shared position, so this distance is useful only
        // once they have been laid out side by side. The awaited CreatePageCounter starts by
        // waiting a frame, which puts that frame before the measurement.
        if (scrollPagesSnap) scrollPagesSnap->CalculatePagesDistance(*this);
        co_await eng::NextFrame{};
    } else {
        if (panelScrollRect != nullptr) panelScrollRect->SetEnabled(false);
        ShowArrows(false);
        co_await eng::NextFrame{};
    }
}

eng::Routine PaginationSystem::CreatePageCounter() {
    co_await eng::NextFrame{};
    if (pageCounterPrefab && counterParent != nullptr) {
        for (size_t i = 0; i < pagesList.size(); ++i) {
            eng::GameObject* dot = eng::Instantiate(*pageCounterPrefab, counterParent->gameObject(), false);
            if (dot == nullptr) continue;
            dot->transform().localScale = eng::Vector3::one();
            dot->transform().localPosition = eng::Vector3::zero();
            TiltLikeTheCamera(dot->transform());
            // An entry is added even if the dot has no toggle, so the dots after it keep the index
            // of their page.
            dotHandler.emplace_back(dot->GetComponent<eng::Toggle>());
        }
    }
    SelectDot();
}

// ---- Paging ----------------------------------------------------------------------------------------

void PaginationSystem::SetPage(int index) {
    const int pages = static_cast<int>(pagesList.size());
    // Callers may overshoot: with 3 pages, 5 becomes 2 and -1 becomes 0. The empty case is split
    // off because std::clamp needs a lower bound no greater than the upper one.
    selectedPageIndex = pages > 0 ? std::clamp(index, 0, pages - 1) : 0;
    SelectDot();
    const int dots = static_cast<int>(dotHandler.size());
    if (dots > 1 && !ignoreButtons) {
        if (LeftButton != nullptr) LeftButton->SetActive(selectedPageIndex != 0);
        if (RightButton != nullptr) RightButton->SetActive(selectedPageIndex + 1 != dots);
    }
    // Raised even when the index stays the same, which is how a short drag glides back to its
    // page.
    if (scrollPagesSnap) scrollPagesSnap->DoLerpToPage = true;
}

void PaginationSystem::SelectDot() {
    for (const auto& dot : dotHandler)
        if (dot) dot->SetIsOn(false);
    if (selectedPageIndex >= 0 && selectedPageIndex < static_cast<int>(dotHandler.size()))
        if (eng::Toggle* dot = dotHandler[static_cast<size_t>(selectedPageIndex)].Get()) dot->SetIsOn(true);
}

void PaginationSystem::RightButtonAction(int pagesToSkip) {
    // Checks only that a next page exists; SetPage cuts a skip that is too long down to the last
    // page.
    if (selectedPageIndex + 1 < static_cast<int>(pagesList.size())) SetPage(selectedPageIndex + pagesToSkip);
}

void PaginationSystem::LeftButtonAction(int pagesToSkip) {
    if (selectedPageIndex > 0) SetPage(selectedPageIndex - pagesToSkip);
}

void PaginationSystem::StartDrag() {
    if (scrollPagesSnap) scrollPagesSnap->StartDrag();
}

void PaginationSystem::Update() {
    if (!scrollPagesSnap) return;
    // The release is noted before the snap step, so an ended drag becomes a page change in the
    // same frame.
    if (eng::Input::GetPointerUp() && scrollPagesSnap->dragging) scrollPagesSnap->EndDrag();
    scrollPagesSnap->CalculatePageToSnap(*this);
}

}  // namespace bm
