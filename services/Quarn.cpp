/*
 * Gives static access to the services held by one root object. Every accessor goes through
 * Instance, which caches the object it finds, and returns null when there is no root or the
 * reference is not set. Start logs the version and then initialises the core services, while quit,
 * pause and focus loss all lead to WriteBackIfDirty.
 */
#include "services/Quarn.h"

#include <optional>
#include <string>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "services/audio/ToolAudioManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/rateme/RateMeManager.h"
#include "services/popups/PopupNavigationController.h"
#include "services/TransitionController.h"
#include "services/particles/ParticleController.h"

namespace bm {

eng::Ref<Quarn> Quarn::_instance;

Quarn* Quarn::Instance() {
    if (!_instance) _instance = eng::FindObjectOfType<Quarn>();
    return _instance.Get();
}

PopupNavigationController* Quarn::PopUp() {
    Quarn* q = Instance();
    if (q == nullptr) return nullptr;
    // The controller found is stored on the root object, so later calls and InitManagers use it
    // without another search.
    if (!q->popUpManager) q->popUpManager = eng::FindObjectOfType<PopupNavigationController>();
    return q->popUpManager.Get();
}

ToolAudioManager* Quarn::AudioManager() {
    Quarn* q = Instance();
    return q != nullptr ? q->audioManager.Get() : nullptr;
}

NTimeManager* Quarn::TimeManager() {
    Quarn* q = Instance();
    return q != nullptr ? q->timeManager.Get() : nullptr;
}

NotificationManager* Quarn::Notifications() {
    Quarn* q = Instance();
    return q != nullptr ? q->notificationManager.Get() : nullptr;
}

RateMeManager* Quarn::RateMe() {
    Quarn* q = Instance();
    return q != nullptr ? q->rateMeManager.Get() : nullptr;
}

TransitionController* Quarn::Transitions() {
    Quarn* q = Instance();
    return q != nullptr ? q->transitions.Get() : nullptr;
}

// The method has the same name as the class, so inside Quarn the type needs bm:: in front; this
// return type stands outside the class scope and does not.
ParticleController* Quarn::ParticleController() {
    Quarn* q = Instance();
    return q != nullptr ? q->particleController.Get() : nullptr;
}

void Quarn::SetCameraDrag(eng::Component* drag) {
    // Without a root object the call is dropped, so the drag has to be set again once there is
    // one.
    if (Quarn* q = Instance()) q->cameraDrag = drag;
}

void Quarn::InitManagers() {
    // A missing popup controller is only reported; the services after it still start.
    if (!popUpManager) eng::Log::Warning(MissingPopupsWarning, gameObject()->name);
    else popUpManager->Init();
    if (audioManager) audioManager->Init();
    // Both are required on the root object; until their subsystems supply them they are left out.
    if (cheatsManager) cheatsManager->Init();
    if (adsManager) adsManager->Init();
}

void Quarn::Start() {
    const std::optional<std::string> version = eng::Resources::LoadText(GameVersionAsset);
    if (version) eng::Log::Info(*version, gameObject()->name);
    else eng::Log::Warning("QUARN: no game-version text in the resources", gameObject()->name);
    InitManagers();
}

void Quarn::WriteBackIfDirty() {
    // The order matters: the dirty flag is not asked for until the save manager is up.
    if (SaveManager::Initialized() && SaveController::IsDirty()) SaveManager::Serialize();
}

void Quarn::OnApplicationQuit() { WriteBackIfDirty(); }

void Quarn::OnApplicationFocus(bool focused) {
    if (!focused) WriteBackIfDirty();
}

// A phone may end an app in the background without a quit call, so the save cannot wait for
// OnApplicationQuit.
void Quarn::OnApplicationPause(bool paused) {
    if (paused) WriteBackIfDirty();
}

}  // namespace bm
