#pragma once
#include <string_view>
#include <vector>

#include "framework/utils/AnalyticsEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

enum class AnalyticProviders { Vantor = 0, Firebase = 1, IronSource = 2 };

// The static front through which the game's features send analytics events: it drops every event
// of a minor and hands the rest to the cloud backend. One per run; it registers itself as the
// game's analytics sender when created and survives scene loads.
class MWAnalyticsAdapter : public eng::Component {
public:
    bool usesFirebaseAnalytics = true;   // set on the scene object

    static void SendEvent(std::string_view eventName);
    static void SendEvent(std::string_view eventName, const AnalyticsData& data);
    // Only the cloud backend is a live destination: once per Firebase entry, no minor test here
    // (the backend drops a minor's event itself).
    static void SendEventTo(std::string_view eventName, const std::vector<AnalyticProviders>& providers);
    static void SendEventTo(std::string_view eventName, const AnalyticsData& data,
                            const std::vector<AnalyticProviders>& providers);
    static bool IsEnabled();
    static bool IsEventNameValid(std::string_view eventName);

    static MWAnalyticsAdapter* Instance() { return instance.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void SendFirebase(std::string_view eventName, const AnalyticsData* data);
    static eng::Ref<MWAnalyticsAdapter> instance;
};

}  // namespace bm
