/*
 * Runs a grid's load as one routine in which each step is awaited before the next, and reads a
 * cell's size out of its template's data without building a cell.
 */
#include "shell/widgets/GridController.h"

#include "platform/engine/Template.h"
#include "shell/widgets/PaginationSystem.h"

namespace bm {

eng::Vector2 CellTemplateSize(const eng::Template* cell) {
    eng::Vector2 size{100.f, 100.f};
    if (cell == nullptr) return size;
    for (const auto& component : cell->root.components) {
        if (component.type != "RectTransform") continue;
        const auto it = component.values.find("sizeDelta");
        if (it != component.values.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    return size;
}

eng::Routine GridController::LoadGrid() {
    co_await ResetGridContent();
    co_await eng::WaitForEndOfFrame{};
    // Without a pagination system the data still loads; there are just no pages to build or
    // select.
    if (pagesSystem != nullptr) co_await pagesSystem->CreatePages();
    co_await LoadGridData();
    if (pagesSystem != nullptr) pagesSystem->SetPage(0);
}

}  // namespace bm
