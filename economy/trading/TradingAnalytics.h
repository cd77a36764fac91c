#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/services/CloudAnalytics.h"

namespace bm {

// The cloud backend's analytics front, which sits above the economy: the game registers it at
// start-up and the catalogue's purchases send their typed events through it. Nothing is sent for a
// minor, whatever is registered. Main thread.
class BackendAnalytics {
public:
    using Sender = std::function<void(std::string_view eventName, const std::vector<eng::AnalyticsParameter>& parameters)>;

    static void Register(Sender sender);   // an empty sender unregisters
    static void SendEvents(std::string_view eventName, const std::vector<eng::AnalyticsParameter>& parameters);
};

}  // namespace bm
