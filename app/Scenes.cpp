#include "app/Device.h"
#include "app/GameScenes.h"
#include "app/RootObject.h"
#include "app/SplashScene.h"
#include "app/ScriptedPlayer.h"

#include "framework/inventory/InventoryItemStoredDataInitializator.h"
#include "framework/save/SaveManagerInitializator.h"
#include "economy/trading/TradingAnalytics.h"
#include "online/backend/FirebaseManager.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "shell/items/TuftlingInventoryItemData.h"

namespace bm::app {
namespace {

// Says the game is up; the splash beside it brings in the loading scene.
class BootAnnouncer : public eng::Component {
protected:
    void Awake() override { eng::Log::Info("The first scene has started"); }
    // Once the first scene has loaded, every inventory item reads its saved record.
    void Start() override { bm::InventoryItemStoredDataInitializator::Initialize(); }
};

}  // namespace

void RegisterGameScenes() {
    bm::RegisterShellRecordTypes();
    // Purchases reach the backend's analytics front, which sits above the economy.
    bm::BackendAnalytics::Register(&bm::FirebaseManager::SendEvents);
    eng::SceneManager::RegisterScene("ProjectSplashScreen", 0, [](eng::Scene&) {
        eng::GameObject::Create("SaveManagerInitializator")->AddComponent<bm::SaveManagerInitializator>();
        eng::GameObject::Create("Boot")->AddComponent<BootAnnouncer>();
        eng::GameObject::Create("ScriptedPlayer")->AddComponent<ScriptedPlayer>();
        BuildRootObject();
        eng::GameObject::Create("MWAnalyticsAdapter")->AddComponent<bm::MWAnalyticsAdapter>();
        auto* backend = eng::GameObject::Create("FirebaseManager");
        eng::DontDestroyOnLoad(backend);
        backend->AddComponent<bm::FirebaseManager>();
        BuildSplash();
        BuildStartupAnswers();
    });
    RegisterMainRoad();
}

}  // namespace bm::app
