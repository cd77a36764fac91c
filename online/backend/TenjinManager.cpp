/*
 * Brings up the attribution services and keeps the main one connected. Start reads the key and
 * registers the client that game events go through. FirstConnect then runs its timed steps and
 * finally sets started, which OnApplicationPause requires before it reconnects. Start has to run
 * before FirstConnect, which would otherwise use an empty key.
 */
#include "online/backend/TenjinManager.h"

#include <memory>

#include "framework/utils/AnalyticsEvents.h"
#include "online/CCPA.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Resources.h"
#include "platform/services/Attribution.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::TenjinManager", [] { bm::TenjinManager::ResetForTests(); });

}  // namespace

namespace bm {

std::string TenjinManager::tenjinSDKKey;
bool TenjinManager::started = false;

namespace {

constexpr const char* kGooglePlay = "googleplay";

// The game's attribution events go to the main service's client for the key read at start.
class AttributionClient : public AttributionEvents::Client {
public:
    // The client is looked up for each event, so a key loaded later is used without registering
    // again.
    void SendEvent(std::string_view eventName) override {
        eng::Attribution::GetInstance(TenjinManager::tenjinSDKKey).SendEvent(eventName);
    }
};

void OptByAge(eng::Attribution::Client& client) {
    if (CCPA::isMinor()) client.OptOut();
    else client.OptIn();
}

}  // namespace

// A missing record or a key that is not a string leaves tenjinSDKKey as it was, and the event
// client is registered all the same.
void TenjinManager::Start() {
    const std::shared_ptr<const eng::Json> setup = eng::Resources::LoadJson(SetupDataPath);
    if (!setup) {
        eng::Log::Warning(
            "TenjinKeysData not found in Resources/BasicPackage. Please create one using the Marrowick/BasicPackage/Create "
            "Basic Setup Data menu");
    } else if (const auto key = setup->find("androidTenjinSDKKey"); key != setup->end() && key->is_string()) {
        tenjinSDKKey = key->get<std::string>();
    }
    eng::DontDestroyOnLoad(gameObject());
    AttributionEvents::Register(std::make_shared<AttributionClient>());
}

void TenjinManager::OnDestroy() { AttributionEvents::Register(nullptr); }

// The age choice and store type are set before Connect, as in OnApplicationPause. The timed waits
// add up to 0.1 + 1 + 0.3 = 1.4 seconds, plus two frames. An empty key is only logged; the steps
// still run.
eng::Routine TenjinManager::FirstConnect(bool /*firstTime*/, eng::GameObject* /*aTTPrePrompt*/) {
    co_await eng::WaitForSeconds{0.1f};
    if (tenjinSDKKey.empty()) eng::Log::Info("Tenjin Key is null");
    eng::Attribution::Client client = eng::Attribution::GetInstance(tenjinSDKKey);
    OptByAge(client);
    client.SetAppStoreType(kGooglePlay);
    client.Connect();
    co_await eng::WaitForSeconds{1.f};
    client.SubscribeMediationImpressions();
    co_await eng::WaitForSeconds{0.3f};
    // Decided before InitializeSecond, so a minor's tracking is already stopped when the second
    // service starts.
    if (CCPA::isMinor()) eng::Attribution::StopAllTracking();
    else eng::Attribution::ResumeAllTracking();
    eng::Attribution::InitializeSecond();
    co_await eng::NextFrame{};
    client.OptInOutUsingCMP();
    started = true;
    co_await eng::NextFrame{};
}

void TenjinManager::OnApplicationPause(bool paused) {
    // A return to the foreground before FirstConnect has set started is ignored, so it cannot
    // connect in the middle of that sequence.
    if (paused || !started) return;
    eng::Attribution::Client client = eng::Attribution::GetInstance(tenjinSDKKey);
    client.SetAppStoreType(kGooglePlay);
    OptByAge(client);
    client.Connect();
}

void TenjinManager::ResetForTests() {
    tenjinSDKKey.clear();
    started = false;
}

}  // namespace bm
