#pragma once
#include <functional>
#include <string>

namespace bm {

// Where the app services' analytics events go. The online services, which come later in the build
// order, register their sender here; until one is registered an event is only logged.
class ServiceAnalytics {
public:
    using Sender = std::function<void(const std::string& eventName)>;

    static void SetSender(Sender sender);   // an empty sender unregisters
    static void Send(const std::string& eventName);
};

}  // namespace bm
