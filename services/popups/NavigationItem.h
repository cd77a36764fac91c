#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/popups/MemoryPopupType.h"

namespace eng {
class Animator;
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace bm {

class PopupNavigationController;

// Base of every popup and full-screen panel on the popup stack. It drives its own "open" and
// "close" animator states; the animator reports their ends through NavItemOpenLink and
// NavItemCloseLink. Without an animator, opening and closing complete at once.
class NavigationItem : public eng::Component {
public:
    using OpenCloseEvent = std::function<void()>;

    static constexpr const char* TimeSpentKeyPrefix = "Total_Time_Spent_Looking_";

    MemoryPopupType memoryType = MemoryPopupType::Cached;
    eng::Ref<PopupNavigationController> controller;
    bool animating = false;
    int32_t timeSpent = 0;
    eng::DateTime startedTime;
    bool itemSaved = false;   // covered by a pushed item: kept in memory, hidden

    eng::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    eng::Animator* Animator() const { return _animator.Get(); }

    // Both one-shot callbacks; either may be empty.
    void SetOpenCloseCallbacks(OpenCloseEvent onOpen, OpenCloseEvent onClose);

    virtual void Open();
    virtual void Close();
    virtual void CloseWithoutWaitingForAnimation();
    virtual void OnOpenAnimationEnds();
    virtual void OnCloseAnimationEnds();
    virtual void ReOpen();
    virtual void CountTimeStarts();
    // Adds the whole seconds since CountTimeStarts to the popup's running total and returns them.
    virtual int32_t CountTimeEnds();

    void OnClose();   // invokes and clears the close callback
    void Save();      // covered by a push: plays "close" but stays on the stack
    int32_t GetTotalTimeOpened() const;

    // The object's name with every "(Clone)" taken out: the name of the screen.
    static std::string ScreenName(const std::string& objectName);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    eng::Ref<eng::RectTransform> _rectTransform;
    OpenCloseEvent _onOpenCallback;
    OpenCloseEvent _onCloseCallback;
    int32_t _openHash = 0;
    int32_t _closeHash = 0;
    eng::Ref<eng::CanvasGroup> _canvasGroup;
    eng::Ref<eng::Animator> _animator;
};

}  // namespace bm
