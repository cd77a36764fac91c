#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {

struct Template;
class GameObject;
class RecyclingScroller;
class RectTransform;
class VerticalLayoutGroup;

// What a recycling list asks of its data source, in this order on every reload.
class ScrollerDelegate {
public:
    virtual ~ScrollerDelegate() = default;
    virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
    virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
    // The cell for that item, normally taken from the list with RecyclingScroller::GetCellView.
    virtual GameObject* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;
};

// A vertical list that keeps only the cells inside its viewport (and the look-ahead lengths above
// and below it) alive and reuses the objects of cells that scrolled out, per template. Each row is
// as high as the data source says. Cells are asked for from the top down, so the last row asked
// for in a refresh is the lowest one shown.
//
// Cells go under `container` (the list's own object when none): without a layout group there they
// are laid out from the top at anchored y = -offset; when the container carries a
// VerticalLayoutGroup, its padding and spacing count in the rows' offsets, the shown cells are put
// in row order with their heights as preferred heights, the container is moved so that the first
// of them sits at its offset, and the group lays them out. With looping the items repeat endlessly
// in both directions.
class RecyclingScroller : public Component {
public:
    ScrollerDelegate* Delegate = nullptr;
    float viewportSize = 800.f;     // designer value: the height shown, while no viewport is set
    Ref<RectTransform> viewport;    // when set, its rectangle's height is the height shown
    Ref<GameObject> container;
    float lookAheadBefore = 0.f;    // built above the viewport too
    float lookAheadAfter = 0.f;     // built below the viewport too
    bool loop = false;

    // Asks the data source again and shows the viewport at the given share (0..1) of the scrollable
    // length: every shown cell goes back to the pool first.
    void ReloadData(float scrollPositionFactor = 0.f);
    // A pooled cell made from that template, else a new copy; returned active under the container.
    GameObject* GetCellView(const std::shared_ptr<const Template>& cellTemplate);

    float ScrollPosition() const { return scrollPosition; }
    // Moves the viewport at once and refreshes the shown cells (the data source is asked again).
    void SetScrollPosition(float position);
    // At once, without animation: the last row's bottom at the viewport's bottom (the top when
    // everything fits).
    void ScrollToEnd() { SetScrollPosition(ScrollSize()); }
    float ScrollSize() const;   // the rows' total length, minus the viewport when not looping
    float ViewportHeight() const;
    int NumberOfCells() const { return static_cast<int>(sizes.size()); }
    // The top of a row, from the top of the first (padding included).
    float RowOffset(int dataIndex) const;

    struct ShownCell {
        int dataIndex = 0;
        int cellIndex = 0;
        Ref<GameObject> view;
    };
    // The live cells from the top of the built window down.
    const std::vector<ShownCell>& ShownCells() const { return shown; }

private:
    void RecycleAll();
    void Refresh();
    GameObject* CellParent();
    VerticalLayoutGroup* Layout() const;
    float Spacing() const;
    float PaddingTop() const;
    float PaddingBottom() const;
    float TotalLength() const;
    void Place(float top);

    std::vector<float> sizes;
    std::vector<ShownCell> shown;
    std::map<const Template*, std::vector<Ref<GameObject>>> pool;
    std::map<const GameObject*, const Template*> madeFrom;
    float scrollPosition = 0.f;
};

}  // namespace eng
