/*
 * Passes analytics events on to FirebaseManager through static calls that rely on one living
 * adapter component. On Awake the adapter registers a small sender object, so events raised
 * through AnalyticsEvents reach the same static SendEvent methods. These drop a minor's event, and
 * SendFirebase then checks the adapter and its switch before converting the data.
 */
#include "online/privacy/MWAnalyticsAdapter.h"

#include <memory>

#include "online/CCPA.h"
#include "online/backend/FirebaseManager.h"
#include "platform/core/Log.h"

namespace bm {

eng::Ref<MWAnalyticsAdapter> MWAnalyticsAdapter::instance;

namespace {

class AdapterSender : public AnalyticsEvents::Sender {
public:
    void SendEvent(std::string_view eventName) override { MWAnalyticsAdapter::SendEvent(eventName); }
    void SendEvent(std::string_view eventName, const AnalyticsData& data) override {
        MWAnalyticsAdapter::SendEvent(eventName, data);
    }
};

}  // namespace

void MWAnalyticsAdapter::Awake() {
    // A second adapter removes its own object and registers nothing, so the first stays in charge.
    if (instance && instance.Get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    instance = this;
    eng::DontDestroyOnLoad(gameObject());
    AnalyticsEvents::Register(std::make_shared<AdapterSender>());
}

void MWAnalyticsAdapter::OnDestroy() {
    // A duplicate being destroyed must stop here, or it would unregister the first adapter's
    // sender.
    if (instance.Get() != this) return;
    instance = nullptr;
    AnalyticsEvents::Register(nullptr);
}

void MWAnalyticsAdapter::SendEvent(std::string_view eventName) {
    // Tested before the adapter is looked at, so a minor's event vanishes without the warning
    // below.
    if (CCPA::isMinor()) return;
    SendFirebase(eventName, nullptr);
}

void MWAnalyticsAdapter::SendEvent(std::string_view eventName, const AnalyticsData& data) {
    if (CCPA::isMinor()) return;
    SendFirebase(eventName, &data);
}

void MWAnalyticsAdapter::SendEventTo(std::string_view eventName, const std::vector<AnalyticProviders>& providers) {
    for (AnalyticProviders provider : providers)
        if (provider == AnalyticProviders::Firebase) SendFirebase(eventName, nullptr);
}

void MWAnalyticsAdapter::SendEventTo(std::string_view eventName, const AnalyticsData& data,
                                     const std::vector<AnalyticProviders>& providers) {
    for (AnalyticProviders provider : providers)
        if (provider == AnalyticProviders::Firebase) SendFirebase(eventName, &data);
}

bool MWAnalyticsAdapter::IsEnabled() { return !CCPA::isMinor(); }

// Counts bytes: 39 pass, 40 do not. The send methods here do not call it, so checking is up to the
// caller.
bool MWAnalyticsAdapter::IsEventNameValid(std::string_view eventName) { return eventName.size() < 40; }

void MWAnalyticsAdapter::SendFirebase(std::string_view eventName, const AnalyticsData* data) {
    // The switch read below belongs to the component, so without one the event is logged and
    // dropped.
    if (!instance) {
        eng::Log::Warning("Analytics event " + std::string(eventName) + " dropped: no analytics adapter in the scene");
        return;
    }
    if (!instance->usesFirebaseAnalytics) return;
    FirebaseManager::Parameters parameters;
    if (data != nullptr) {
        // Values are sent as text, and entries with an empty key are left out.
        for (const auto& [key, value] : *data)
            if (!key.empty()) parameters.push_back({key, value.Text()});
    }
    FirebaseManager::SendEvents(eventName, parameters);
}

}  // namespace bm
