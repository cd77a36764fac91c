#pragma once
#include "platform/engine/Component.h"

namespace bm {

// The speech bubble over the partner. While it shows, a tap on the partner opens the conversations.
class BubbleController : public eng::Component {
public:
    static constexpr const char* ConversationsScene = "Conversations";

    bool IsActive() const { return isActive; }
    // Showing an already showing bubble changes nothing; hiding stops the status check.
    void SetActive(bool value);
    void StartCheckingStatus();
    bool IsCheckingStatus() const { return checkingStatus; }
    // Loads the conversations scene as the only scene, unless it is the current one.
    void GoToConversationsScene();

private:
    bool isActive = false;
    bool checkingStatus = false;
};

}  // namespace bm
