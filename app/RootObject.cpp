#include "app/RootObject.h"

#include "devtools/CheatsManager.h"
#include "devtools/RirezururizediCheats.h"
#include "framework/clock/NTimeManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Quarn.h"
#include "services/audio/AudioManager.h"
#include "services/audio/ToolAudioManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/popups/PopupNavigationController.h"
#include "services/settings/SettingsPopup.h"

namespace bm::app {
namespace {

eng::GameObject* MakeCheatsButton(eng::GameObject& parent, std::function<void()> onClick) {
    eng::GameObject* button = eng::GameObject::Create("CheatsButton", &parent);
    button->AddComponent<eng::RectTransform>();
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>()->onClick.Add(std::move(onClick));
    return button;
}

}  // namespace

void BuildRootObject() {
    eng::GameObject* root = eng::GameObject::Create("Quarn");
    auto* quarn = root->AddComponent<Quarn>();

    eng::GameObject* canvas = eng::GameObject::Create("Canvas", root);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();

    quarn->popUpManager = eng::GameObject::Create("PopupNavigationController", canvas)->AddComponent<PopupNavigationController>();

    eng::GameObject* audio = eng::GameObject::Create("AudioManager", root);
    auto* manager = audio->AddComponent<AudioManager>();
    manager->_mixer = eng::Resources::Load<eng::AudioMixer>("AudioManager/MasterMixer");
    auto* facade = audio->AddComponent<ToolAudioManager>();
    facade->_aManager = manager;
    quarn->audioManager = facade;
    root->AddComponent<eng::AudioListener>();

    quarn->notificationManager = eng::GameObject::Create("NotificationManager", root)->AddComponent<NotificationManager>();

    quarn->timeManager = eng::GameObject::Create("NTimeManager", root)->AddComponent<NTimeManager>();

    auto* cheats = eng::GameObject::Create("CheatsManager", root)->AddComponent<CheatsManager>();
    cheats->MenuToShow = canvas;
    cheats->buttonTemplate = MakeCheatsButton;
    quarn->cheatsManager = cheats;
    SettingsPopup::SetSaleOfDataPrompt(&RirezururizediCheats::OpenCCPAPopup);
}

}  // namespace bm::app
