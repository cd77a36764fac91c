/*
 * Registers the game's scenes and the hooks that link lower layers to the online services, then
 * leaves the work to the first scene's builder, which runs when that scene loads. The builder sets
 * up the save, the player, the root services and the backend in an order that later steps rely on.
 * The backend and the shared web requests are marked to outlive the scene that made them.
 */
#include "app/Device.h"
#include "app/GameScenes.h"
#include "app/MacroRun.h"
#include "app/RootObject.h"
#include "app/SplashScene.h"
#include "app/ScriptedPlayer.h"
#include "app/QaTester.h"

#include "framework/inventory/InventoryItemStoredDataInitializator.h"
#include "framework/save/SaveManagerInitializator.h"
#include "devtools/CheatGate.h"
#include "economy/trading/TradingAnalytics.h"
#include "online/backend/FirebaseManager.h"
#include "online/http/HttpRequestCore.h"
#include "online/privacy/DisableAnalyticsOnStartup.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "online/privacy/SKANValueUpdater.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "services/Quarn.h"
#include "services/ads/AdsManager.h"
#include "shell/items/TuftlingInventoryItemData.h"

namespace bm::app {
namespace {

// The cloud backend manager's designer values.
struct FirebaseManagerDesign {
    // A new setting has to be added in three places: here, in the record list below, and in the
    // copying inside BuildBackend.
    bool usesRemoteConfig = false;
    bool usesMessaging = false;
    bool usesAnalytics = true;
    bool usesDatabase = false;
    std::string topic = "TestTopic";
    std::vector<std::string> nodePreferenceKeys;
};
ENG_RECORD(FirebaseManagerDesign, usesRemoteConfig, usesMessaging, usesAnalytics, usesDatabase, topic, nodePreferenceKeys);

void BuildBackend() {
    auto* backend = eng::GameObject::Create("FirebaseManager");
    eng::DontDestroyOnLoad(backend);
    // Inactive while the settings are copied in, so the manager wakes with its final values and
    // not with its defaults.
    backend->SetActive(false);
    auto* manager = backend->AddComponent<bm::FirebaseManager>();
    // Both missing data and JSON that is not an object land in the error branch. The manager then
    // keeps its own defaults, not those of the design struct, and is still activated.
    if (const auto json = eng::Resources::LoadJson("scenes/FirebaseManager"); json && json->is_object()) {
        FirebaseManagerDesign design;
        eng::RecordJson::Read(*json, design);
        manager->usesRemoteConfig = design.usesRemoteConfig;
        manager->usesMessaging = design.usesMessaging;
        manager->usesAnalytics = design.usesAnalytics;
        manager->usesDatabase = design.usesDatabase;
        manager->topic = design.topic;
        manager->nodePreferenceKeys = design.nodePreferenceKeys;
    } else {
        eng::Log::Error("The cloud backend manager's designer values could not be read at scenes/FirebaseManager");
    }
    backend->SetActive(true);
    // Quarn has to exist by now, which is why the scene builder calls BuildRootObject first;
    // otherwise the link is skipped without a message.
    if (bm::Quarn* quarn = bm::Quarn::Instance()) quarn->firebaseManager = manager;

    // The shared web requests of the online features.
    auto* http = eng::GameObject::Create("HttpRequestCore");
    eng::DontDestroyOnLoad(http);
    http->AddComponent<bm::HttpRequestCore>();
}

// Says the game is up; the splash beside it brings in the loading scene.
class BootAnnouncer : public eng::Component {
protected:
    void Awake() override { eng::Log::Info("The first scene has started"); }
    // Once the first scene has loaded, every inventory item reads its saved record.
    void Start() override { bm::InventoryItemStoredDataInitializator::Initialize(); }
};

}  // namespace

// Has to run before the first scene is loaded; the hooks are set here so that they are in place
// when its objects wake.
void RegisterGameScenes() {
    bm::RegisterShellRecordTypes();
    // Purchases reach the backend's analytics front, which sits above the economy.
    bm::BackendAnalytics::Register(&bm::FirebaseManager::SendEvents);
    bm::DisableAnalyticsOnStartup::Register();
    // The mediation's impressions are counted by the online services, above it.
    bm::AdsManager::SetImpressionCounter(&bm::SKANValueUpdater::AdWatched);
    eng::SceneManager::RegisterScene("ProjectSplashScreen", 0, [](eng::Scene&) {
        eng::GameObject::Create("SaveManagerInitializator")->AddComponent<bm::SaveManagerInitializator>();
        eng::GameObject::Create("Boot")->AddComponent<BootAnnouncer>();
        MacroRun::BuildPlayer();
        // On other devices no tester is made, so HoldsTheRoad stays false and the built-in player
        // is not kept waiting.
        if (bm::CheatGate::IsQADevice()) eng::GameObject::Create("QaTester")->AddComponent<QaTester>();
        BuildRootObject();
        eng::GameObject::Create("MWAnalyticsAdapter")->AddComponent<bm::MWAnalyticsAdapter>();
        BuildBackend();
        BuildSplash();
        BuildStartupAnswers();
    });
    RegisterMainRoad();
}

}  // namespace bm::app
