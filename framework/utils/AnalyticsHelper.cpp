/*
 * Forwards a named event to the engine's analytics when that is enabled and, while DebugResult is
 * true, logs the result the engine returned.
 */
#include "framework/utils/AnalyticsHelper.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/engine/EngineAnalytics.h"

namespace bm {

void AnalyticsHelper::CustomEvent(std::string_view customEventName) {
    if (!eng::EngineAnalytics::Enabled()) return;
    const eng::AnalyticsResult result = eng::EngineAnalytics::CustomEvent(customEventName);
    if (DebugResult) eng::Log::Info(fmt::format("{0} - {1}", customEventName, eng::ToString(result)));
}

}  // namespace bm
