#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bm {

// A leave-the-game message over the whole interface, on a canvas of its own and off the popup
// stack. While it shows, the popup stack leaves the back key to it.
class OutAppMessage : public eng::Component {
public:
    static constexpr const char* SortingLayer = "OverUI";
    static constexpr int SortingOrder = 11;

    eng::Ref<eng::Text> message;
    eng::Ref<eng::Button> acceptButton;
    std::vector<eng::Ref<eng::Button>> closeButtons;
    std::string url;
    std::function<void()> callback;

    void OnCancel();
    void SetMessageSimple(const std::string& text, std::function<void()> onAccepted);
    void SetMessage(const std::string& text, const std::string& link, std::function<void()> onAccepted);
    void OnAcceptSimple();
    void OnAccept();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Update() override;   // the back key cancels
    void BindAccept(void (OutAppMessage::*handler)());
    std::vector<eng::Subscription> closeBindings;
    eng::Subscription acceptBinding;
};

// A panel that asks before something happens: Show stores what to do, Accept does it.
class OutOfAppPopup : public eng::Component {
public:
    std::function<void()> callback;
    eng::Ref<eng::GameObject> panel;

    void Show(std::function<void()> onAccepted);
    void Accept();
    void Cancel();
};

}  // namespace bm
