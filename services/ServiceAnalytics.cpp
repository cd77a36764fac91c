/*
 * Passes event names to one replaceable sender, shared by the whole process.
 */
#include "services/ServiceAnalytics.h"

#include "platform/core/Log.h"

namespace bm {
namespace {

ServiceAnalytics::Sender& TheSender() {
    static ServiceAnalytics::Sender sender;
    return sender;
}

}  // namespace

void ServiceAnalytics::SetSender(Sender sender) { TheSender() = std::move(sender); }

void ServiceAnalytics::Send(const std::string& eventName) {
    // Calls a copy, so a sender may replace or unregister itself while it runs.
    const Sender sender = TheSender();
    if (sender) sender(eventName);
    else eng::Log::Info("Analytics event without a sender: " + eventName);
}

}  // namespace bm
