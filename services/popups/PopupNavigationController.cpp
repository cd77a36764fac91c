/*
 * Keeps the stack of open popups and the list of cached ones, and moves popups between them. A
 * popup is taken from the cache or copied from a template, then either pushed, which covers the
 * item below, or presented, which leaves that item as it is. Popping returns a cached popup to the
 * list, closes it and, except for presented items, reopens the one below; an emptied stack raises
 * the all-closed event. The back key feeds the same path and asks about quitting when nothing is
 * open. Screen names go to the player preferences along the way.
 */
#include "services/popups/PopupNavigationController.h"

#include <cxxabi.h>
#include <cstdlib>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "framework/utils/AnalyticsEvents.h"
#include "services/ServiceTemplateTypes.h"
#include "services/popups/ConfirmationPopup.h"
#include "services/popups/IMenuDialog.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::PopupNavigationController", [] { bm::PopupNavigationController::ResetForTests(); });

}  // namespace

namespace bm {

bool PopupNavigationController::AllowBackButton = true;
int PopupNavigationController::iOSpromptText = 0;

eng::Event<>& PopupNavigationController::OnAllPopupsClosed() {
    // Created on first use, so it exists whatever the order of static initialisation.
    static eng::Event<> event;
    return event;
}

eng::Event<>& PopupNavigationController::OnAnyPopupOpened() {
    static eng::Event<> event;
    return event;
}

void PopupNavigationController::ResetForTests() {
    AllowBackButton = true;
    iOSpromptText = 0;
    OnAllPopupsClosed().Clear();
    OnAnyPopupOpened().Clear();
}

// Runs in the constructor so the types are registered before this object loads a template.
PopupNavigationController::PopupNavigationController() { RegisterServiceTemplateTypes(); }

std::string PopupNavigationController::SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence the free below, which accepts null.
    // "bm::ConfirmationPopup" gives "ConfirmationPopup"; if demangling fails, the raw type name is
    // used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void PopupNavigationController::Init() {
    for (const auto& ref : _cachedPopups) {
        if (!ref) continue;
        ref->memoryType = MemoryPopupType::Cached;
        ref->controller = this;
    }
    _canv = eng::FindObjectOfType<eng::Canvas>();
}

NavigationItem* PopupNavigationController::Top() const {
    // Dead references are stepped over but not removed, as this method is const; PopTop drops
    // them.
    for (auto it = _navigationStack.rbegin(); it != _navigationStack.rend(); ++it)
        if (NavigationItem* item = it->Get()) return item;
    return nullptr;
}

bool PopupNavigationController::IsPopupEnabled(std::string_view popupName) const {
    return GetPopupIfIsOnTop(popupName) != nullptr;
}

NavigationItem* PopupNavigationController::GetPopupIfIsOnTop(std::string_view popupName) const {
    NavigationItem* top = Top();
    return top != nullptr && top->gameObject()->name == popupName ? top : nullptr;
}

NavigationItem* PopupNavigationController::TakeCached(std::string_view name, bool byName,
                                                      bool (*matches)(NavigationItem*)) {
    for (auto it = _cachedPopups.begin(); it != _cachedPopups.end(); ++it) {
        NavigationItem* item = it->Get();
        if (item == nullptr || !matches(item) || (byName && item->gameObject()->name != name)) continue;
        // Taken out of the list so that the same popup is not handed out again while in use;
        // Remember puts it back on a pop. The item pointer was copied first because the erase
        // invalidates the iterator.
        _cachedPopups.erase(it);
        item->gameObject()->SetActive(true);
        return item;
    }
    return nullptr;
}

eng::GameObject* PopupNavigationController::LoadTemplate(const std::string& name) {
    const std::shared_ptr<eng::Template> asset = eng::Resources::Load<eng::Template>(PopupPath + name);
    if (!asset) {
        eng::Log::Error("There's no popup called " + name + " on resources");
        return nullptr;
    }
    return eng::Instantiate(*asset, gameObject(), false);
}

NavigationItem* PopupNavigationController::Adopt(eng::GameObject* copy, NavigationItem* item) {
    if (item == nullptr) {
        // A template of another kind: nothing the caller could use, so nothing is left behind.
        eng::Log::Error("The popup " + copy->name + " is not of the kind asked for");
        eng::Destroy(copy);
        return nullptr;
    }
    // A copy made on demand is destroyed after closing, and Remember does not put it in the cache
    // list.
    item->memoryType = MemoryPopupType::Disposable;
    item->controller = this;
    copy->SetActive(true);
    return item;
}

