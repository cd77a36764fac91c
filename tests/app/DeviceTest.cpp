#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Device.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace bm::app {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One device run per test on its own save folder, with the store started afresh.
class Device : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bm-device-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        options.saveDir = root / "save";
        options.dataDir = BM_TEST_DATA_DIR;
        options.seconds = 2;
        SaveManager::ResetForTests();
        eng::PlayerPrefs::Close();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        SaveManager::ResetForTests();
        eng::PlayerPrefs::Close();
        eng::Resources::UnloadAll();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string StoredSave() {
        eng::PlayerPrefs::Close();
        return eng::PlayerPrefs::GetString("CollectionN", "<none>");
    }

    fs::path root;
    Options options;
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(Device, FirstRunStartsTheSaveAndStoresTheEmptyList) {
    EXPECT_EQ(RunDevice(options), 0);
    EXPECT_TRUE(fs::exists(options.saveDir / "prefs.db"));
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "The first scene has started"), 1);
    EXPECT_EQ(StoredSave(), "[]");
}

TEST_F(Device, ASecondRunKeepsWhatTheFirstStored) {
    ASSERT_EQ(RunDevice(options), 0);
    eng::PlayerPrefs::Close();
    SaveManager::ResetForTests();
    const std::string stored = R"([{"value":"7","IdVariable":"3d69df4e-4e87-4b92-b3c0-9a9848945ee3"}])";
    eng::Application::SetPersistentDataPath(options.saveDir);
    eng::PlayerPrefs::SetString("CollectionN", stored);
    eng::PlayerPrefs::Close();

    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_EQ(StoredSave(), stored);
    SaveManager::ResetForTests();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int>(std::string_view("User:Days"), 0), 7);
}

TEST_F(Device, AnUnreadableStoreIsKeptAsideAndTheGameStarts) {
    fs::create_directories(options.saveDir);
    const std::string garbage(4096, 'x');
    std::ofstream(options.saveDir / "prefs.db", std::ios::binary) << garbage;

    EXPECT_EQ(RunDevice(options), 0);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(options.saveDir)) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
            ++kept;
            EXPECT_EQ(ReadAll(entry.path()), garbage);
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "prefs.db.corrupt-"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "The first scene has started"), 1);
    EXPECT_EQ(StoredSave(), "[]");
}

TEST_F(Device, AMissingDataFolderIsAnError) {
    options.dataDir = root / "no-data-here";
    EXPECT_NE(RunDevice(options), 0);
}

}  // namespace
}  // namespace bm::app
