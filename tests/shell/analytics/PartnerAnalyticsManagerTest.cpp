/*
 * Tests the path of a game event from an operation on the manager, through a gate that checks text
 * lengths, to the registered sender. Most tests register a recorder in place of the real front and
 * read back names and parameters; one puts the real adapter and backend behind the manager
 * instead. Daily events add a saved date per event, compared in game time, so the fixture controls
 * both the simulated device clock and the developer offset. Senders, save data and clock offset
 * are global, which is why they are restored around each test.
 */
#include "shell/analytics/PartnerAnalyticsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "framework/utils/AnalyticsEvents.h"
#include "online/backend/FirebaseManager.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/services/CloudAnalytics.h"
#include "shell/analytics/TuftlingAnalyticsHelper.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::AnalyticsData;
using bm::PartnerAnalyticsManager;
using eng::TimeSpan;

// One event as the sender received it. The flag separates an event sent without data from one sent
// with an empty set, and the list keeps the parameters in the order they were given.
struct SentEvent {
    std::string name;
    bool withData = false;
    std::vector<std::pair<std::string, std::string>> data;
};

// Stands in for the analytics front, recording what passed the gate.
class Recorder : public bm::AnalyticsEvents::Sender, public bm::AttributionEvents::Client {
public:
    std::vector<SentEvent> events;
    std::vector<std::string> attribution;

    // Having the same signature, this override also serves the attribution client's SendEvent.
    void SendEvent(std::string_view eventName) override { events.push_back({std::string(eventName), false, {}}); }
    void SendEvent(std::string_view eventName, const AnalyticsData& d) override {
        SentEvent e{std::string(eventName), true, {}};
        // Values are stored as text, so the expectations compare what a number or bool turns into,
        // such as "False" for false.
        for (const auto& [k, v] : d) e.data.emplace_back(k, v.Text());
        events.push_back(std::move(e));
    }
};

class GameAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        bm::SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        // A fixed start at 10:00 makes the daily limits and the time stamp in the backend test
        // predictable.
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 10, 0, 0, eng::DateTimeKind::Utc));
        // The offset is global and added to game time, so it is zeroed before and after each test.
        bm::NTimeManager::OverwriteCurrentTime(TimeSpan::Zero());
        engine = std::make_unique<eng::Engine>();
        recorder = std::make_shared<Recorder>();
        // Registered before the manager is created, so nothing it might send on creation reaches
        // another sender.
        bm::AnalyticsEvents::Register(recorder);
        manager = eng::GameObject::Create("Analytics")->AddComponent<PartnerAnalyticsManager>();
        // Capture starts last, which keeps lines logged by the setup out of the exact counts made
        // in the tests.
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        // The global registration also holds the recorder, so it is dropped here and does not
        // outlast the test.
        bm::AnalyticsEvents::Register(nullptr);
        engine.reset();
        bm::SaveManager::ResetForTests();
        bm::NTimeManager::OverwriteCurrentTime(TimeSpan::Zero());
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : recorder->events) names.push_back(e.name);
        return names;
    }
    // Moves the simulated device clock, and game time along with it, while the developer offset
    // stays as it is.
    static void Pass(TimeSpan span) { eng::DeviceClock::Advance(span); }

    eng::test::SaveFolderScope folder{"bm_shell_analytics"};
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<Recorder> recorder;
    PartnerAnalyticsManager* manager = nullptr;
    std::shared_ptr<eng::LogCapture> log;
};

// The two sides of the length limit: 39 characters are the longest text accepted, 40 the shortest
// refused.
const std::string k39(39, 'a');
const std::string k40(40, 'a');

TEST_F(GameAnalytics, AThirtyNineCharacterValueIsSentAndAFortyCharacterOneDropsTheEvent) {
    manager->SendCompletedTaskAnalytic(k39);
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].data, (std::vector<std::pair<std::string, std::string>>{{"Task_Lingrova_Key", k39}}));

    manager->SendCompletedTaskAnalytic(k40);
    // The count stays at 1 because the whole event is dropped, not just the parameter that is too
    // long.
    EXPECT_EQ(recorder->events.size(), 1u);
    const auto lines = log->Entries();
    // A refusal logs two lines, first the offending text and then the reason, so the text can be
    // found in the log.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
    EXPECT_EQ(lines[0].text, k40);
    EXPECT_EQ(lines[1].text, "Parameter Value can't be longer than 40 characters");
}

// The gate as every operation uses it; the operations' own names are all short.
class Gate : public PartnerAnalyticsManager {
public:
    using PartnerAnalyticsManager::Send;
};

