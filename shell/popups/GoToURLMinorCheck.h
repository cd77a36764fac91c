#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace bm {

// Opens a web page from a button; a player who counts as a minor confirms first in the
// leave-the-game popup, and is never sent out without that confirmation.
class GoToURLMinorCheck : public eng::Component {
public:
    static constexpr const char* ConfirmationPopupName = "LinkOutOfGamePopup";

    std::string outAppPopupRoute;   // only switches the confirmation on
    std::string outAppMessage;      // a localisation key
    std::string url;

    void Go();

private:
    void ShowOutAppPopup();
    void Go_to_website();
};

}  // namespace bm
