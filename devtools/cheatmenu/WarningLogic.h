#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bm {

// A notice panel with up to two buttons; each button's first child carries its caption. A notice
// without buttons stays up until its owner closes or replaces it.
class WarningLogic : public eng::Component {
public:
    eng::Ref<eng::Text> message;
    eng::Ref<eng::Button> yes;
    eng::Ref<eng::Button> no;

    // An empty option hides its button; any other text shows it with that caption.
    void SetTexts(const std::string& messageText, const std::string& option1, const std::string& option2);
    // Both buttons close the panel, which shows.
    void ShowWarning();
    // Hides the panel and takes every click listener off both buttons.
    void CloseWarning();
    void SetCallBacks(std::function<void()> yesAction, std::function<void()> noAction = nullptr);

    bool Showing() const;
};

}  // namespace bm
