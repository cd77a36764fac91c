/*
 * Holds one replaceable sender and forwards events to it; without one the event is dropped with a
 * warning, and for a minor it is dropped silently.
 */
#include "economy/trading/TradingAnalytics.h"

#include <string>

#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"

namespace bm {
namespace {

BackendAnalytics::Sender& Current() {
    static BackendAnalytics::Sender sender;
    return sender;
}

}  // namespace

void BackendAnalytics::Register(Sender sender) { Current() = std::move(sender); }

void BackendAnalytics::SendEvents(std::string_view eventName, const std::vector<eng::AnalyticsParameter>& parameters) {
    if (PrivacyFlags::IsMinor()) return;
    // Calling an empty std::function throws std::bad_function_call, so it is tested first.
    if (!Current()) {
        eng::Log::Warning("Analytics event " + std::string(eventName) + " dropped: no backend front is registered");
        return;
    }
    Current()(eventName, parameters);
}

}  // namespace bm
