#pragma once
#include <memory>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/widgets/ScrollPagesSnap.h"

namespace eng {
struct Template;
class RectTransform;
class ScrollRect;
class Toggle;
}  // namespace eng

namespace bm {

class GridController;

// Lays a grid's items out on pages the player swipes or steps through: makes the pages and one dot
// per page, shows the arrows while there is more than one page, and turns drags of the scroll view
// into page changes that the moving panel glides to.
class PaginationSystem : public eng::Component {
public:
    // Designer data.
    int buttonsPerPage = 16;
    int buttonsPerRow = 4;   // for the grids; the pagination does not use it
    float itemsSpacingX = 25.f;
    float itemsSpacingY = 25.f;
    std::shared_ptr<const eng::Template> pagePrefab;   // a rectangle with a grid layout
    eng::Transform* pageParent = nullptr;
    eng::RectTransform* pageCenter = nullptr;
    eng::GameObject* RightButton = nullptr;
    eng::GameObject* LeftButton = nullptr;
    bool ignoreButtons = false;   // the arrows keep the visibility the designers gave them
    eng::RectTransform* viewport = nullptr;
    eng::RectTransform* movingPanel = nullptr;
    eng::ScrollRect* panelScrollRect = nullptr;   // its begin-drag starts the snap's drag
    eng::Transform* counterParent = nullptr;
    std::shared_ptr<const eng::Template> pageCounterPrefab;   // one page dot, carrying a toggle

    int ButtonsPerPage() const { return buttonsPerPage; }
    int ButtonsPerRow() const { return buttonsPerRow; }
    eng::RectTransform* PageCenter() const { return pageCenter; }
    eng::RectTransform* Viewport() const { return viewport; }
    eng::RectTransform* MovingPanel() const { return movingPanel; }
    const std::vector<eng::GameObject*>& PagesList() const { return pagesList; }
    int SelectedPageIndex() const { return selectedPageIndex; }
    float GetCellSizeX() const { return cellSize.x; }
    float GetCellSizeY() const { return cellSize.y; }
    void SetCellSize(eng::Vector2 value) { cellSize = value; }
    GridController* Grid() const { return gridController; }
    ScrollPagesSnap* Snap() const { return scrollPagesSnap.get(); }
    // The page dots' toggles in page order (a destroyed dot reads as nullptr).
    std::vector<eng::Toggle*> Dots() const;

    // Binds the grid and the cell size; a fresh snap state and no dots.
    void Set(GridController* grid, eng::Vector2 size);

    eng::Routine CreatePages();
    eng::Routine InstanciatePages(int pages);
    eng::Routine InitScrollPanelPages();
    eng::Routine CreatePageCounter();
    eng::Routine ClearAllData();
    eng::Routine ClearDotList();

    // The grid's items over the cells per page, rounded up.
    int CalculateNumberOfPages() const;
    void SetPage(int index);
    void SelectDot();
    void RightButtonAction(int pagesToSkip = 1);
    void LeftButtonAction(int pagesToSkip = 1);
    void StartDrag();

protected:
    void Awake() override;

private:
    void Update() override;
    void ShowArrows(bool value);
    void TiltLikeTheCamera(eng::Transform& t) const;

    std::vector<eng::GameObject*> pagesList;
    GridController* gridController = nullptr;
    std::vector<eng::Ref<eng::Toggle>> dotHandler;
    std::unique_ptr<ScrollPagesSnap> scrollPagesSnap;
    int selectedPageIndex = 0;
    eng::Vector2 cellSize;
    eng::Subscription beginDrag;
};

}  // namespace bm
