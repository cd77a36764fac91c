#include "shell/widgets/GridController.h"

#include "shell/widgets/PaginationSystem.h"

namespace bm {

eng::Routine GridController::LoadGrid() {
    co_await ResetGridContent();
    co_await eng::WaitForEndOfFrame{};
    if (pagesSystem != nullptr) co_await pagesSystem->CreatePages();
    co_await LoadGridData();
    if (pagesSystem != nullptr) pagesSystem->SetPage(0);
}

}  // namespace bm
