#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Ref.h"
#include "services/QuarnToolManager.h"
#include "services/popups/NavigationItem.h"

namespace eng {
class Canvas;
}

namespace bm {

// The one stack of popups, reached through Quarn::PopUp. Push hides the item below while it covers
// it and opens it again after; present leaves the item below alone. Popups come from the cache of
// placed popups or from the templates under "Popups/". It watches the device back key and records
// which screen is shown and for how long in the player preferences. Main thread only.
class PopupNavigationController : public QuarnToolManager {
public:
    using AllPopupsClosedDelegate = std::function<void()>;

    static constexpr const char* CurrentScreenKey = "Current_Visited_Screen";
    static constexpr const char* LastScreenKey = "Last_Visited_Screen";
    static constexpr const char* MainScreen = "Main";
    static constexpr const char* TrackingSentKey = "HasiOS14PopupSent";
    static constexpr const char* TrackingAskAgainKey = "AppTrackingAskAgain";
    static constexpr const char* ExitPopupName = "AppExitPopup";
    static constexpr const char* MenuDialogObjectName = "MenuDialog";

    std::vector<eng::Ref<NavigationItem>> _cachedPopups;
    std::string PopupPath = "Popups/";
    eng::Ref<eng::Canvas> _canv;
    eng::Ref<eng::GameObject> menuDialog;
    std::vector<eng::Ref<eng::Component>> menuDialogs;

    static bool AllowBackButton;
    static int iOSpromptText;
    static eng::Event<>& OnAllPopupsClosed();
    static eng::Event<>& OnAnyPopupOpened();
    static void ResetForTests();   // the statics as at start

    PopupNavigationController();

    // The cached popups become Cached ones of this controller; the first canvas is found. Safe twice.
    void Init() override;

    int NavigationStackCount() const { return static_cast<int>(_navigationStack.size()); }
    bool IsAnyPopupOpen() const { return !_navigationStack.empty(); }
    bool IsPopupEnabled(std::string_view popupName) const;
    NavigationItem* GetPopupIfIsOnTop(std::string_view popupName) const;
    NavigationItem* Top() const;   // the live item on top, nothing when the stack is empty

    // A cached popup of exactly type T with that object name (taken out of the cache), else a copy
    // of the template "Popups/" + name; returned active, not on the stack. Nothing (and an error
    // log) when there is no such template.
    template <class T>
    T* GetPopup(const std::string& gameObjectName);
    // The same by type alone; the template is named after T's simple name.
    template <class T>
    T* GetPopup();
    // The cached popup of exactly type T with that name, left in the cache and not activated.
    template <class T>
    T* GetPopupReference(std::string_view gameObjectName) const;

    void PushNavigationItem(NavigationItem* item);
    void PopNavigationItem();
    void PresentNavigationItem(NavigationItem* item);
    void PopPresentedNavigationItem();
    void PopNavigationItemWithOutWaitingForAnimation();
    void CloseAll();
    void CloseAllWithoutTriggeringAllClosedEvent();

    void GetGDPRPopup();
    void GetCCPAPopup();
    void GetIOS14Popup();
    void AcceptIOS14Prompt();
    void DenyIOS14Prompt();

    // The simple name of a type: the last "::" part of its full name.
    static std::string SimpleTypeName(const std::type_info& type);

protected:
    void Update() override;   // the device back key

private:
    // Takes the first cached item that `matches` out of the cache and activates it.
    NavigationItem* TakeCached(std::string_view name, bool byName, bool (*matches)(NavigationItem*));
    // A copy of the template under the controller: its object, or nothing with the error log.
    eng::GameObject* LoadTemplate(const std::string& name);
    NavigationItem* Adopt(eng::GameObject* copy, NavigationItem* item);
    NavigationItem* PopTop();
    void Remember(NavigationItem* item);   // a popped Cached item joins the cache list
    void CloseAllItems(bool raiseEvent);
    void AllClosed();                 // the event, and "Main" on screen
    void AfterPop(bool reopenBelow);  // the item below shows again, or the stack has emptied
    void OpenPrompt(const char* popupName, NavigationItem::OpenCloseEvent onAccept, NavigationItem::OpenCloseEvent onCancel);
    bool BackKeyHeld();
    void OnBackKey();

    std::vector<eng::Ref<NavigationItem>> _navigationStack;   // the top is the last
};

template <class T>
T* PopupNavigationController::GetPopup(const std::string& gameObjectName) {
    static_assert(std::is_base_of_v<NavigationItem, T>);
    if (NavigationItem* cached = TakeCached(gameObjectName, true, [](NavigationItem* i) { return typeid(*i) == typeid(T); }))
        return static_cast<T*>(cached);
    eng::GameObject* copy = LoadTemplate(gameObjectName);
    if (copy == nullptr) return nullptr;
    return static_cast<T*>(Adopt(copy, copy->GetComponent<T>()));
}

template <class T>
T* PopupNavigationController::GetPopup() {
    static_assert(std::is_base_of_v<NavigationItem, T>);
    if (NavigationItem* cached = TakeCached({}, false, [](NavigationItem* i) { return typeid(*i) == typeid(T); }))
        return static_cast<T*>(cached);
    eng::GameObject* copy = LoadTemplate(SimpleTypeName(typeid(T)));
    if (copy == nullptr) return nullptr;
    return static_cast<T*>(Adopt(copy, copy->GetComponent<T>()));
}

template <class T>
T* PopupNavigationController::GetPopupReference(std::string_view gameObjectName) const {
    for (const auto& ref : _cachedPopups)
        if (NavigationItem* item = ref.Get(); item && typeid(*item) == typeid(T) && item->gameObject()->name == gameObjectName)
            return static_cast<T*>(item);
    return nullptr;
}

}  // namespace bm
