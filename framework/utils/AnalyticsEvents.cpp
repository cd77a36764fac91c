/*
 * Passes named events to whichever sender or client is registered at that moment, or logs a
 * warning and drops them. Analytics and attribution each have their own locked slot, so
 * registering one leaves the other alone.
 */
#include "framework/utils/AnalyticsEvents.h"

#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::AnalyticsEvents", [] {
        // Empties both slots, so a sender registered by one test does not receive the events of
        // the next.
        bm::AnalyticsEvents::Register(nullptr);
        bm::AttributionEvents::Register(nullptr);
    });

}  // namespace

namespace bm {

namespace {

template <class T>
struct Slot {
    std::mutex lock;
    std::shared_ptr<T> current;

    void Set(std::shared_ptr<T> value) {
        std::lock_guard<std::mutex> guard(lock);
        current = std::move(value);
    }
    // Returns a copy of the shared pointer, so the event is sent after the lock is released and
    // the receiver stays alive during the call even if another one is registered meanwhile.
    std::shared_ptr<T> Get() {
        std::lock_guard<std::mutex> guard(lock);
        return current;
    }
};

// A local static, built on first use, so it is ready even for calls made during static
// initialisation.
Slot<AnalyticsEvents::Sender>& Senders() {
    static Slot<AnalyticsEvents::Sender> slot;
    return slot;
}

Slot<AttributionEvents::Client>& Clients() {
    static Slot<AttributionEvents::Client> slot;
    return slot;
}

void Unsent(std::string_view what, std::string_view eventName) {
    eng::Log::Warning(std::string(what) + " event " + std::string(eventName) + " dropped: no sender is registered");
}

}  // namespace

void AnalyticsEvents::Register(std::shared_ptr<Sender> sender) { Senders().Set(std::move(sender)); }

void AnalyticsEvents::SendEvent(std::string_view eventName) {
    if (auto sender = Senders().Get()) sender->SendEvent(eventName);
    else Unsent("Analytics", eventName);
}

void AnalyticsEvents::SendEvent(std::string_view eventName, const AnalyticsData& data) {
    if (auto sender = Senders().Get()) sender->SendEvent(eventName, data);
    else Unsent("Analytics", eventName);
}

void AttributionEvents::Register(std::shared_ptr<Client> client) { Clients().Set(std::move(client)); }

void AttributionEvents::SendEvent(std::string_view eventName) {
    if (auto client = Clients().Get()) client->SendEvent(eventName);
    else Unsent("Attribution", eventName);
}

}  // namespace bm
