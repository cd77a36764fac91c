#pragma once
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "services/popups/AlertPopup.h"

namespace bm {

// Told when an auto-closing notification has waited its time.
class IPopupHandler {
public:
    virtual ~IPopupHandler() = default;
    virtual void OnPopupFinish() = 0;
};

enum class StoryAlertOpenMode {
    wait = 0,
    waitToAutoClose = 10,
    waitToCloseByUserInput = 20,
    close = 30,
};

struct NotificationData {
    std::string localizedText;   // already localised
    std::string icon;            // sprite name; empty for none
    float waitTime = 0.f;        // seconds
    IPopupHandler* command = nullptr;   // must outlive the popup's wait
    StoryAlertOpenMode openMode = StoryAlertOpenMode::wait;
};

// An alert that shows a message with an icon and can hold back its accept button for a while, or
// close itself after a wait by telling its caller.
class NotificationPopup : public AlertPopup {
public:
    eng::Ref<eng::Image> iconRenderer;
    IPopupHandler* callerCommand = nullptr;

    void Configure(const NotificationData& data);

private:
    eng::Routine ShowAcceptAfter(float seconds);
    eng::Routine FinishAfter(float seconds);
    void ShowAccept(bool shown);
};

}  // namespace bm
