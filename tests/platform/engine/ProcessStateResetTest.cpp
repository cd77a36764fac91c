/*
 * Checks that ProcessState::ResetAll puts process-wide engine state back to what a new process
 * would have. Each StateCase pairs a change with a check, and a single parameterised test drives
 * them all: change, confirm that the check fails, change again, reset, confirm that the check
 * passes. The state lives outside the fixture, so cases could affect one another without the reset
 * and the clean-up in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/ProcessState.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TextureResources.h"
#include "tests/testmain/TestKit.h"

namespace {

// One process-wide state of the engine: what a test changes, and how it reads in a new process.
struct StateCase {
    // Becomes the last part of the test's name, so it must be unique here and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(const std::filesystem::path& dir)> change;
    std::function<bool(const std::filesystem::path& dir)> fresh;   // may use `dir`, never the user's folders
};
// GoogleTest finds this by argument-dependent lookup and shows the name instead of the raw bytes
// of the struct.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// Read during static initialisation, before a test can move the folder, so the SaveFolder case has
// the untouched default to compare with.
const std::filesystem::path kDefaultSaveFolder = eng::Application::PersistentDataPath();

class EngineStateReset : public ::testing::TestWithParam<StateCase> {
protected:
    // Runs before the member `dir` is destroyed, so the prefs are closed while the test's folder
    // is still held.
    void TearDown() override {
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath({});
    }
    eng::test::TempDir dir{"bm-process-state"};
};

TEST_P(EngineStateReset, IsAsANewProcessHasItAfterTheReset) {
    GetParam().change(dir.path());
    // Without this, a change that did nothing would let the final check pass even if the reset did
    // nothing.
    ASSERT_FALSE(GetParam().fresh(dir.path())) << "the change took";
    // Repeated because a check can alter state itself: the ChosenDeviceIdentifier check, for one,
    // moves the save folder.
    GetParam().change(dir.path());
    eng::ProcessState::ResetAll();
    EXPECT_TRUE(GetParam().fresh(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    States, EngineStateReset,
    ::testing::Values(
        StateCase{"DataFolder",
                  [](const std::filesystem::path& dir) { eng::Resources::SetDataRoot(dir); },
                  [](const std::filesystem::path&) { return eng::Resources::DataRoot() == "data"; }},
        StateCase{"CachedResource",
                  [](const std::filesystem::path& dir) {
                      eng::test::WriteFile(dir / "Sheet.json", R"({"a": 1})");
                      eng::Resources::SetDataRoot(dir);
                      eng::Resources::LoadJson("Sheet");
                      // Rewritten after the load, so the two sources can be told apart: an answer
                      // of 1 comes from the cache, 2 from the file.
                      eng::test::WriteFile(dir / "Sheet.json", R"({"a": 2})");
                  },
                  [](const std::filesystem::path& dir) {
                      eng::Resources::SetDataRoot(dir);   // the same folder: a kept cache would answer
                      const auto sheet = eng::Resources::LoadJson("Sheet");
                      return sheet != nullptr && (*sheet)["a"] == 2;
                  }},
        StateCase{"SaveFolder",
                  [](const std::filesystem::path& dir) { eng::Application::SetPersistentDataPath(dir); },
                  [](const std::filesystem::path&) { return eng::Application::PersistentDataPath() == kDefaultSaveFolder; }},
        StateCase{"QuitRequest", [](const std::filesystem::path&) { eng::Application::Quit(); },
                  [](const std::filesystem::path&) { return !eng::Application::IsQuitting(); }},
        StateCase{"ScreenSize", [](const std::filesystem::path&) { eng::Screen::SetResolution(640, 480); },
                  [](const std::filesystem::path&) { return eng::Screen::width() == 1080 && eng::Screen::height() == 1920; }},
        StateCase{"ChosenDeviceIdentifier",
                  [](const std::filesystem::path&) { eng::DeviceInfo::SetUniqueIdentifier("chosen-by-a-test"); },
                  [](const std::filesystem::path& dir) {
                      // The reset has put the save folder back to the default, so it is pointed at
                      // the test's folder before the identifier is asked for.
                      eng::Application::SetPersistentDataPath(dir);
                      return eng::DeviceInfo::UniqueIdentifier() != "chosen-by-a-test";
                  }},
        StateCase{"AnalyticsSwitch", [](const std::filesystem::path&) { eng::EngineAnalytics::SetEnabled(false); },
                  [](const std::filesystem::path&) { return eng::EngineAnalytics::Enabled(); }},
        StateCase{"Gravity", [](const std::filesystem::path&) { eng::Physics::gravity = {0.f, 0.f, 0.f}; },
                  [](const std::filesystem::path&) { return eng::Physics::gravity.y == -9.81f; }},
        StateCase{"MasterVolume", [](const std::filesystem::path&) { eng::AudioListener::volume = 0.f; },
                  [](const std::filesystem::path&) { return eng::AudioListener::volume == 1.f; }}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

}  // namespace
