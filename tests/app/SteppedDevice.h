#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Device.h"
#include "app/ScriptedPlayer.h"
#include "tests/app/GameRunSupport.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "services/localization/Localization.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/testmain/TestKit.h"

namespace bm::app::test {

// The game started as the device starts it (save and data folders, texts, the simulated device
// clock, the first scene loading), but stepped by the test, which may take over from the built-in
// player. Going out of scope pauses and quits the game as the device does.
class SteppedDevice {
public:
    SteppedDevice(const std::filesystem::path& saveDir, const std::filesystem::path& dataDir) {
        eng::Application::SetPersistentDataPath(saveDir);
        eng::Resources::SetDataRoot(dataDir);
        eng::Application::ClearQuit();
        Localization::RegisterAsTextSource();
        eng::DeviceClock::Simulate(eng::DeviceClock::UtcNow(), eng::DeviceClock::UtcOffset());
        engine.emplace(eng::Engine::Options{.stepped = true, .stepSeconds = 1.0 / 30.0});
        RegisterGameScenes();
        eng::SceneManager::LoadSceneAsync(0, eng::LoadSceneMode::Single);
    }
    ~SteppedDevice() {
        if (!engine->HasQuit()) {
            engine->Pause(true);
            engine->Quit();
        }
        engine.reset();
        eng::PlayerPrefs::Close();
        eng::DeviceClock::UseSystem();
    }
    SteppedDevice(const SteppedDevice&) = delete;
    SteppedDevice& operator=(const SteppedDevice&) = delete;

    eng::Engine& Engine() { return *engine; }

    // The built-in player stops, so that what the test does next is all that happens.
    static void StopBuiltInPlayer() {
        for (ScriptedPlayer* player : eng::GameObject::FindObjectsOfType<ScriptedPlayer>()) player->SetEnabled(false);
    }

private:
    std::optional<eng::Engine> engine;
};

// A new player's game on a save folder of the test's own, with the log captured: the built-in
// player walks the onboarding and the dress-up scene, and the test takes over once it is back in
// the main room.
class NewPlayerInTheMainRoom : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::ResetForTests();
        TutorialManager::ResetForTests();
        log = eng::LogCapture::Start();
        device.emplace(root.path() / "save", BM_TEST_DATA_DIR);
        reached = device->Engine().StepUntil([this] { return log->Count("Script is back in the main room") > 0; }, 30 * 90);
        SteppedDevice::StopBuiltInPlayer();
    }
    void TearDown() override {
        device.reset();
        log->Stop();
        SaveManager::ResetForTests();
        TutorialManager::ResetForTests();
        eng::Resources::UnloadAll();
    }
    eng::Engine& Engine() { return device->Engine(); }
    // Opens the scene from the idle main room by pressing `opens` in turn (the navigation's button
    // for the scene when empty), and waits until the scene is idle and its panels have shown.
    bool OpenFromTheMainRoom(const std::string& scene, std::vector<std::string> opens) {
        if (!Engine().StepUntil([] { return IdleScene() == "MainRoom"; }, 90)) return false;
        if (opens.empty()) opens = {"NavigationMenuButton", "NavigationButton_" + scene};
        for (const std::string& button : opens) {
            if (!Engine().StepUntil([&] { return Press(button); }, 90)) {
                ADD_FAILURE() << "no finger presses " << button;
                return false;
            }
        }
        if (!Engine().StepUntil([&] { return IdleScene() == scene; }, 30 * 20)) return false;
        Engine().StepFor(1.0);
        return true;
    }
    // Pauses and quits the game as the device does at the end of its run.
    void QuitTheGame() { device.reset(); }

    eng::test::SaveFolderScope root{"bm-device-player"};
    std::shared_ptr<eng::LogCapture> log;
    std::optional<SteppedDevice> device;
    bool reached = false;   // the built-in player came back to the main room
};

}  // namespace bm::app::test
