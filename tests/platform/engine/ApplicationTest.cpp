/*
 * Checks the process-wide settings in Application: version, save folder and quit flag. The folder
 * tests change environment variables through ScopedEnv and expect a chosen path to win over the
 * default, which is built from XDG_DATA_HOME, then HOME, then the current directory. As the
 * settings are static, the fixture saves path and version before each test and restores them
 * afterwards.
 */
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable. The old text is copied first, because setenv may
    // invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was not set before is removed again, not left empty.
    ~ScopedEnv() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name;
    std::optional<std::string> previous;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath = Application::PersistentDataPath();
        savedVersion = Application::Version();
    }
    void TearDown() override {
        Application::SetPersistentDataPath(savedPath);
        Application::SetVersion(savedVersion);
        Application::ClearQuit();
    }
    std::filesystem::path savedPath;
    std::string savedVersion;
};

TEST_F(ApplicationTest, VersionStartsAtTheFirstRelease) {
    EXPECT_EQ(savedVersion, "0.1.0");
    Application::SetVersion("1.4.2");
    EXPECT_EQ(Application::Version(), "1.4.2");
}

TEST_F(ApplicationTest, UserDataFolderFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(Application::UserDataFolder("somegame"), std::filesystem::path("/xdg/data/somegame"));
    }
    {
        // An empty or relative XDG_DATA_HOME is to be ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::UserDataFolder("somegame"), std::filesystem::path("/home/player/.local/share/somegame"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::UserDataFolder("somegame"), std::filesystem::path("/home/player/.local/share/somegame"));
    }
    {
        // With neither variable present the folder falls back to the working directory, and its
        // name gains "-save".
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(Application::UserDataFolder("somegame"), std::filesystem::current_path() / "somegame-save");
    }
}

// The platform names no game: until the game chooses, the folder is named after the program.
TEST_F(ApplicationTest, SaveFolderDefaultsToTheProgramsUserDataFolder) {
    // On Linux this link points to the running executable, which gives the expected name without
    // relying on argv.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").filename();
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    // An empty path withdraws the choice. SetUp has already read the path once under another
    // environment, so the default must be worked out afresh on each read.
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path("/xdg/data") / program);
}

TEST_F(ApplicationTest, ChosenSaveFolderWinsOverTheDefault) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    Application::SetPersistentDataPath("/tmp/chosen-save");
    EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path("/tmp/chosen-save"));
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::PersistentDataPath(), Application::UserDataFolder(program_invocation_short_name));
}

TEST_F(ApplicationTest, QuitRaisesTheFlagUntilTheEngineClearsIt) {
    Application::ClearQuit();
    EXPECT_FALSE(Application::IsQuitting());
    Application::Quit();
    // A second request changes nothing: it is a flag and not a count, so one ClearQuit is enough.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitting());
    Application::ClearQuit();
    EXPECT_FALSE(Application::IsQuitting());
}

}  // namespace
}  // namespace eng
