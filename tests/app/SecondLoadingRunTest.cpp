#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NSceneData.h"
#include "narrative/engine/NSceneManager.h"
#include "online/cloud/CloudData.h"
#include "online/cloud/CloudManager.h"
#include "platform/core/Log.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// The built-in player's lines, for a failure's message.
std::string ScriptLines(const eng::LogCapture& log) {
    std::string script;
    for (const auto& e : log.Entries())
        if (e.text.rfind("Script", 0) == 0 || e.level == eng::LogLevel::Error) script += "\n  " + e.text;
    return script;
}

// One process: the built-in player's road through the narrative scenes, then the player keeps a
// cloud copy of the save, which starts the game again from its first scene in the same process, so
// the loading step reads the activity database a second time; the road on the kept save goes
// through the narrative scenes again. Under the address sanitizer any read of the first
// database's records after it is freed ends the test.
TEST(SecondLoadingRun, NarrativeScenesThenTheKeptCloudSaveThenNarrativeScenesAgain) {
    eng::test::SaveFolderScope root{"bm-second-loading"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    auto log = eng::LogCapture::Start();
    ResetGameProcess();
    {
        GameRun run(options, eng::DateTime(2024, 3, 5, 10, 5, 0, eng::DateTimeKind::Utc));
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script has left the narrative scene"); }, 400)) << ScriptLines(*log);
        const std::weak_ptr<NActivityDatabase> first = NActivityDatabase::Instance();
        ASSERT_FALSE(first.expired());

        // The cloud's copy is this save as it stands: what the download would hand the manager.
        CloudManager* cloud = CloudManager::Registered();
        ASSERT_NE(cloud, nullptr);
        ASSERT_NE(cloud->cloudData, nullptr);
        cloud->cloudData->saveManagerData = SaveManager::MakeBackup();
        const size_t kept = log->Entries().size();
        cloud->KeepCloudData();

        const auto since = [&](const std::string& line) {
            const auto entries = log->Entries();
            int n = 0;
            for (size_t i = kept; i < entries.size(); ++i) n += entries[i].text.find(line) != std::string::npos;
            return n;
        };
        ASSERT_TRUE(run.Until([&] { return since("Activity database: ") > 0; }, 60)) << "the loading step ran again";
        EXPECT_TRUE(first.expired()) << "the loading read the database afresh";
        ASSERT_TRUE(run.Until([&] { return since("Script has left the narrative scene") > 0; }, 400)) << ScriptLines(*log);
        EXPECT_GT(since("Script sees the narrative scene "), 0) << ScriptLines(*log);
        EXPECT_EQ(since("The first scene has started"), 1);

        // The registry names the records of the database read again.
        ASSERT_FALSE(NSceneManager::Scenes().empty());
        for (const auto& [id, scene] : NSceneManager::Scenes()) EXPECT_EQ(scene, NActivityDatabase::GetSceneById(id)) << id;
        // The save store names every restore at error level; nothing else may be.
        for (const auto& e : log->Entries())
            if ((e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) && e.text != "Restore")
                ADD_FAILURE() << e.text;
        EXPECT_EQ(log->Count(eng::LogLevel::Error, "Restore"), 1);
    }
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
