#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Text;
}

namespace bm {

class QuarnDisplay;

// The conversations scene's interface: the day and conversation labels, the back and log buttons,
// and the log list with its background.
class ConversationsUIController : public eng::Component {
public:
    eng::Ref<eng::Text> textDay;
    eng::Ref<eng::Text> textConversation;
    eng::Ref<QuarnDisplay> backButton;
    eng::Ref<QuarnDisplay> logButton;
    eng::Ref<QuarnDisplay> logScroll;
    eng::Ref<QuarnDisplay> logBackgroundDisplay;

    // The back and log buttons.
    void ShowAll();
    void HideAll();
    void ShowLog();
    void HideLog();
    void SetDayText(const std::string& text);
    void SetConversationText(const std::string& text);
};

}  // namespace bm
