#include <gtest/gtest.h>

#include <string>

#include "framework/save/SaveManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "services/Quarn.h"
#include "services/audio/ToolAudioManager.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/settings/SettingsPopup.h"
#include "tests/app/SteppedDevice.h"

namespace bm::app {
namespace {

// The game as the device runs it on a new save: back in the main room, the test takes over from
// the built-in player, opens the settings from the HUD's button and turns the music down.
using DeviceSettings = test::NewPlayerInTheMainRoom;

// The game as the device runs it on a new save: back in the main room, the test takes over from
// the built-in player, opens the settings from the HUD's button and turns the music down.
TEST_F(DeviceSettings, TheHudButtonOpensTheShippedSettingsAndItsMusicSliderTurnsTheMusicDownForGood) {
    ASSERT_TRUE(reached);
    eng::Engine& engine = Engine();
    eng::GameObject* button = eng::GameObject::Find("SettingsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetComponent<eng::Button>()->Press());
    SettingsPopup* settings = nullptr;
    ASSERT_TRUE(engine.StepUntil(
        [&] {
            settings = dynamic_cast<SettingsPopup*>(Quarn::PopUp()->Top());
            return settings != nullptr && !settings->animating;
        },
        60));
    ProjectAudioManager* cues = ProjectAudioManager::Registered();
    ASSERT_NE(cues, nullptr);
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), cues->GetMusicValue());

    settings->musicSlider->SetValue(0.5f);   // where the player lets the handle go
    EXPECT_FLOAT_EQ(cues->GetMusicValue(), 0.5f);
    EXPECT_NEAR(Quarn::AudioManager()->GetVolumeForTrack(ACollectionGroup::MUSIC), -40.f, 1e-3f);
    settings->_closeButton->Press();
    ASSERT_TRUE(engine.StepUntil([&] { return Quarn::PopUp()->Top() == nullptr; }, 60));
    QuitTheGame();
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);

    // The choice is in the stored save for the next launch.
    SaveManager::ResetForTests();
    eng::Application::SetPersistentDataPath(root.path() / "save");
    EXPECT_FLOAT_EQ(SaveManager::GetPersistentVariable<float>(std::string_view("UserPreferences:Music"), -1.f), 0.5f);
}

}  // namespace
}  // namespace bm::app
