/*
 * Checks which local reminders are left scheduled when the game is paused or quit, and at what
 * time each is due. Leaving makes the manager read game state, save data and player preferences
 * and schedule reminders; resuming cancels them. The tests supply those inputs through a fake game
 * state and a saved plant, drive the engine's pause and quit, then read the pending list. Save,
 * notifications and localization are global, so the fixture resets them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/services/LocalNotifications.h"
#include "services/Quarn.h"
#include "services/localization/Localization.h"
#include "services/notifications/NotificationManager.h"
#include "shell/notifications/ProjectNotificationsManager.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::ProjectNotificationsManager;

// Answers the manager's questions from plain fields that a test can set. Left at their defaults,
// the conversation date and the store list give no reminder.
class FakeGameState : public bm::NotificationGameState {
public:
    bool onboardingFinished = true;
    eng::DateTime tasksReload;
    std::vector<eng::DateTime> storeReloads;
    eng::DateTime conversation;
    bool OnboardingFinished() const override { return onboardingFinished; }
    eng::DateTime TasksReloadTime() const override { return tasksReload; }
    std::vector<eng::DateTime> DressUpStoreReloadTimes() const override { return storeReloads; }
    eng::DateTime ConversationNotificationDate() const override { return conversation; }
};

class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        bm::SaveManager::ResetForTests();
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        eng::LocalNotifications::ResetForTests();
        bm::Localization::ResetForTests();
        engine = std::make_unique<eng::Engine>();
        log = eng::LogCapture::Start();
        // The manager under test schedules through the services gathered on this object, so it is
        // built first and given a notification manager.
        auto* root = eng::GameObject::Create("Quarn");
        quarn = root->AddComponent<bm::Quarn>();
        quarn->notificationManager = eng::GameObject::Create("Notifications", root)->AddComponent<bm::NotificationManager>();
        manager = eng::GameObject::Create("Reminders")->AddComponent<ProjectNotificationsManager>();
        // Has to be the key that Plant writes to, or the manager would not find the saved plant.
        manager->gardeingSaveDataJson = "User:GardeningPlantData";
        // The state is shared, not handed over: a test may still change it after setup and the
        // manager sees the change on the next pause.
        manager->gameState = state;
        // Without a stored age no reminder is scheduled at all, so each test starts with one.
        eng::PlayerPrefs::SetInt("PlayerAge", 30);
        // Read once after the clock is simulated, as the base from which the expected fire times
        // are counted.
        now = bm::NTimeManager::CurrentTime();
        state->tasksReload = now.AddHours(5);
    }
    void TearDown() override {
        log->Stop();
        engine.reset();
        bm::SaveManager::ResetForTests();
        eng::Resources::UnloadAll();
        eng::LocalNotifications::ResetForTests();
        bm::Localization::ResetForTests();
    }
    std::vector<eng::ScheduledNotification> Pending() const { return eng::LocalNotifications::Pending(); }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& n : Pending()) titles.push_back(n.title);
        return titles;
    }
    // The shipped tables give every reminder its title.
    std::optional<eng::ScheduledNotification> Titled(const std::string& key) const {
        // Compares with the localized title, not the key, so the localization tables have to give
        // each reminder a title of its own. The first match is returned as a copy, or nothing when
        // none is pending.
        for (const auto& n : Pending())
            if (n.title == bm::Localization::Get(key)) return n;
        return std::nullopt;
    }
    // Saves a planted plot the way the manager reads it, as JSON under its save key. The finish
    // time is stored as text; a time in the past stands for a plant already grown.
    void Plant(eng::DateTime finish) {
        ProjectNotificationsManager::GardeningPlot plot;
        plot.seed = 1;
        plot.finishTime = finish.ToString();
        bm::SaveManager::SetPersistentVariable<std::string>(std::string_view("User:GardeningPlantData"),
                                                            eng::RecordJson::ToJson(plot));
    }

    eng::test::SaveFolderScope folder{"bm-reminders"};
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
    std::shared_ptr<FakeGameState> state = std::make_shared<FakeGameState>();
    bm::Quarn* quarn = nullptr;
    ProjectNotificationsManager* manager = nullptr;
    eng::DateTime now;
};

TEST_F(Reminders, BeforeTheOnboardingEndsAPauseLeavesOnlyTheTutorialReminder) {
    // The fixture's state would allow the task and long absence reminders. The single entry below
    // shows that unfinished onboarding holds them back.
    state->onboardingFinished = false;
    engine->Pause(true);
    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Your egg is waiting");
    EXPECT_EQ(pending[0].text, "Come back and meet the little one inside!");
    EXPECT_EQ(pending[0].channel, "highPriority_notify");
    EXPECT_EQ(pending[0].fireTime, now.AddDays(1));
    EXPECT_TRUE(log->Contains("Set Tutorial Notificactions"));
}

TEST_F(Reminders, AfterTheOnboardingAPauseLeavesTheRemindersAtTheirTimes) {
    state->storeReloads = {now.AddHours(3)};
    state->conversation = now.AddHours(2);
    Plant(now.AddHours(3));
    engine->Pause(true);
    // Tasks, store, plant, conversation and the two long absence reminders; the three optional
    // ones are there because their state was set above.
    EXPECT_EQ(Titles().size(), 6u);
    ASSERT_TRUE(Titled("Tasks_Refresh_Title"));
    // Now is 09:30 and the tasks reload at 14:30, but the reminder comes at 22:30, eight hours
    // after the reload.
    EXPECT_EQ(Titled("Tasks_Refresh_Title")->fireTime, now.AddHours(13));
    EXPECT_EQ(Titled("DressUp_Store_Refresh_Title")->fireTime, now.AddHours(3));
    EXPECT_EQ(Titled("TLMissesYou_Title")->fireTime, now.AddDays(2));
    EXPECT_EQ(Titled("LonelyTL_Title")->fireTime, now.AddDays(7));
    EXPECT_EQ(Titled("Notification_Gardening_Ready_Title")->fireTime, now.AddHours(3));
    // The conversation reminder may use any of three titles, so the test accepts the whole set and
    // does not depend on the choice.
    const std::set<std::string> conversationTitles = {bm::Localization::Get("Notification_ConversationTL_Title_1"),
                                                      bm::Localization::Get("Notification_ConversationTL_Title_2"),
                                                      bm::Localization::Get("Notification_ConversationTL_Title_3")};
    // Relies on the conversation reminder being scheduled last; a change in the order of
    // scheduling has to be carried over here.
    EXPECT_TRUE(conversationTitles.count(Pending().back().title));
    EXPECT_EQ(Pending().back().fireTime, now.AddHours(2));
    EXPECT_TRUE(log->Contains("Set Notificactions"));
    EXPECT_TRUE(log->Contains("TL_Lonely"));
}

TEST_F(Reminders, OptionalRemindersNeedTheirState) {
    Plant(now.AddHours(-1));   // already grown
    // The store list is empty and the plant's time has passed, so both are left out and the three
    // unconditional reminders remain.
    engine->Pause(true);
    EXPECT_FALSE(Titled("DressUp_Store_Refresh_Title"));
    EXPECT_FALSE(Titled("Notification_Gardening_Ready_Title"));
    EXPECT_EQ(Pending().size(), 3u);   // tasks, misses-you, lonely
}

TEST_F(Reminders, NothingPlantedGivesNoPlantReminder) {
    engine->Pause(true);
    EXPECT_FALSE(Titled("Notification_Gardening_Ready_Title"));
    // A seed of -1 stands for nothing planted, where Plant stores 1.
    EXPECT_EQ(manager->GardeingSaveData().seed, -1);
}

TEST_F(Reminders, StoreReminderUsesTheEarliestReloadStillAhead) {
    // The slider nearest to now has already reloaded; the later one still comes back.
    state->storeReloads = {now.AddMinutes(-10), now.AddHours(4), now.AddHours(2)};
    engine->Pause(true);
    ASSERT_TRUE(Titled("DressUp_Store_Refresh_Title"));
    // Of the times -10 minutes, +4 hours and +2 hours, the past one is skipped and the smallest of
    // the rest wins, whatever their order in the list.
    EXPECT_EQ(Titled("DressUp_Store_Refresh_Title")->fireTime, now.AddHours(2));
}

TEST_F(Reminders, ResumeCancelsAndQuitSchedulesAgain) {
    engine->Pause(true);
    EXPECT_FALSE(Pending().empty());
    engine->Pause(false);
    // Coming back leaves nothing pending, so no reminder fires while the game is being played.
    EXPECT_TRUE(Pending().empty());
    engine->Quit();
    // Quitting without another pause has to schedule by itself, as the resume removed the earlier
    // set.
    EXPECT_EQ(Pending().size(), 3u);
}

struct PauseQuitCase {
    const char* name;
    int framesBetween;   // frames run between the pause and the quit
    bool resumed;        // the game came back before quitting
    int sets;            // sets of reminders computed
};
// Prints the case by name when it fails.
void PrintTo(const PauseQuitCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so the parameter comes through the separate interface;
// TestWithParam would bring in a second Test base.
class RemindersOnLeaving : public Reminders, public ::testing::WithParamInterface<PauseQuitCase> {};

// Tells computing from scheduling: the log lines count how often a set was worked out, while the
// pending list shows what remains. A second set replaces the first, so three reminders are left
// even when two sets were computed.
TEST_P(RemindersOnLeaving, AreComputedOncePerLeaving) {
    const PauseQuitCase& c = GetParam();
    engine->Pause(true);
    // Zero steps keep the pause and the quit in one frame, where the quit reuses the set just
    // made.
    for (int i = 0; i < c.framesBetween; ++i) engine->Step();
    if (c.resumed) engine->Pause(false);
    engine->Quit();
    EXPECT_EQ(log->Count("Set Notificactions"), c.sets);
    EXPECT_EQ(log->Count("TL_Lonely"), c.sets);
    EXPECT_EQ(Pending().size(), 3u);   // tasks, misses-you, lonely: one set left behind either way
}

// A pause and quit in one frame give one set. Two frames between them give two, as the first may
// be out of date. A resume in between also gives two, even within the frame, because it cancelled
// the first.
INSTANTIATE_TEST_SUITE_P(Cases, RemindersOnLeaving,
                         ::testing::Values(PauseQuitCase{"PauseAndQuitInOneFrame", 0, false, 1},
                                           PauseQuitCase{"QuitFramesAfterThePause", 2, false, 2},
                                           PauseQuitCase{"ResumedBeforeQuitting", 0, true, 2}),
                         [](const ::testing::TestParamInfo<PauseQuitCase>& info) { return std::string(info.param.name); });

TEST_F(Reminders, APlayerWithoutAStoredAgeGetsNoReminder) {
    // Removes the age stored by the setup; the other conditions for the three usual reminders
    // still hold, so the empty list is due to the age alone.
    eng::PlayerPrefs::DeleteKey("PlayerAge");
    engine->Pause(true);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(Reminders, InitRegistersBothChannels) {
    manager->Init();
    const auto channels = eng::LocalNotifications::Channels();
    // Asserted before indexing, and the checks below depend on the daily channel being registered
    // first.
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "daily_notify");
    EXPECT_EQ(channels[0].description, "Repeats every 24 hours");
    EXPECT_EQ(channels[1].id, "highPriority_notify");
    EXPECT_EQ(channels[1].importance, 4);
    EXPECT_TRUE(log->Contains("ANDROID NOTIFICATIONS ENABLED"));
}

}  // namespace