void PopupNavigationController::PushNavigationItem(NavigationItem* item) {
    if (item == nullptr) return;
    // Must come before the new item goes on the stack, or Top would return that item. With A open,
    // pushing B saves A and leaves the stack as A, B; popping B later reopens A.
    if (NavigationItem* top = Top()) top->Save();
    _navigationStack.emplace_back(item);
    // Open relies on the animator links that OnEnable sets, so the object is activated first.
    if (!item->gameObject()->ActiveSelf()) item->gameObject()->SetActive(true);
    item->Open();
    item->CountTimeStarts();
    OnAnyPopupOpened().Invoke();
    eng::PlayerPrefs::SetString(CurrentScreenKey, NavigationItem::ScreenName(item->gameObject()->name));
}

NavigationItem* PopupNavigationController::PopTop() {
    // Items destroyed behind the stack's back are dropped on the way.
    while (!_navigationStack.empty() && !_navigationStack.back()) _navigationStack.pop_back();
    if (_navigationStack.empty()) return nullptr;
    NavigationItem* item = _navigationStack.back().Get();
    _navigationStack.pop_back();
    return item;
}

void PopupNavigationController::Remember(NavigationItem* item) {
    if (item->memoryType != MemoryPopupType::Cached) return;
    const bool known = std::any_of(_cachedPopups.begin(), _cachedPopups.end(), [&](const auto& r) { return r == item; });
    if (!known) _cachedPopups.emplace_back(item);
}

void PopupNavigationController::AllClosed() {
    OnAllPopupsClosed().Invoke();
    eng::PlayerPrefs::SetString(CurrentScreenKey, MainScreen);
}

void PopupNavigationController::AfterPop(bool reopenBelow) {
    NavigationItem* below = Top();
    if (below == nullptr) AllClosed();
    else if (reopenBelow) below->ReOpen();
}

void PopupNavigationController::PopNavigationItem() {
    NavigationItem* top = Top();
    // Refused while the top item is animating: after one pop the item below is reopening, so a
    // quick second call does not take it away too.
    if (top == nullptr || top->animating) return;
    // Off the stack before Close, which without an animator finishes at once, runs the close
    // callback and may destroy the object. The name and the viewing time are read before it for
    // the same reason.
    PopTop();
    eng::PlayerPrefs::SetString(LastScreenKey, NavigationItem::ScreenName(top->gameObject()->name));
    Remember(top);
    top->CountTimeEnds();
    top->Close();
    AfterPop(true);
}

void PopupNavigationController::PresentNavigationItem(NavigationItem* item) {
    if (item == nullptr) return;
    // The item below is not saved, so PopPresentedNavigationItem, which does not reopen it, is the
    // matching way to close this one.
    _navigationStack.emplace_back(item);
    if (!item->gameObject()->ActiveSelf()) item->gameObject()->SetActive(true);
    item->Open();
    item->CountTimeStarts();
}

void PopupNavigationController::PopPresentedNavigationItem() {
    NavigationItem* top = Top();
    if (top == nullptr || top->animating) return;
    PopTop();
    Remember(top);
    top->CountTimeEnds();
    top->Close();
    // Presenting did not cover the item below, so it needs no reopening.
    AfterPop(false);
}

void PopupNavigationController::PopNavigationItemWithOutWaitingForAnimation() {
    NavigationItem* top = Top();
    if (top == nullptr || top->animating) return;
    PopTop();
    Remember(top);
    top->CloseWithoutWaitingForAnimation();
    AfterPop(true);
}

void PopupNavigationController::CloseAllItems(bool raiseEvent) {
    bool first = true;
    while (NavigationItem* item = PopTop()) {
        if (!raiseEvent) eng::PlayerPrefs::SetString(LastScreenKey, NavigationItem::ScreenName(item->gameObject()->name));
        // Only the topmost item gets Close; those under it go straight to destruction or to the
        // cache list.
        if (first) item->Close();
        first = false;
        if (item->memoryType == MemoryPopupType::Disposable) {
            eng::Destroy(item->gameObject());
            // A popup also held in the cache list (pushed from GetPopupReference) must not stay
            // there once destroyed.
            std::erase_if(_cachedPopups, [&](const auto& r) { return r == item; });
        } else {
            Remember(item);
        }
    }
    std::erase_if(_cachedPopups, [](const auto& r) { return !r; });
    // Raised even when the stack was already empty.
    if (raiseEvent) AllClosed();
}

