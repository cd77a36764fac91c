/*
 * Checks the life of a daily task set: how it is chosen, how long it lasts, when its completions
 * are announced, what a claim pays and when a new set replaces it. The fixture gives the manager a
 * recording reward batch and an onboarding stub, so a test reads the order of payments and picks
 * the way quests are chosen. A later run of the game is played by destroying the manager, stepping
 * a frame and making another over the same saved data. Time moves only when a test advances it,
 * and the number of "ResetTasks" log lines tells how many sets were dealt.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "tests/economy/QuestTestSupport.h"
#include "tests/framework/clock/ClockAheadCases.h"

namespace bm::test {
namespace {

// The reward batch as a list of what was asked of it.
class RecordingBatch : public RewardBatch {
public:
    // One flat list keeps the order of the calls as well as their arguments. Flags that are set
    // become suffixes, so 150 coins with a box and no doubling read "currency 150 box".
    std::vector<std::string> calls;
    void StartTransaction() override { calls.push_back("start"); }
    void AddCurrencyReward(int value, bool doubleAvailable, bool showBox) override {
        calls.push_back("currency " + std::to_string(value) + (doubleAvailable ? " double" : "") + (showBox ? " box" : ""));
    }
    void AddRandomSellableReward(bool includePremium, bool showBox) override {
        calls.push_back(std::string("wearable") + (includePremium ? " premium" : "") + (showBox ? " box" : ""));
    }
    void AddExperience(int value) override { calls.push_back("experience " + std::to_string(value)); }
    void Commit() override { calls.push_back("commit"); }
};

struct Steps : OnboardingService {
    // Chooses how a set is dealt: from the manager's default list while false, drawn from the
    // valid quests once true.
    bool finished = false;
    bool IsFinished() const override { return finished; }
    void Init() override {}
    void FinishDressUpStep() override {}
    void TriggerWelcomeStep() override {}
};

class DailyTasks : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        quests = MakeQuestManager();
    }
    // Everything is linked before Init, because Init may deal a new set at once and needs the
    // quest manager, the onboarding state and the intervals for it. Passing false lets a test
    // change the defaults or attach a view first. Each manager made here reports into the same
    // completions list, which is how repeated announcements across runs are noticed.
    DailyTasksManager* Make(bool init = true) {
        auto* manager = eng::GameObject::Create("DailyTasks")->AddComponent<DailyTasksManager>();
        manager->questManager = quests;
        manager->rewardBatch = &batch;
        manager->onboarding = &steps;
        manager->defaulQuests = {Quest::Eat1Snack, Quest::ChatWithPartner, Quest::TapNDusties};
        manager->resetTimeInHours = {2, 6, 12, 24, 48};
        subscriptions.push_back(manager->onTaskComplete.Subscribe(
            [this](const std::shared_ptr<ProjectQuestData>& data) { completions.push_back(data->questId.Name()); }));
        if (init) manager->Init();
        return manager;
    }
    // Copies the quest ids out, so a caller can go on reporting tasks while it walks the list,
    // whatever the reports do to the active quests.
    std::vector<Quest> ActiveQuests() const {
        std::vector<Quest> list;
        for (const ActiveQuest& active : quests->GetAllRepeatableActiveQuests()) list.push_back(active.questId);
        return list;
    }
    // A single report per quest is enough here, as the quests of this world complete on the first
    // one.
    void CompleteSet(DailyTasksManager* manager) {
        for (const Quest& quest : ActiveQuests()) manager->UpdateTask(quest);
    }
    DailyTaskSaveData Saved() const { return *eng::RecordJson::FromJson<DailyTaskSaveData>(Stored(kDailyTasks)); }
    double HoursToReload(const DailyTasksManager* manager) const {
        return (manager->ReloadTime() - NTimeManager::CurrentTime()).TotalHours();
    }
    // Game time passes and the countdown gets its frames.
    void Pass(double hours) {
        AdvanceGameTime(hours);
        engine->StepFor(1.5);
    }
    // Text that is no date gives -1, which no reload time equals, so the comparison fails with a
    // readable message instead of reading an empty optional.
    static int64_t ParseTicks(const std::string& text) {
        const std::optional<eng::DateTime> date = eng::DateTime::Parse(text);
        return date ? date->Ticks() : -1;
    }
    // Replaces the whole stored record. It has to happen before Make, since Init is what reads it.
    void WriteSaved(const DailyTaskSaveData& data) {
        SaveManager::SetPersistentVariable<std::string>(eng::Guid::Parse(kDailyTasks).value(), eng::RecordJson::ToJson(data));
    }

    QuestManager* quests = nullptr;
    RecordingBatch batch;
    Steps steps;
    std::vector<std::string> completions;
    std::vector<eng::Subscription> subscriptions;
};

TEST_F(DailyTasks, FirstRunResetsAtOnceToACopyOfTheDefaultListWithThePhotoTask) {
    DailyTasksManager* manager = Make();
    const std::vector<Quest> set = ActiveQuests();
    ASSERT_EQ(set.size(), 3u);
    // The photo task takes one of the three places, which leaves two for the default list below.
    EXPECT_EQ(std::count(set.begin(), set.end(), Quest::Post1PhotoBoothPicture), 1);
    int fromDefault = 0;
    for (const Quest& quest : set)
        if (std::find(manager->defaulQuests.begin(), manager->defaulQuests.end(), quest) != manager->defaulQuests.end())
            ++fromDefault;
    EXPECT_EQ(fromDefault, 2);
    // The swap must work on a copy. Were the photo task written into the default list itself, the
    // list would stay changed for every later reset.
    EXPECT_EQ(manager->defaulQuests, (std::vector<Quest>{Quest::Eat1Snack, Quest::ChatWithPartner, Quest::TapNDusties}));
    EXPECT_EQ(manager->Streak(), 1);
    EXPECT_FALSE(manager->Claimed());
    EXPECT_EQ(Saved().streak, 1);
    // The first reset uses the first interval of the list, 2 hours.
    EXPECT_DOUBLE_EQ(HoursToReload(manager), 2.0);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "ResetTasks"), 1);
}

// With fewer than three quests there is a free place, so the photo task is added and displaces
// nothing: one default quest becomes a set of two.
TEST_F(DailyTasks, ShortSetGetsThePhotoTaskAppended) {
    DailyTasksManager* manager = Make(false);
    manager->defaulQuests = {Quest::Eat1Snack};
    manager->Init();
    EXPECT_EQ(ActiveQuests(), (std::vector<Quest>{Quest::Eat1Snack, Quest::Post1PhotoBoothPicture}));
    EXPECT_EQ(manager->defaulQuests, (std::vector<Quest>{Quest::Eat1Snack}));
}

TEST_F(DailyTasks, FinishedOnboardingDrawsThreeDistinctValidQuestsWithThePhotoTask) {
    steps.finished = true;
    // Makes the boutique quest invalid before the draw, so its absence below follows from the
    // filter and not from luck.
    ProjectQuestDatabase::SetBoutiqueAvailability([] { return false; });
    Make();
    const std::vector<Quest> set = ActiveQuests();
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(std::count(set.begin(), set.end(), Quest::Post1PhotoBoothPicture), 1);
    EXPECT_EQ(std::count(set.begin(), set.end(), Quest::BuySomethingAtBoutique), 0);
    // A quest drawn twice would count 2 here, so a count of 1 for each entry means all are
    // distinct.
    for (const Quest& quest : set) EXPECT_EQ(std::count(set.begin(), set.end(), quest), 1);
}

TEST_F(DailyTasks, ResetIntervalsClimbTheListThenStayCappedAtOneDay) {
    DailyTasksManager* manager = Make();
    std::vector<double> hours{HoursToReload(manager)};
    for (int i = 0; i < 5; ++i) {
        manager->ResetTasks();
        hours.push_back(HoursToReload(manager));
    }
    // Make deals the first set and the loop five more. The list gives 2, 6, 12, 24, 48 and then
    // stays on its last entry, while the actual wait is cut to 24 hours, so 48 shows up as 24 both
    // times.
    EXPECT_EQ(hours, (std::vector<double>{2, 6, 12, 24, 24, 24}));
    // The record keeps the uncut interval of 48. The cap applies to the reload time, not to the
    // position in the list.
    EXPECT_EQ(Saved().reloadTimeInHours, 48);
}

class DailyTasksClockPutRight : public DailyTasks, public ::testing::WithParamInterface<clocktest::ClockAheadCase> {};

// A reload time saved while the device clock ran ahead lies too far in the future once the clock
// is corrected: the lead plus a day. The next start must pull it back to a day from now and store
// that time.
TEST_P(DailyTasksClockPutRight, TheNextSetComesAtMostADayAfterTheClockIsPutRight) {
    clocktest::MoveDeviceClock(GetParam().ahead);
    DailyTasksManager* manager = Make();
    for (int i = 0; i < 4; ++i) manager->ResetTasks();   // the interval climbs to 48 h, which waits a day
    ASSERT_NEAR(HoursToReload(manager), 24, 1e-6);
    // Ends the first run. The frame lets the destruction take effect before another manager is
    // made.
    eng::Destroy(manager->gameObject());
    engine->Step();

    clocktest::MoveDeviceClock(-GetParam().ahead);
    DailyTasksManager* next = Make();
    EXPECT_NEAR(HoursToReload(next), 24, 1e-6);
    // Compared in ticks, because the record holds the time as text. Without storing it, each start
    // would hold the time a day ahead of itself and the set would never come due.
    EXPECT_EQ(ParseTicks(Saved().reloadAt), next->ReloadTime().Ticks()) << "the held time is stored";
    const int resets = log->Count(eng::LogLevel::Log, "ResetTasks");
    // The next starts find the held time: not yet due, then due.
    for (const auto& [hours, expected] : {std::pair{23.9, resets}, std::pair{0.2, resets + 1}}) {
        eng::Destroy(next->gameObject());
        engine->Step();
        AdvanceGameTime(hours);
        next = Make();
        EXPECT_EQ(log->Count(eng::LogLevel::Log, "ResetTasks"), expected) << hours;
    }
}
INSTANTIATE_TEST_SUITE_P(Table, DailyTasksClockPutRight, clocktest::ClockAheadCases(), clocktest::ClockAheadName);

struct ClaimCase {
    const char* name;
    int streak;
    // Holds only the calls that depend on the streak. The test itself adds "start" before them and
    // the experience and "commit" after them.
    std::vector<std::string> calls;
};
// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class DailyTaskClaims : public DailyTasks, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(DailyTaskClaims, PayTheStreakTableAndAlwaysExperience) {
    DailyTasksManager* manager = Make();
    // Written after Init, whose first reset would otherwise put the streak back to 1.
    manager->saveData.streak = GetParam().streak;
    CompleteSet(manager);
    ASSERT_TRUE(manager->Completed());
    manager->ClaimReward();
    std::vector<std::string> expected{"start"};
    expected.insert(expected.end(), GetParam().calls.begin(), GetParam().calls.end());
    expected.insert(expected.end(), {"experience 100", "commit"});
    // Compares the full list in order, so an extra reward, a missing one or a payment outside
    // start and commit fails alike.
    EXPECT_EQ(batch.calls, expected);
    EXPECT_TRUE(manager->Claimed());
    EXPECT_EQ(manager->Streak(), GetParam().streak + 1);
}

// The first coin reward is 100 plus 25 for each streak step: 150 at 2, 250 at 6. The extra 50
// coins come at 2 and 3 only, the first wearable at 3, and two wearables at 4 and at 6.
INSTANTIATE_TEST_SUITE_P(
    Streaks, DailyTaskClaims,
    ::testing::Values(ClaimCase{"None", 0, {"currency 100 box"}}, ClaimCase{"One", 1, {"currency 125 box"}},
                      ClaimCase{"Two", 2, {"currency 150 box", "currency 50 box"}},
                      ClaimCase{"Three", 3, {"currency 175 box", "currency 50 box", "wearable box"}},
                      ClaimCase{"Four", 4, {"currency 200 box", "wearable box", "wearable box"}},
                      ClaimCase{"Six", 6, {"currency 250 box", "wearable box", "wearable box"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTasks, ClaimIsRefusedUntilTheSetIsDoneAndPaysOnce) {
    DailyTasksManager* manager = Make();
    manager->ClaimReward();
    // A refused claim must not even start a transaction, so the list has to be empty and not
    // merely free of "commit".
    EXPECT_TRUE(batch.calls.empty());
    CompleteSet(manager);
    manager->ClaimReward();
    manager->ClaimReward();
    EXPECT_EQ(std::count(batch.calls.begin(), batch.calls.end(), "commit"), 1);
}

TEST_F(DailyTasks, CompletionsAreAnnouncedOncePerSetAlsoAcrossRuns) {
    DailyTasksManager* manager = Make();
    const std::vector<Quest> set = ActiveQuests();
    manager->UpdateTask(set[0]);
    // A second report of a finished task counts nothing and announces nothing.
    manager->UpdateTask(set[0]);
    manager->UpdateTask(set[1]);
    EXPECT_EQ(completions, (std::vector<std::string>{set[0].Name(), set[1].Name()}));
    EXPECT_EQ(manager->DailyTasksCount(), 2);

    // The next run finds the two completions and does not announce them again.
    eng::Destroy(manager->gameObject());
    engine->Step();
    DailyTasksManager* next = Make();
    EXPECT_EQ(next->DailyTasksCount(), 2);
    // The new manager has to know from the saved quests that this task is done. If it forgot, the
    // name would appear a second time in the list below.
    next->UpdateTask(set[0]);
    next->UpdateTask(set[2]);
    EXPECT_EQ(completions, (std::vector<std::string>{set[0].Name(), set[1].Name(), set[2].Name()}));
    EXPECT_TRUE(next->Completed());
    EXPECT_EQ(log->Count("Completed_Task"), 0);   // no analytics manager in this world
}

TEST_F(DailyTasks, ReportAfterTheThirdTaskIsIgnoredEntirely) {
    DailyTasksManager* manager = Make();
    CompleteSet(manager);
    // The stored text is compared as a whole, so any progress written by a late report would show.
    const std::string before = Stored(kTrackedQuests);
    int updates = 0;
    auto counted = manager->onDataUpdated.Subscribe([&] { ++updates; });
    manager->UpdateTask(ActiveQuests()[0]);
    // This quest is not part of the set. It shows that a full set stops every report before the
    // quest records are touched, not just those for its own tasks.
    manager->UpdateTask(Quest::Buy1Furniture);
    EXPECT_EQ(Stored(kTrackedQuests), before);
    EXPECT_EQ(updates, 0);
}

TEST_F(DailyTasks, MissedDayResetsTheStreakAndConsecutiveDaysKeepIt) {
    DailyTaskSaveData data;
    data.streak = 3;
    data.claimed = true;
    // A reload time an hour in the past makes Init deal a new set at once, and it is this reset
    // that decides about the streak.
    data.reloadAt = NTimeManager::CurrentTime().AddHours(-1).ToString();
    // Completed one day ago counts as consecutive and keeps streak 3. Two days ago, as further
    // down, leaves a day without a completion and the streak starts again at 1.
    data.lastCompletedAt = NTimeManager::CurrentTime().AddDays(-1).ToString();
    WriteSaved(data);
    DailyTasksManager* kept = Make();
    EXPECT_EQ(kept->Streak(), 3);

    eng::Destroy(kept->gameObject());
    engine->Step();
    data.lastCompletedAt = NTimeManager::CurrentTime().AddDays(-2).ToString();
    // Written again in full, because the first manager's reset has replaced the record and its
    // reload time.
    WriteSaved(data);
    DailyTasksManager* broken = Make();
    EXPECT_EQ(broken->Streak(), 1);
}

TEST_F(DailyTasks, CountdownReplacesAClaimedSetButKeepsAFinishedUnclaimedOne) {
    DailyTasksManager* manager = Make();
    CompleteSet(manager);
    manager->ClaimReward();
    std::vector<std::string> texts;
    manager->onResetCountdownUpdated.Add([&](const std::string& text) { texts.push_back(text); });
    // The countdown text must change about once a second, so two and a half seconds give at least
    // two texts.
    engine->StepFor(2.5);
    EXPECT_GE(texts.size(), 2u);

    Pass(2.0);   // the claimed set's time runs out: a new set, unclaimed
    EXPECT_FALSE(manager->Claimed());
    EXPECT_EQ(manager->DailyTasksCount(), 0);
    // Finishes the second set without claiming it. Its interval is the list's next, 6 hours, so
    // the 7 hours that follow run past it.
    CompleteSet(manager);
    Pass(7.0);   // past the new set's time, its reward still waiting
    EXPECT_TRUE(manager->Completed());
    EXPECT_FALSE(manager->Claimed());

    // Drops the first claim's calls, so the single "commit" below belongs to the second claim.
    batch.calls.clear();
    manager->ClaimReward();   // pays, then replaces the expired set at once
    EXPECT_EQ(std::count(batch.calls.begin(), batch.calls.end(), "commit"), 1);
    // False again although the claim has just paid: the set was overdue, so the claim goes
    // straight on to a new, unclaimed one with no task done.
    EXPECT_FALSE(manager->Claimed());
    EXPECT_EQ(manager->DailyTasksCount(), 0);
}

// The developers' reset key: only a development build acts on it, and only once the record is read.
struct ResetKeyCase {
    const char* name;
    bool development;
    char key;
    bool initialized;
    int resets;   // "ResetTasks" lines the key adds
};
void PrintTo(const ResetKeyCase& c, std::ostream* os) { *os << c.name; }

class DailyTasksResetKey : public DailyTasks, public ::testing::WithParamInterface<ResetKeyCase> {
protected:
    // The development flag is shared by the whole process, so it goes back to what this build
    // starts with: false with NDEBUG, true without. Otherwise a later test would run under the
    // last case's setting.
    void TearDown() override {
        eng::Application::SetDevelopmentBuild(kDevelopment);
        DailyTasks::TearDown();
    }
#ifdef NDEBUG
    static constexpr bool kDevelopment = false;
#else
    static constexpr bool kDevelopment = true;
#endif
};

TEST_P(DailyTasksResetKey, ResetsTheSetOnlyInADevelopmentBuild) {
    const ResetKeyCase& c = GetParam();
    eng::Application::SetDevelopmentBuild(c.development);
    DailyTasksManager* manager = Make(c.initialized);
    if (c.initialized) {
        // One finished task makes a reset visible, as the count then falls from 1 to 0.
        manager->UpdateTask(ActiveQuests().front());
        ASSERT_EQ(manager->DailyTasksCount(), 1);
    }
    int updates = 0;
    // Subscribed only after the task report above, so the updates counted are those of the key
    // alone.
    subscriptions.push_back(manager->onDataUpdated.Subscribe([&updates] { ++updates; }));
    // Init has already logged a reset of its own, so only the difference is compared.
    const int before = log->Count(eng::LogLevel::Log, "ResetTasks");
    eng::Input::InjectKey(c.key);
    // The injected key is read during a frame, so nothing happens before this step.
    engine->Step();
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "ResetTasks") - before, c.resets);
    EXPECT_EQ(updates, c.resets);
    if (c.initialized) {
        EXPECT_EQ(manager->DailyTasksCount(), c.resets == 1 ? 0 : 1);
    }
}

// Both letter cases of A work. The last three rows each take away one condition: the right key,
// the development build and the record having been read.
INSTANTIATE_TEST_SUITE_P(Table, DailyTasksResetKey,
                         ::testing::Values(ResetKeyCase{"DevelopmentA", true, 'A', true, 1},
                                           ResetKeyCase{"DevelopmentLowerA", true, 'a', true, 1},
                                           ResetKeyCase{"DevelopmentOtherKey", true, 'B', true, 0},
                                           ResetKeyCase{"Release", false, 'A', true, 0},
                                           ResetKeyCase{"BeforeTheRecordIsRead", true, 'A', false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Thirty hours are far beyond the first set's 2, yet a reward still waiting outranks the expiry.
// The single reset counted is the one of the first run.
TEST_F(DailyTasks, FinishedUnclaimedSetFoundExpiredAtStartWaitsForTheClaim) {
    DailyTasksManager* manager = Make();
    CompleteSet(manager);
    eng::Destroy(manager->gameObject());
    engine->Step();
    AdvanceGameTime(30);
    DailyTasksManager* next = Make();
    EXPECT_TRUE(next->Completed());
    EXPECT_FALSE(next->Claimed());
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "ResetTasks"), 1);
}

TEST_F(DailyTasks, UnfinishedSetPastItsTimeIsReplacedAtStart) {
    DailyTasksManager* manager = Make();
    manager->UpdateTask(ActiveQuests()[0]);
    eng::Destroy(manager->gameObject());
    engine->Step();
    // Three hours pass the first interval of 2, and with only one task done there is no reward to
    // keep the set for.
    AdvanceGameTime(3);
    DailyTasksManager* next = Make();
    EXPECT_EQ(next->DailyTasksCount(), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "ResetTasks"), 2);
}

TEST_F(DailyTasks, SetWithAQuestWithoutARecordIsReplacedAtStart) {
    DailyTasksManager* manager = Make();
    CompleteSet(manager);
    // Claimed and still within its 2 hours, the set has no other reason to be replaced, so the
    // second reset comes from the lost record alone.
    manager->ClaimReward();
    eng::Destroy(manager->gameObject());
    engine->Step();
    const Quest gone = ActiveQuests()[0];
    RemoveQuest(gone);
    // The databases and loaded assets are cached. Without dropping them the next run would still
    // find the removed quest.
    ProjectQuestDatabase::ResetForTests();
    QuestDatabase::ResetForTests();
    eng::DataAssets::UnloadAll();
    Make();
    const std::vector<Quest> set = ActiveQuests();
    EXPECT_EQ(std::count(set.begin(), set.end(), gone), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "ResetTasks"), 2);
}

TEST_F(DailyTasks, ServiceReportsByQuestIdAndUnknownIdsAreIgnored) {
    DailyTasksManager* manager = Make();
    DailyTasksService* service = manager;
    int updates = 0;
    // The subscription is held in a variable so that it stays alive for both reports.
    eng::Subscription counted = service->SubscribeDataUpdated([&] { ++updates; });
    service->UpdateTask(ActiveQuests()[0].ID());
    EXPECT_EQ(service->DailyTasksCount(), 1);
    EXPECT_EQ(updates, 1);
    // An id that matches no quest leaves a warning and sends no update, so callers of the service
    // need not check ids first.
    service->UpdateTask(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no quest has the id 3"), 1);
}

}  // namespace
}  // namespace bm::test

#include "economy/dailytasks/DailyTaskStatusChecker.h"

namespace bm::test {
namespace {

TEST_F(DailyTasks, StatusCheckerFollowsTheListedTasksOfToday) {
    DailyTasksManager* manager = Make();
    // Sets today's tasks by hand. In a dealt set the photo task may have displaced
    // ChatWithPartner, and the checker would then have nothing to wait for.
    quests->StartCustomActiveQuests({Quest::Eat1Snack, Quest::ChatWithPartner, Quest::Post1PhotoBoothPicture});
    auto* checker = eng::GameObject::Create("Checker")->AddComponent<DailyTaskStatusChecker>();
    checker->dailyTasksManager = manager;
    checker->questDataList = {ProjectQuestDatabase::FindProjectQuestData(Quest::ChatWithPartner)};
    std::vector<std::string> answers;
    auto done = checker->onTaskComplete.Subscribe([&] { answers.push_back("complete"); });
    auto open = checker->onTaskNotComplete.Subscribe([&] { answers.push_back("open"); });
    engine->Step();
    manager->UpdateTask(Quest::ChatWithPartner);
    // The first frame answers "open". Completing the task answers "complete" twice, so listeners
    // must cope with a repeated answer.
    EXPECT_EQ(answers, (std::vector<std::string>{"open", "complete", "complete"}));

    checker->questDataList = {ProjectQuestDatabase::FindProjectQuestData(Quest::Buy1Furniture)};   // not today's
    answers.clear();
    checker->Evaluate();
    // A listed quest that is not in today's set does not hold the answer back, so with no other
    // quest listed the result is "complete".
    EXPECT_EQ(answers, (std::vector<std::string>{"complete"}));
}

}  // namespace
}  // namespace bm::test

#include "economy/dailytasks/DailyTasksUIController.h"
#include "platform/tween/Tween.h"

namespace bm::test {
namespace {

TEST_F(DailyTasks, TasksButtonShowsProgressAndPulsesOnlyBetweenCompletionAndClaim) {
    // Init is delayed until the view is linked, since the first "0/3" is expected from Init with
    // no task reported.
    DailyTasksManager* manager = Make(false);
    eng::GameObject* hud = eng::GameObject::Create("TasksButton");
    auto* button = hud->AddComponent<QuarnButton>();
    auto* view = eng::GameObject::Create("TasksView")->AddComponent<DailyTasksUIController>();
    view->quarnButton = button;
    view->progressTMP = eng::GameObject::Create("Progress", hud)->AddComponent<eng::Text>();
    view->completedHighlightCanvasGroup = eng::GameObject::Create("Glow", hud)->AddComponent<eng::CanvasGroup>();
    view->dailyTasksManager = manager;
    manager->dailyTasksUIController = view;
    manager->Init();
    // The tween is looked up by its id, so the check depends on no timing and needs no frame to
    // pass.
    const auto pulsing = [] { return eng::Tweens::PlayingCount(std::string(DailyTasksUIController::HighlightTweenId)) > 0; };
    EXPECT_EQ(view->progressTMP->text, "0/3");
    EXPECT_FALSE(pulsing());

    const std::vector<Quest> set = ActiveQuests();
    manager->UpdateTask(set[0]);
    manager->UpdateTask(set[1]);
    EXPECT_EQ(view->progressTMP->text, "2/3");
    EXPECT_FALSE(pulsing());
    manager->UpdateTask(set[2]);
    EXPECT_EQ(view->progressTMP->text, "3/3");
    EXPECT_TRUE(pulsing());
    engine->StepFor(0.5);
    // Shows that the tween really moves the button, not merely that one is registered.
    EXPECT_GT(hud->transform().localScale.x, 1.05f);

    manager->ClaimReward();
    EXPECT_FALSE(pulsing());
    // Stopping the tween midway would leave the button enlarged and the glow half lit. The claim
    // must put the scale back to exactly 1 and the glow to 0.
    EXPECT_FLOAT_EQ(hud->transform().localScale.x, 1.f);
    EXPECT_FLOAT_EQ(view->completedHighlightCanvasGroup->alpha, 0.f);
    EXPECT_EQ(log->Count("[ Daily Tasks UI Controller ] OnTaskComplete"), 3);
}

}  // namespace
}  // namespace bm::test
