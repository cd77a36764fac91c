/*
 * Builds the tree of service objects that lives under one root and hands each main service to the
 * Quarn component, through which other code reaches them. The order matters: the canvas comes
 * first because the popup stack, the particles, the cheat menu and the rating popup all use it,
 * and the popup stack has to exist before the rating popup asks it for a path. Services that need
 * their fields when they wake are made on an inactive object, filled in, and only then activated.
 */
#include "app/RootObject.h"

#include "app/OnboardingWiring.h"

#include "activities/share/FlashEffect.h"
#include "activities/share/ScreenTaker.h"
#include "activities/share/ShareManager.h"
#include "activities/share/VupoTakeScreenshotAndShare.h"
#include "devtools/CheatsManager.h"
#include "devtools/RirezururizediCheats.h"
#include "devtools/game/GameCheats.h"
#include "framework/clock/NTimeManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Quarn.h"
#include "services/TransitionController.h"
#include "services/audio/AudioManager.h"
#include "services/audio/ToolAudioManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/particles/ParticleController.h"
#include "services/popups/PopupNavigationController.h"
#include "services/rateme/RateMeManager.h"
#include "shell/settings/SettingsPopup.h"

namespace bm::app {
namespace {

// Given to CheatsManager as its button factory, which supplies the parent and the click handler.
eng::GameObject* MakeCheatsButton(eng::GameObject& parent, std::function<void()> onClick) {
    eng::GameObject* button = eng::GameObject::Create("CheatsButton", &parent);
    // A small button in the top-left corner, below the code panel: never over the room or a store.
    auto* place = button->AddComponent<eng::RectTransform>();
    // Anchors and pivot all sit at the parent's top-left corner, with y pointing up. The offset of
    // 10 and -300 with a size of 80 by 80 therefore covers 10 to 90 from the left edge and 300 to
    // 380 below the top.
    place->anchorMin = place->anchorMax = place->pivot = {0.f, 1.f};
    place->anchoredPosition = {10.f, -300.f};
    place->sizeDelta = {80.f, 80.f};
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>()->onClick.Add(std::move(onClick));
    return button;
}

// The rate-the-game popup waits in the canvas, inactive, so the manager finds it (and its canvas
// group) when it wakes; the prompt itself is a fresh copy from the popup stack.
void PlaceRatePopup(eng::GameObject& canvas, const std::string& path, const std::string& name) {
    const std::shared_ptr<eng::Template> asset = eng::Resources::Load<eng::Template>(path + name);
    if (!asset) return;   // the loader has logged it; the manager then reports the missing popup
    // The change is made on a copy, since the loaded asset is shared: switching that one off would
    // make later copies from it start inactive too.
    eng::Template inactive = *asset;
    inactive.root.active = false;
    // The instance gets the plain popup name, without the path, so that it can be found by that
    // name.
    eng::Instantiate(inactive, &canvas, false)->name = name;
}

// The share service with its full-screen shot, the screen reader and the camera flash, over all.
void BuildShareService(eng::GameObject& root, Quarn& quarn) {
    eng::GameObject* share = eng::GameObject::Create("ShareManager", &root);
    auto* manager = share->AddComponent<ShareManager>();
    share->AddComponent<ScreenTaker>();
    manager->mainScreenshot = eng::GameObject::Create("MainScreenshot", share)->AddComponent<VupoTakeScreenshotAndShare>();
    quarn.shareManager = manager;
    eng::GameObject* flashCanvas = eng::GameObject::Create("FlashCanvas", &root);
    // The main canvas sets no sorting order of its own, so the high value here is what draws the
    // flash above it.
    flashCanvas->AddComponent<eng::Canvas>()->sortingOrder = 100;
    flashCanvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    eng::GameObject* flash = eng::GameObject::Create("Flash", flashCanvas);
    auto* rect = flash->AddComponent<eng::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the flash over its whole parent,
    // here 1080 by 1920.
    rect->anchorMin = {0.f, 0.f};
    rect->anchorMax = {1.f, 1.f};
    rect->sizeDelta = {0.f, 0.f};
    auto* image = flash->AddComponent<eng::Image>();
    // The image covers the whole screen, so as a raycast target it would swallow the taps meant
    // for the interface below.
    image->raycastTarget = false;
    image->SetEnabled(false);   // at rest
    flash->AddComponent<FlashEffect>()->spriteIMG = image;
}

}  // namespace

// Meant to run once per start of the first scene, before anything that looks up Quarn::Instance to
// attach itself, as BuildBackend does.
void BuildRootObject() {
    eng::GameObject* root = eng::GameObject::Create("Quarn");
    auto* quarn = root->AddComponent<Quarn>();

    eng::GameObject* canvas = eng::GameObject::Create("Canvas", root);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();

    quarn->popUpManager = eng::GameObject::Create("PopupNavigationController", canvas)->AddComponent<PopupNavigationController>();
    // The interface's input object, which the screen transitions switch off while they run.
    eng::GameObject::Create("EventSystem", root)->AddComponent<eng::EventSystem>();
    quarn->transitions = eng::GameObject::Create("TransitionController", root)->AddComponent<TransitionController>();

    eng::GameObject* particlesObject = eng::GameObject::Create("ParticleController", root);
    // Held inactive until the canvas rectangle and the icon template are set, so the controller
    // does not wake without them.
    particlesObject->SetActive(false);
    auto* particles = particlesObject->AddComponent<ParticleController>();
    // Relies on the RectTransform added to the canvas above; without it this would be null.
    particles->CanvasRect = canvas->GetComponent<eng::RectTransform>();
    particles->iconTemplate = eng::Resources::Load<eng::Template>(ParticleController::IconTemplatePath);
    particlesObject->SetActive(true);
    quarn->particleController = particles;

    eng::GameObject* audio = eng::GameObject::Create("AudioManager", root);
    auto* manager = audio->AddComponent<AudioManager>();
    manager->_mixer = eng::Resources::Load<eng::AudioMixer>("AudioManager/MasterMixer");
    auto* facade = audio->AddComponent<ToolAudioManager>();
    facade->_aManager = manager;
    // Quarn gets the ToolAudioManager, not the AudioManager, so callers' requests go through the
    // facade, which reaches the real manager by _aManager.
    quarn->audioManager = facade;
    root->AddComponent<eng::AudioListener>();

    quarn->notificationManager = eng::GameObject::Create("NotificationManager", root)->AddComponent<NotificationManager>();

    BuildShareService(*root, *quarn);

    quarn->timeManager = eng::GameObject::Create("NTimeManager", root)->AddComponent<NTimeManager>();

    // The game's cheats are registered before the service that offers them is created.
    RegisterGameCheats();
    auto* cheats = eng::GameObject::Create("CheatsManager", root)->AddComponent<CheatsManager>();
    cheats->MenuToShow = canvas;
    cheats->buttonTemplate = MakeCheatsButton;
    quarn->cheatsManager = cheats;
    BuildAds(*root);

    // Woken only once its popup is in place.
    eng::GameObject* rateMeObject = eng::GameObject::Create("RateMeManager", root);
    rateMeObject->SetActive(false);
    auto* rateMe = rateMeObject->AddComponent<RateMeManager>();
    // The popup's name is read from the component, so the component has to be added first, while
    // its object is still inactive.
    PlaceRatePopup(*canvas, quarn->popUpManager->PopupPath, rateMe->rateMePopupName);
    quarn->rateMeManager = rateMe;
    rateMeObject->SetActive(true);
    SettingsPopup::SetSaleOfDataPrompt(&RirezururizediCheats::OpenCCPAPopup);
}

}  // namespace bm::app
