/*
 * Registers a start-up hook that limits engine tracking when CCPA::isMinor() holds; otherwise the
 * setting is left as it is, not switched back.
 */
#include "online/privacy/DisableAnalyticsOnStartup.h"

#include "online/CCPA.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/RuntimeInitialize.h"

namespace bm {

void DisableAnalyticsOnStartup::OnRuntimeMethodLoad() {
    if (CCPA::isMinor()) eng::EngineAnalytics::SetLimitUserTracking(true);
}

void DisableAnalyticsOnStartup::Register() {
    eng::RuntimeInitialize::AfterFirstSceneLoad("DisableAnalyticsOnStartup", &OnRuntimeMethodLoad);
}

}  // namespace bm
