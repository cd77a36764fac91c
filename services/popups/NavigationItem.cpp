/*
 * Runs the life of one popup: opening, closing, being covered by another item and coming back.
 * With an animator, each step starts a state and the matching end handler finishes the work: it
 * fires the one-shot callback, and hides, deactivates or destroys the object as needed. The
 * itemSaved flag, shared by these steps, tells a cover from a real close. Viewing time is added up
 * in the player preferences under the screen's name.
 */
#include "services/popups/NavigationItem.h"

#include "framework/clock/NTimeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "services/popups/NavItemLinks.h"

namespace bm {
namespace {

void Hide(eng::CanvasGroup& group) {
    group.alpha = 0.f;
    group.interactable = false;
    group.blocksRaycasts = false;
}

}  // namespace

std::string NavigationItem::ScreenName(const std::string& objectName) {
    static constexpr std::string_view clone = "(Clone)";
    std::string name = objectName;
    // Each pass removes one marker and searches again from the start, so "A(Clone)(Clone)" becomes
    // "A" after two passes.
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
    return name;
}

void NavigationItem::Awake() {
    _rectTransform = GetComponent<eng::RectTransform>();
    _animator = GetComponent<eng::Animator>();
    _canvasGroup = GetComponent<eng::CanvasGroup>();
    _openHash = eng::Animator::StringToHash("open");
    _closeHash = eng::Animator::StringToHash("close");
    itemSaved = false;
    if (_canvasGroup) Hide(*_canvasGroup);
}

void NavigationItem::OnEnable() {
    if (!_animator) return;
    // An animation cut off by deactivation may never report its end; a flag left set would make
    // the controller refuse to pop the item.
    animating = false;
    for (NavItemOpenLink* link : _animator->GetBehaviours<NavItemOpenLink>()) link->SetNavItem(this);
    for (NavItemCloseLink* link : _animator->GetBehaviours<NavItemCloseLink>()) link->SetNavItem(this);
}

void NavigationItem::SetOpenCloseCallbacks(OpenCloseEvent onOpen, OpenCloseEvent onClose) {
    _onOpenCallback = std::move(onOpen);
    _onCloseCallback = std::move(onClose);
}

void NavigationItem::Open() {
    transform().SetAsLastSibling();
    if (_canvasGroup) {
        _canvasGroup->alpha = 1.f;
        _canvasGroup->blocksRaycasts = true;
    }
    if (_animator) {
        animating = true;
        _animator->Play(_openHash);
    } else {
        gameObject()->SetActive(true);
        OnOpenAnimationEnds();
    }
}

void NavigationItem::Close() {
    // Clears an earlier cover, so the end of the close animation is handled as a real close.
    itemSaved = false;
    if (memoryType == MemoryPopupType::Cached) transform().SetAsFirstSibling();
    if (_canvasGroup) _canvasGroup->interactable = false;
    if (_animator) {
        animating = true;
        _animator->Play(_closeHash);
    } else {
        gameObject()->SetActive(false);
        OnCloseAnimationEnds();
    }
}

void NavigationItem::CloseWithoutWaitingForAnimation() {
    // Only the hiding is immediate: with an animator, Close still plays its state and the close
    // callback waits for the end of it.
    if (_canvasGroup) Hide(*_canvasGroup);
    else eng::Log::Error("A navigation item closed without waiting needs a canvas group", gameObject()->name);
    Close();
}

void NavigationItem::OnOpenAnimationEnds() {
    animating = false;
    // The callback is emptied before it runs, so it fires once and may itself set a new one.
    if (OpenCloseEvent callback = std::exchange(_onOpenCallback, nullptr)) callback();
    if (_canvasGroup) {
        _canvasGroup->interactable = true;
        _canvasGroup->blocksRaycasts = true;
    }
}

void NavigationItem::OnCloseAnimationEnds() {
    animating = false;
    if (memoryType == MemoryPopupType::Disposable) {
        OnClose();
        gameObject()->SetActive(false);
        // A covered item must survive, since ReOpen will need it.
        if (!itemSaved) eng::Destroy(gameObject());
        return;
    }
    if (_canvasGroup) Hide(*_canvasGroup);
    if (!itemSaved) {
        OnClose();
        gameObject()->SetActive(false);
    }
}

void NavigationItem::OnClose() {
    if (OpenCloseEvent callback = std::exchange(_onCloseCallback, nullptr)) callback();
}

void NavigationItem::Save() {
    // Set before the close state plays, because OnCloseAnimationEnds reads it to decide whether
    // the item is kept.
    itemSaved = true;
    if (_animator) _animator->Play(_closeHash);
    else eng::Log::Warning("ON CLOSE : No animator attached to Navigation Item", gameObject()->name);
}

void NavigationItem::ReOpen() {
    itemSaved = false;
    if (!gameObject()->ActiveSelf()) gameObject()->SetActive(true);
    if (_animator) {
        animating = true;
        _animator->Play(_openHash);
    } else {
        eng::Log::Warning("ON OPEN : No animator attached to Navigation Item", gameObject()->name);
    }
    transform().SetAsLastSibling();
    if (_canvasGroup) _canvasGroup->alpha = 1.f;
}

void NavigationItem::CountTimeStarts() { startedTime = NTimeManager::CurrentTime(); }

int32_t NavigationItem::CountTimeEnds() {
    // A clock moved back counts as 0 and fractions are cut: 12.9 s gives 12, which turns a stored
    // total of 30 into 42. Time spent covered counts too, as neither Save nor ReOpen touches
    // startedTime.
    const double seconds = (NTimeManager::CurrentTime() - startedTime).TotalSeconds();
    timeSpent = seconds > 0 ? static_cast<int32_t>(seconds) : 0;
    const std::string key = TimeSpentKeyPrefix + ScreenName(gameObject()->name);
    eng::PlayerPrefs::SetInt(key, eng::PlayerPrefs::GetInt(key, 0) + timeSpent);
    return timeSpent;
}

int32_t NavigationItem::GetTotalTimeOpened() const {
    return eng::PlayerPrefs::GetInt(TimeSpentKeyPrefix + ScreenName(gameObject()->name), 0);
}

}  // namespace bm
