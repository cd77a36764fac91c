#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace eng {
class GameObject;
struct Template;
}

namespace bm {

class GridItemController;
class PaginationSystem;
class QuarnButton;
class QuarnDisplay;
class SceneController;

// The base of a scene's item grid: what the cells are comes from the derived grid; the loading
// order (clear, build pages, fill them, show the first) is this class's.
class GridController : public eng::Component {
public:
    QuarnDisplay* gridSystemDisplay = nullptr;
    PaginationSystem* pagesSystem = nullptr;
    eng::GameObject* panelScrolRectPages = nullptr;   // designer-set; the base does not use it

    QuarnDisplay* GridSystemDisplay() const { return gridSystemDisplay; }

    // The scene controller that owns the grid.
    virtual bm::SceneController* SceneController() const = 0;
    // Clears the old content, waits for the end of the frame, builds the pages, fills them and
    // shows the first page.
    virtual eng::Routine LoadGrid();
    virtual eng::Routine ResetGridContent() = 0;
    virtual eng::Routine LoadGridData() = 0;
    // The number of items to lay out; it sets the number of pages.
    virtual int GetTotalItemCount() = 0;
    // Refreshes the new-item badges of one cell, or of every cell when given none.
    virtual eng::Routine RefreshNewBages(GridItemController* itemController) = 0;
};

// The size of a cell template's root rectangle (100 x 100 when it gives none), the cell size its
// pagination lays out.
eng::Vector2 CellTemplateSize(const eng::Template* cell);

// The base of one cell of a grid.
class GridItemController : public eng::Component {
public:
    QuarnButton* button = nullptr;

    QuarnButton* Button() const { return button; }
    virtual void TapAction() = 0;
    virtual eng::Routine RefreshNewBadges() = 0;
};

}  // namespace bm
