#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/CloudBackend.h"

namespace eng {

struct PushNotification {
    std::string title;
    std::string body;
    std::optional<std::string> androidChannelId;   // set when the message has Android parameters
};

// A push message as the backend delivered it.
struct PushMessage {
    std::optional<PushNotification> notification;
    std::string from;
    std::string link;
    std::vector<std::pair<std::string, std::string>> data;   // in the order they were sent
};

// The backend's push messaging. Setting the handlers starts it: the device registers for a token by
// itself (while that switch is on) and waits for its pushes. Handlers run on the main thread.
// Tokens are never written to the log.
class CloudMessaging {
public:
    using MessageHandler = std::function<void(const PushMessage&)>;
    using TokenHandler = std::function<void(const std::string& token)>;

    static void SetHandlers(MessageHandler onMessage, TokenHandler onToken);
    static void ClearHandlers();   // no more pushes or tokens are handed over
    static bool Listening();

    static bool TokenRegistrationOnInitEnabled();   // on until switched off
    static void SetTokenRegistrationOnInitEnabled(bool enabled);

    static void GetTokenAsync(std::function<void(BackendTask, std::string token)> done);
    static void SubscribeAsync(std::string topic, std::function<void(BackendTask)> done);
    static void UnsubscribeAsync(std::string topic, std::function<void(BackendTask)> done);
    static void RequestPermissionAsync(std::function<void(BackendTask)> done);

    static void ResetForTests();
};

}  // namespace eng
