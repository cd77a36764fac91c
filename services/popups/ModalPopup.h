#pragma once
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/popups/NavigationItem.h"

namespace bm {

// A popup with an accept button that plays a sound as it is enabled and as it closes, through the
// audio facade; an empty sound name plays nothing.
class ModalPopup : public NavigationItem {
public:
    eng::Ref<eng::Button> _acceptButton;
    eng::Ref<eng::Text> _title;
    eng::Ref<eng::Text> _message;
    std::string openSFX = "MENU_OPEN";
    std::string closeSFX = "MENU_CLOSE";

    // Warn when the label is not set, and give it anyway (nothing).
    eng::Text* title() const;
    eng::Text* message() const;

    void SetOnAccept(OpenCloseEvent callback) { _onAcceptButton = std::move(callback); }
    virtual void OnAcceptButton();
    void Close() override;

protected:
    virtual void OnPopupDisabled() {}
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    OpenCloseEvent _onAcceptButton;
};

// A modal popup with a close button. A close press less than 0.3 s after the last accepted one
// (counted on the time since the scene loaded) is dropped.
class ModalWithClosePopup : public ModalPopup {
public:
    static constexpr float CloseGuardSeconds = 0.3f;

    eng::Ref<eng::Button> _closeButton;
    float waitToClose = -1.f;

    void SetonClose(OpenCloseEvent callback) { _onCloseButton = std::move(callback); }
    virtual void OnCloseButton();

protected:
    void Start() override;

private:
    OpenCloseEvent _onCloseButton;
};

}  // namespace bm
