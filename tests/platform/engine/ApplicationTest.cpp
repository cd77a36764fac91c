#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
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

TEST_F(ApplicationTest, SaveFolderDefaultsToTheUserDataFolder) {
    Application::SetPersistentDataPath({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path("/xdg/data/brackenmoor"));
    }
    {
        // An empty or relative XDG_DATA_HOME is to be ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path("/home/player/.local/share/brackenmoor"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path("/home/player/.local/share/brackenmoor"));
    }
}

TEST_F(ApplicationTest, ChosenSaveFolderWinsOverTheDefault) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    Application::SetPersistentDataPath("/tmp/chosen-save");
    EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path("/tmp/chosen-save"));
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path("/xdg/data/brackenmoor"));
}

TEST_F(ApplicationTest, QuitRaisesTheFlagUntilTheEngineClearsIt) {
    Application::ClearQuit();
    EXPECT_FALSE(Application::IsQuitting());
    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitting());
    Application::ClearQuit();
    EXPECT_FALSE(Application::IsQuitting());
}

}  // namespace
}  // namespace eng