void PopupNavigationController::CloseAll() { CloseAllItems(true); }
void PopupNavigationController::CloseAllWithoutTriggeringAllClosedEvent() { CloseAllItems(false); }

void PopupNavigationController::OpenPrompt(const char* popupName, NavigationItem::OpenCloseEvent onAccept,
                                           NavigationItem::OpenCloseEvent onCancel) {
    // Leaves the prompt alone on the stack. The all-closed event is therefore raised before the
    // prompt opens, and also when its popup cannot be found.
    CloseAll();
    ConfirmationPopup* popup = GetPopup<ConfirmationPopup>(popupName);
    if (popup == nullptr) return;
    popup->SetOnAccept(std::move(onAccept));
    popup->SetOnCancel(std::move(onCancel));
    PushNavigationItem(popup);
}

namespace {

// Callbacks outlive nothing: one kept by a popup after its controller is gone does nothing.
NavigationItem::OpenCloseEvent Pop(PopupNavigationController* controller) {
    const eng::Ref<PopupNavigationController> ref(controller);
    return [ref] {
        if (ref) ref->PopNavigationItem();
    };
}

template <void (PopupNavigationController::*Answer)()>
NavigationItem::OpenCloseEvent Call(PopupNavigationController* controller) {
    const eng::Ref<PopupNavigationController> ref(controller);
    return [ref] {
        if (ref) (ref.Get()->*Answer)();
    };
}

}  // namespace

void PopupNavigationController::GetGDPRPopup() { OpenPrompt("GDPR_OptOut", Pop(this), Pop(this)); }
void PopupNavigationController::GetCCPAPopup() { OpenPrompt("CCPA_OptOut", Pop(this), Pop(this)); }
void PopupNavigationController::GetIOS14Popup() {
    OpenPrompt("IOS14PopUp", Call<&PopupNavigationController::AcceptIOS14Prompt>(this),
               Call<&PopupNavigationController::DenyIOS14Prompt>(this));
}

void PopupNavigationController::AcceptIOS14Prompt() {
    PopNavigationItem();
    eng::PlayerPrefs::SetInt(TrackingSentKey, 1);
    // With iOSpromptText at 2 the name is "iOS14_PopUp_2_AUTHORIZED".
    AnalyticsEvents::SendEvent("iOS14_PopUp_" + std::to_string(iOSpromptText) + "_AUTHORIZED");
}

void PopupNavigationController::DenyIOS14Prompt() {
    PopNavigationItem();
    // The backend takes event names of letters, digits and "_" only, so the separator is "_".
    AnalyticsEvents::SendEvent("iOS14_PopUp_" + std::to_string(iOSpromptText) + "_Denied");
    // A refusal stores the time of the answer and leaves TrackingSentKey alone.
    eng::PlayerPrefs::SetString(TrackingAskAgainKey, eng::DateTime::Now().ToString());
}

bool PopupNavigationController::BackKeyHeld() {
    // Searched afresh on each call, so a dialog created or destroyed since the last press is taken
    // into account.
    eng::GameObject* found = eng::GameObject::Find(MenuDialogObjectName);
    menuDialog = found;
    menuDialogs.clear();
    // IMenuDialog is not itself a component type, so the cast finds the component behind it; a
    // dialog without one is left out.
    for (IMenuDialog* dialog : eng::FindObjectsOfType<IMenuDialog>())
        if (auto* component = dynamic_cast<eng::Component*>(dialog)) menuDialogs.emplace_back(component);
    if (found != nullptr && found->ActiveInHierarchy()) return true;
    return std::any_of(menuDialogs.begin(), menuDialogs.end(), [](const auto& d) { return d && d->IsActiveAndEnabled(); });
}

void PopupNavigationController::OnBackKey() {
    if (BackKeyHeld()) return;
    if (IsAnyPopupOpen()) {
        // The press is used up even if the pop is refused, so the exit prompt is not raised over
        // an open popup. That prompt is itself on the stack, so another press closes it once its
        // opening animation has ended.
        PopNavigationItem();
        return;
    }
    ConfirmationPopup* exit = GetPopup<ConfirmationPopup>(ExitPopupName);
    if (exit == nullptr) return;
    exit->SetOnAccept([] { eng::Application::Quit(); });
    exit->SetOnCancel(Pop(this));
    PushNavigationItem(exit);
}

void PopupNavigationController::Update() {
    if (AllowBackButton && eng::Input::GetBackKeyDown()) OnBackKey();
}

}  // namespace bm
