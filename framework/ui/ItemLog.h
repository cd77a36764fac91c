#pragma once
#include <cmath>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"

namespace bm {

// The framework's paged window of item slots, leafed through like a collection book: a window with
// arrows and page dots, two pages that take turns showing consecutive pages (an endless carousel),
// and slots that each draw one entry of an ordered list. Concrete windows supply the counts and
// the drawing of a slot.

// One slot.
class ItemLogCore : public eng::Component {
public:
    // Shows list entry startIndex + i (i is the slot's number on its page).
    virtual void Configure(int i, int startIndex) = 0;
    virtual void DisableSlot() = 0;
};

class ItemLogPageBase : public eng::Component {
public:
    eng::Event<int> OnPageChanged;

    virtual int PageLimit() const = 0;   // the last page number
    virtual int TotalSlots() const = 0;
    virtual int TotalItems() const = 0;

    int CurrentPage() const { return _CurrentPage; }
    // Wraps: past the last page is 0, before the first is the last.
    void SetCurrentPage(int value) {
        if (value > PageLimit()) value = 0;
        else if (value < 0) value = PageLimit();
        _CurrentPage = value;
    }

protected:
    int _CurrentPage = 0;
};

class ItemLogWindowCore : public eng::Component {
public:
    int mainPage = -1;   // the page number now centred
    ItemLogPageBase* currentPage = nullptr;

    virtual int TotalOrderedItems() const = 0;
};

// P: the page type, I: the slot type, W: the concrete window type.
template <class P, class I, class W>
class ItemLogGridWindow : public ItemLogWindowCore {
public:
    std::vector<P*> pages;
    std::vector<eng::Transform*> PageCircles;   // the page dots
    eng::Transform* PageIndexToken = nullptr;   // the marker on the current dot
    eng::Component* drag = nullptr;
    eng::Button* leftArrow = nullptr;
    eng::Button* rightArrow = nullptr;
    bool isInitialized = false;

    // Once: the pages report their page changes to the dots and know this window.
    virtual void Configure() {
        if (isInitialized) return;
        for (P* page : pages) {
            if (page == nullptr) continue;
            pageChanges.push_back(page->OnPageChanged.Subscribe([this](int p) { UpdatePageCounter(p); }));
            page->SetParentWindow(static_cast<W*>(this));
        }
        isInitialized = true;
    }

    virtual void UpdatePageCounter(int Page) {
        if (PageCircles.empty() || PageIndexToken == nullptr) return;
        if (Page >= 0 && Page < static_cast<int>(PageCircles.size())) {
            PageIndexToken->SetParent(PageCircles[static_cast<size_t>(Page)], false);
            PageIndexToken->localPosition = eng::Vector3::zero();
            PageIndexToken->gameObject()->SetActive(true);
        } else {
            PageIndexToken->gameObject()->SetActive(false);
        }
    }

    void StepBack() { Step(-1); }
    void StepForward() { Step(+1); }

protected:
    void Awake() override { Configure(); }
    void Start() override {
        if (leftArrow != nullptr) arrows.push_back(leftArrow->onClick.Subscribe([this] { StepBack(); }));
        if (rightArrow != nullptr) arrows.push_back(rightArrow->onClick.Subscribe([this] { StepForward(); }));
    }

private:
    void Step(int direction) {
        for (P* page : pages) {
            if (page == nullptr) continue;
            page->ForceToPage(direction);
            page->DrawItems();
        }
    }

    std::vector<eng::Subscription> pageChanges;
    std::vector<eng::Subscription> arrows;
};

// W: the window type, I: the slot type.
template <class W, class I>
class ItemLogPageCore : public ItemLogPageBase {
public:
    ItemLogPageBase* LinkedPage = nullptr;
    bool looped = true;   // not consulted: paging always wraps
    eng::GameObject* SlotsParent = nullptr;
    float horizontalOffset = 3.f;   // world units the page may leave the centre by before it jumps
    float positionXOffset = 1000.f; // local units kept from the linked page after a jump
    W* parentWindow = nullptr;

    W* ParentWindow() const { return parentWindow; }
    void SetParentWindow(W* p) { parentWindow = p; }

    void ForceToPage(int Direction) {
        SetCurrentPage(CurrentPage() + Direction);
        if (parentWindow != nullptr) OnPageHasChenged(parentWindow->mainPage);
    }
    virtual void MoveToPage(int Direction) {
        if (LinkedPage == nullptr) return;
        SetCurrentPage(LinkedPage->CurrentPage() + Direction);
        DrawItems();
    }
    virtual void OnPageHasChenged(int) {}
    // Slot i shows entry p × n + i of page p, n slots a page, while the list has it.
    virtual void DrawItems() {
        const std::vector<I*>& slots = Slots();
        const int n = static_cast<int>(slots.size());
        const int start = CurrentPage() * n;
        for (int i = 0; i < n; ++i) {
            I* slot = slots[static_cast<size_t>(i)];
            if (parentWindow != nullptr && start + i < parentWindow->TotalOrderedItems()) slot->Configure(i, start);
            else slot->DisableSlot();
        }
    }

    // The slots among SlotsParent's children, found once.
    const std::vector<I*>& Slots() {
        if (!slotsFound && SlotsParent != nullptr) {
            for (eng::GameObject* child : SlotsParent->Children())
                if (I* slot = child->GetComponent<I>()) _slots.push_back(slot);
            slotsFound = true;
        }
        return _slots;
    }

protected:
    // The carousel: a page dragged off one side comes back beyond its partner showing the page
    // before or after the partner's; the page that reaches the centre becomes the window's main page.
    void FixedUpdate() override {
        eng::GameObject* parent = gameObject()->Parent();
        eng::GameObject* viewport = parent != nullptr ? parent->Parent() : nullptr;
        if (viewport == nullptr) return;
        eng::Transform& t = transform();
        const float d = t.position().x - viewport->transform().position().x;
        if (LinkedPage != nullptr) {
            const float linkedX = LinkedPage->transform().localPosition.x;
            if (d > horizontalOffset) {
                t.localPosition.x = linkedX - positionXOffset;
                MoveToPage(-1);
            } else if (d < -horizontalOffset) {
                t.localPosition.x = linkedX + positionXOffset;
                MoveToPage(+1);
            }
        }
        if (parentWindow == nullptr || parentWindow->mainPage == CurrentPage()) return;
        const eng::Vector3 here = t.position();
        const eng::Vector3 centre = viewport->transform().position();
        if (std::abs(here.x - centre.x) <= 1.f && std::abs(here.y - centre.y) <= 1.f) {
            parentWindow->mainPage = CurrentPage();
            OnPageChanged.Invoke(parentWindow->mainPage);
            OnPageHasChenged(parentWindow->mainPage);
        }
    }
    void OnDisable() override { eng::Resources::UnloadUnusedAssets(); }

private:
    std::vector<I*> _slots;
    bool slotsFound = false;
};

}  // namespace bm
