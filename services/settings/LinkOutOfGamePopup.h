#pragma once
#include <functional>
#include <string>

#include "platform/core/Subscription.h"
#include "services/popups/ModalPopup.h"

namespace bm {

// The leave-the-game confirmation shown to young players before anything opens outside the game.
// One accept press closes this popup only, never the popup under it.
class LinkOutOfGamePopup : public ModalWithClosePopup {
public:
    static constexpr const char* PopupName = "LinkOutOfGamePopup";

    eng::Ref<eng::Text> content;
    std::string url;
    std::function<void()> callback;

    void SetMessageSimple(const std::string& message, std::function<void()> onAccepted);
    void SetMessage(const std::string& message, const std::string& link, std::function<void()> onAccepted);
    void OnAcceptSimple();
    void OnAccept();

private:
    void Bind(void (LinkOutOfGamePopup::*handler)());
    void Unpresent();
    eng::Subscription acceptBinding;
};

// Ends the application (bound to the popup's quit button).
class QuitPopup : public ModalWithClosePopup {
public:
    void Quit();
};

// Opens a fixed address (bound to a button with the address as its argument).
class GoToWebsite : public eng::Component {
public:
    void Go_to_website(const std::string& url);
};

}  // namespace bm