TEST_F(GameAnalytics, TheEventNameLimitIsThirtyNineCharacters) {
    // A second manager beside the fixture's own. Both send through the same global registration,
    // so the recorder sees its events too.
    auto* gate = eng::GameObject::Create("Gate")->AddComponent<Gate>();
    // Null data is allowed and sends the event by name alone.
    gate->Send(k39, nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{k39}));

    gate->Send(k40, AnalyticsData{{"Key", "value"}});
    EXPECT_EQ(recorder->events.size(), 1u);
    const auto lines = log->Entries();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
    EXPECT_EQ(lines[0].text, k40);
    EXPECT_EQ(lines[1].level, eng::LogLevel::Error);
    EXPECT_EQ(lines[1].text, "Event Name can't be longer than 40 characters");
}

TEST_F(GameAnalytics, TheGateChecksKeysLikeValuesAndIgnoresEmptyKeys) {
    auto* gate = eng::GameObject::Create("Gate")->AddComponent<Gate>();
    // The 80 character value would be refused under any ordinary key. Under an empty key it is
    // skipped by the check, but the pair itself is still passed on, hence two entries.
    gate->Send("Empty_Key_Ignored", AnalyticsData{{"", k40 + k40}, {"Ok", "1"}});
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].data.size(), 2u);   // the adapter leaves the empty key out

    // The long key comes second, so the check has to go past the first valid pair. The message
    // speaks of a value for keys as well.
    gate->Send("Long_Key", AnalyticsData{{"Ok", "1"}, {k40, "v"}});
    EXPECT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Parameter Value can't be longer than 40 characters"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, k40), 1);

    // An empty name is turned away silently: the two log lines are those of the long key.
    gate->Send("", nullptr);
    EXPECT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(log->Entries().size(), 2u);   // the empty name sends and logs nothing
}

TEST_F(GameAnalytics, ADailyEventWaitsTwentyFourHoursOfGameTime) {
    manager->SendOpenedTasksPopupAnalytic();   // 10:00
    EXPECT_EQ(Names(), (std::vector<std::string>{"Daily_Opened_Tasks_Popup"}));
    // One minute short of a day, so the event is still held back. The next minute makes it exactly
    // 24 hours, and that already counts as enough.
    Pass(TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59));   // 09:59 the next day
    manager->SendOpenedTasksPopupAnalytic();
    EXPECT_EQ(recorder->events.size(), 1u);
    Pass(TimeSpan::FromMinutes(1));   // 10:00
    manager->SendOpenedTasksPopupAnalytic();
    EXPECT_EQ(recorder->events.size(), 2u);

    // Game time, not the device clock: the developer offset counts.
    bm::NTimeManager::OverwriteCurrentTime(TimeSpan::FromDays(1));
    // The device clock has not moved since the last send; the one day offset alone makes the event
    // due.
    manager->SendOpenedTasksPopupAnalytic();
    EXPECT_EQ(recorder->events.size(), 3u);
}

TEST_F(GameAnalytics, EachDailyEventKeepsItsOwnDate) {
    manager->SendDaysFirstPlant("Tomato");
    manager->SendDaysFirstFoodCreation("Pie");
    manager->SendDaysFirstChat(true);
    // The same event as the first line with another value. It is refused because the date belongs
    // to the event, not to the plant, while the two events in between were not held up by it.
    manager->SendDaysFirstPlant("Carrot");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Days_First_Plant", "Days_First_Food_Creation", "Days_First_Chat"}));
    EXPECT_EQ(recorder->events[2].data, (std::vector<std::pair<std::string, std::string>>{{"isCoversation", "True"}}));
    // The dates are saved: a restart of the game does not send again the same day.
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "DaysFirstPlantDate", eng::DateTime()),
              bm::NTimeManager::CurrentTime());
}

