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

// What a recycling list asks of its data source, in this order on every reload.
class ScrollerDelegate {
public:
    virtual ~ScrollerDelegate() = default;
    virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
    virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
    // The cell for that item, normally taken from the list with RecyclingScroller::GetCellView.
    virtual GameObject* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;
};

// A vertical list that keeps only the cells inside its viewport alive and reuses the objects of
// cells that scrolled out, per template. Cells are children of the list's object, laid out from
// the top at anchored y = -offset. With looping the items repeat endlessly in both directions.
class RecyclingScroller : public Component {
public:
    ScrollerDelegate* Delegate = nullptr;
    float viewportSize = 800.f;   // designer value: the height shown
    bool loop = false;

    // Asks the data source again and shows the viewport at the given share (0..1) of the scrollable
    // length: every shown cell goes back to the pool first.
    void ReloadData(float scrollPositionFactor = 0.f);
    // A pooled cell made from that template, else a new copy; returned active under the list.
    GameObject* GetCellView(const std::shared_ptr<const Template>& cellTemplate);

    float ScrollPosition() const { return scrollPosition; }
    // Moves the viewport and refreshes the shown cells (the data source is asked again).
    void SetScrollPosition(float position);
    float ScrollSize() const;   // the items' total length, minus the viewport when not looping
    int NumberOfCells() const { return static_cast<int>(sizes.size()); }

    struct ShownCell {
        int dataIndex = 0;
        int cellIndex = 0;
        Ref<GameObject> view;
    };
    // The live cells from the top of the viewport down.
    const std::vector<ShownCell>& ShownCells() const { return shown; }

private:
    void RecycleAll();
    void Refresh();

    std::vector<float> sizes;
    std::vector<ShownCell> shown;
    std::map<const Template*, std::vector<Ref<GameObject>>> pool;
    std::map<const GameObject*, const Template*> madeFrom;
    float scrollPosition = 0.f;
};

}  // namespace eng
