/*
 * Runs the device twice on one save folder and, between the runs, stores an appear-date window and
 * a forced activity directly through their managers, to check that the second run loads both and
 * leaves them unchanged. The managers and the preferences keep process-wide state, so OpenSave and
 * CloseSave reset it to make one test process stand for several. The evidence is the order and
 * count of captured log lines, and raw stored strings compared before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Device.h"
#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActivityExclusionsManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// Two device runs on one save folder, with the narrative state a tool stores between them.
class NarrativeStateRun : public ::testing::Test {
protected:
    void SetUp() override {
        options.saveDir = root.path() / "save";
        options.dataDir = BM_TEST_DATA_DIR;
        options.seconds = 20;   // through the start-up screens to the game's first load
        Reset();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        Reset();
        eng::PlayerPrefs::Close();
        eng::Resources::UnloadAll();
    }
    // This state is static and outlives a run, so without clearing it a later read could be
    // answered from memory instead of from the save folder.
    static void Reset() {
        SaveManager::ResetForTests();
        TutorialManager::ResetForTests();
        NActivitiesAppearDates::ResetForTests();
        NActivityExclusionsManager::ResetForTests();
        NActivityDatabase::Unload();
    }
    // Opens the run's save as the next process would, outside any run.
    void OpenSave() {
        eng::PlayerPrefs::Close();
        Reset();
        eng::Application::SetPersistentDataPath(options.saveDir);
        eng::Resources::SetDataRoot(options.dataDir);
    }
    void CloseSave() {
        // Writing comes before Reset, which would drop the state still to be stored. A failed
        // write returns from this helper only, leaving the close and reset to TearDown.
        ASSERT_TRUE(SaveManager::Serialize());
        eng::PlayerPrefs::Close();
        Reset();
    }
    // Gives the index of the first entry past `after`, or -1 when there is none: after 7 the
    // search starts at entry 8, after -1 at entry 0. A missed line therefore restarts the next
    // search from the top, which is why callers also compare the indexes.
    int At(std::string_view fragment, int after = -1) const {
        const auto entries = log->Entries();
        for (size_t i = static_cast<size_t>(after + 1); i < entries.size(); ++i)
            if (entries[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    eng::test::SaveFolderScope root{"bm-narrative-run"};
    Options options;
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(NarrativeStateRun, TheLoadingStateReadsTheActivityDatabaseAndTheStoredStateSurvivesASecondRun) {
    ASSERT_EQ(RunDevice(options), 0);
    const int conversations = At("-- CONVERSATIONS LOAD ---");
    const int database = At("-- ACTIVITY DATABASE LOAD ---", conversations);
    const int counts = At("Activity database: 2 scenes, 14 activities", database);
    const int dataLoaded = At("ON GAME DATA LOADED GAME EVENT SEND", counts);
    EXPECT_GE(conversations, 0);
    EXPECT_GT(database, conversations);
    EXPECT_GT(counts, database);
    EXPECT_GT(dataLoaded, counts);
    // The baseline for the second run, which must report one of each.
    EXPECT_GE(At("Narrative state: 0 appear dates, 0 forced activities"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);

    // A tool opens a window for the lantern and forces the pier, inside a game of its own.
    OpenSave();
    auto engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 1.0 / 30});
    NActivitiesAppearDates::AddDate(3012, NDateRange(eng::DateTime(2024, 6, 1), eng::DateTime(2024, 6, 30, 23, 0, 0)), true);
    NActivityExclusionsManager::AddForcedActivity(*NActivityDatabase::GetActivityById(5001));
    // Copied before CloseSave resets the managers, to compare with what is stored after the second
    // run.
    const std::string appearDates = NActivitiesAppearDates::ActivitiesAppearDatesRawData();
    const std::string forced = NActivityExclusionsManager::RawStoredData();
    ASSERT_NE(appearDates.find("\"activityId\":3012"), std::string::npos);
    ASSERT_EQ(forced, R"({"exclusions":[{"activityID":5001}]})");
    CloseSave();
    engine.reset();

    // Drops the first run's lines, so the search and the error count below see the second run
    // alone.
    log->Clear();
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_GE(At("Narrative state: 1 appear dates, 1 forced activities"), 0) << "read from the save and the preference";
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);

    OpenSave();
    EXPECT_EQ(NActivitiesAppearDates::ActivitiesAppearDatesRawData(), appearDates) << "unchanged by the run";
    EXPECT_EQ(NActivityExclusionsManager::RawStoredData(), forced);
    CloseSave();
}

}  // namespace
}  // namespace bm::app