TEST_F(GameAnalytics, ADroppedDailyEventStillStampsItsDate) {
    // The date is stamped even though the gate refuses the text, so the valid plant that follows
    // on the same day is held back too.
    manager->SendDaysFirstPlant(k40);
    EXPECT_TRUE(recorder->events.empty());
    manager->SendDaysFirstPlant("Tomato");
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(GameAnalytics, EventsCarryTheirParametersInOrder) {
    using Data = std::vector<std::pair<std::string, std::string>>;
    // The first two arguments and the kind of action are joined into one ad name,
    // Dress_Top_Reloaded. The reload variant has a fixed reward type and carries no reward.
    manager->Send_AdWatched_Store_Slider_Reloaded("Dress", "Top", false);
    manager->Send_AdWatched_Store_Slider_Purchased("Dress", "Top", "Hat", true);
    // The amount is the first argument but is sent after the reward type, so the expected list is
    // not in argument order.
    manager->Send_Ad_Watched_CurrencyAds_Analytic("50", true, "Soft");
    manager->Send_Store_Slider_Purchased("Furniture", "Left", "Lamp");
    // Each id is cut to its second and third pieces: stage_beach_01_night becomes beach01, and the
    // fourth piece is lost.
    manager->SendTookPhotoboothPicture("stage_beach_01_night", "pose_wave_2", "expr_smile_3");
    manager->SendPostedPhotoboothPicture(false);
    ASSERT_EQ(recorder->events.size(), 6u);
    EXPECT_EQ(recorder->events[0].data,
              (Data{{"Ad_Name", "Dress_Top_Reloaded"}, {"Reward_type", "Skip_Cooldown"}, {"Completed", "False"}}));
    EXPECT_EQ(recorder->events[1].data, (Data{{"Ad_Name", "Dress_Top_Purchased"}, {"Reward_type", "Item"},
                                              {"Reward", "Hat"}, {"Completed", "True"}}));
    EXPECT_EQ(recorder->events[2].data, (Data{{"Ad_Name", "CurrencyAds"}, {"Reward_type", "Soft"}, {"Reward", "50"},
                                              {"Completed", "True"}}));
    EXPECT_EQ(recorder->events[3].name, "Item_Purchased");
    EXPECT_EQ(recorder->events[3].data, (Data{{"Store_Slider", "Furniture_Left"}, {"Item", "Lamp"}}));
    EXPECT_EQ(recorder->events[4].data, (Data{{"Stage", "beach01"}, {"Pose", "wave2"}, {"Expression", "smile3"}}));
    EXPECT_EQ(recorder->events[5].data, (Data{{"Watched_Ad_To_Post", "False"}}));
}

TEST_F(GameAnalytics, AttributionEventsGoToTheAttributionService) {
    // A client of its own, because the fixture's recorder is registered for analytics alone. Its
    // list staying empty then proves that the two services do not mix.
    struct Attribution : bm::AttributionEvents::Client {
        std::vector<std::string> sent;
        void SendEvent(std::string_view eventName) override { sent.emplace_back(eventName); }
    };
    auto client = std::make_shared<Attribution>();
    bm::AttributionEvents::Register(client);
    manager->TenjinLevelUp();
    manager->TenjinEndOfTutorial();
    // Taken out before the checks, so that a failure cannot leave the client registered. The local
    // pointer keeps it alive for reading.
    bm::AttributionEvents::Register(nullptr);
    EXPECT_EQ(client->sent, (std::vector<std::string>{"LevelUp", "Tutorial_End"}));
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_TRUE(log->Contains("TenjinEndOfTutorial"));
}

// The whole road: the gate, the online front and the backend, with the partner's level from the save.
TEST_F(GameAnalytics, AGameEventReachesTheBackendWithTheCommonParameters) {
    // The recorder has to go first, as the adapter created below is meant to receive the event.
    bm::AnalyticsEvents::Register(nullptr);
    bm::FirebaseManager::ResetForTests();
    eng::CloudAnalytics::ClearForTests();
    eng::GameObject::Create("Adapter")->AddComponent<bm::MWAnalyticsAdapter>();
    // Source of the Level=4 expected among the common parameters.
    bm::SaveManager::SetPersistentVariable<int32_t>("System", "Level", 4);
    // Sent before the analytics are initialised. It still shows up in the backend's log
    // afterwards, so an early event is not lost.
    manager->SendCompletedTaskAnalytic("Task_Feed");
    bm::FirebaseAnalyticsManager().InitializeAnalytics();

    const auto sent = eng::CloudAnalytics::LoggedEvents();
    // The game's event is the second entry, after another one logged ahead of it.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].name, "Completed_Task");
    std::vector<std::string> names;
    for (const auto& p : sent[1].parameters) names.push_back(p.name + "=" + p.ValueText());
    EXPECT_EQ(names, (std::vector<std::string>{"timeStamp=2024-03-05 10:00:00.0000000", "Level=4", "userID=",
                                               "Task_Lingrova_Key=Task_Feed"}));
    // Backend state is static and would be seen by later tests, so it is cleared again here.
    bm::FirebaseManager::ResetForTests();
    eng::CloudAnalytics::ClearForTests();
}

// Pieces are separated by underscores. The first is dropped and anything after the third ignored;
// with two pieces the second stands alone, and with one the result is empty.
TEST(PhotoboothIds, ShortFormJoinsTheSecondAndThirdPieces) {
    EXPECT_EQ(PartnerAnalyticsManager::ShortForm("stage_beach_01"), "beach01");
    EXPECT_EQ(PartnerAnalyticsManager::ShortForm("stage_beach_01_extra"), "beach01");
    EXPECT_EQ(PartnerAnalyticsManager::ShortForm("pose_wave"), "wave");
    EXPECT_EQ(PartnerAnalyticsManager::ShortForm("plain"), "");
}

TEST_F(GameAnalytics, AnimationHelperSendsTheStatFullEventsThroughTheGamesManager) {
    auto* helper = eng::GameObject::Create("Helper")->AddComponent<bm::Tuftling::AnalyticsHelper>();
    helper->SendFullGardeningStat();
    helper->SendFullEatingStat();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Garden_Stat_Full", "Hunger_Stat_Full"}));
    // The test never hands the manager to the helper, so this shows that the helper found the
    // fixture's one by itself.
    EXPECT_EQ(helper->analytics.Get(), manager);
}

}  // namespace
