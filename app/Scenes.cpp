#include "app/Device.h"

#include "framework/save/SaveManagerInitializator.h"
#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace bm::app {
namespace {

// Stands at build index 0 until the splash start-up takes its place: it only says the game is up.
class BootAnnouncer : public eng::Component {
protected:
    void Awake() override { eng::Log::Info("The first scene has started"); }
};

}  // namespace

void RegisterGameScenes() {
    eng::SceneManager::RegisterScene("ProjectSplashScreen", 0, [](eng::Scene&) {
        eng::GameObject::Create("SaveManagerInitializator")->AddComponent<bm::SaveManagerInitializator>();
        eng::GameObject::Create("Boot")->AddComponent<BootAnnouncer>();
    });
}

}  // namespace bm::app
