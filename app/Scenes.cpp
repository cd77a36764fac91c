#include "app/Device.h"
#include "app/RootObject.h"
#include "app/SplashScene.h"

#include "framework/inventory/InventoryItemStoredDataInitializator.h"
#include "framework/save/SaveManagerInitializator.h"
#include "online/backend/FirebaseManager.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "shell/items/TuftlingInventoryItemData.h"

namespace bm::app {
namespace {

// Stands at build index 0 until the splash start-up takes its place: it only says the game is up.
class BootAnnouncer : public eng::Component {
protected:
    void Awake() override { eng::Log::Info("The first scene has started"); }
    // Once the first scene has loaded, every inventory item reads its saved record.
    void Start() override { bm::InventoryItemStoredDataInitializator::Initialize(); }
};

}  // namespace

void RegisterGameScenes() {
    bm::RegisterShellRecordTypes();
    eng::SceneManager::RegisterScene("ProjectSplashScreen", 0, [](eng::Scene&) {
        eng::GameObject::Create("SaveManagerInitializator")->AddComponent<bm::SaveManagerInitializator>();
        eng::GameObject::Create("Boot")->AddComponent<BootAnnouncer>();
        BuildRootObject();
        eng::GameObject::Create("MWAnalyticsAdapter")->AddComponent<bm::MWAnalyticsAdapter>();
        auto* backend = eng::GameObject::Create("FirebaseManager");
        eng::DontDestroyOnLoad(backend);
        backend->AddComponent<bm::FirebaseManager>();
        BuildSplash();
        BuildStartupAnswers();
    });
    RegisterLoadingScene();
}

}  // namespace bm::app
