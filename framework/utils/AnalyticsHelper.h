#pragma once
#include <string_view>

namespace bm {

// Sends named events through the engine's own analytics.
class AnalyticsHelper {
public:
    static constexpr bool DebugResult = true;

    // Only while the engine's analytics is enabled: sends the event and logs "<name> - <result>".
    static void CustomEvent(std::string_view customEventName);
};

}  // namespace bm
