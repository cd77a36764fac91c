/*
 * Checks the popup that lists the daily tasks, together with the manager that counts them and the
 * button that opens it. The fixture starts the game's loading with three tasks set; the tests then
 * advance or claim them through DailyTasksManager and read the labels, checkmarks and boxes of the
 * popup. News reaches an open popup through the manager's events, and closing it must end those
 * subscriptions. A claim goes to a batch that counts commits, so no real reward is paid.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/EconomyTemplateTypes.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/dailytasks/DailyTasksUIController.h"
#include "economy/dailytasks/TodaysTasksPopup.h"
#include "services/localization/Localization.h"
#include "tests/shell/OnboardingTestSupport.h"

namespace bm::test {
namespace {

// A claim that only counts its batches.
class CountingBatch : public RewardBatch {
public:
    // Number of claims paid out; the other calls are accepted and ignored.
    int commits = 0;
    void StartTransaction() override {}
    void AddCurrencyReward(int, bool, bool) override {}
    void AddRandomSellableReward(bool, bool) override {}
    void AddExperience(int) override {}
    void Commit() override { ++commits; }
};

// Reports the onboarding as unfinished whatever is called on it, so its answer cannot change
// during a test.
struct NotFinished : OnboardingService {
    bool IsFinished() const override { return false; }
    void Init() override {}
    void FinishDressUpStep() override {}
    void TriggerWelcomeStep() override {}
};

// The shell's globals with the game's quests, the daily tasks on the designer's default list and
// the HUD's tasks button, once the game's loading has run; the popup comes from the game's template,
// which copies it for each opening and destroys the copy when it closes.
class TodaysTasks : public OnboardingWorld {
protected:
    void SetUp() override {
        OnboardingWorld::SetUp();
        // Quest state is shared between tests, so it is cleared before the managers are created,
        // and again in TearDown.
        QuestManager::ResetForTests();
        ProjectQuestDatabase::ResetForTests();
        RegisterEconomyTemplateTypes();
        MakeOnboarding();
        eng::GameObject* main = refs->gameObject();
        tasks = eng::GameObject::Create("DailyTasks", main)->AddComponent<DailyTasksManager>();
        tasks->questManager = eng::GameObject::Create("Quests", main)->AddComponent<QuestManager>();
        // The batch and the onboarding are lent by address; both are members of the fixture.
        tasks->rewardBatch = &batch;
        tasks->onboarding = &steps;
        tasks->LoadDesignerValues(DailyTasksManager::DesignerData);
        // Makes the manager reachable through the shell's references before loading is stepped
        // below.
        refs->dailyTasksManager = tasks;
        eng::GameObject* hud = eng::GameObject::Create("TasksButton", main);
        view = hud->AddComponent<DailyTasksUIController>();
        view->quarnButton = hud->AddComponent<QuarnButton>();
        view->dailyTasksManager = tasks;
        // Manager and button refer to each other, so the link is set in both directions.
        tasks->dailyTasksUIController = view;
        // The game's loading starts the tasks, as it does in the main scene.
        ASSERT_TRUE(engine->StepUntil([] { return GlobalGameStateManager::Initialized(); }, 200));
        // The tests index the set from 0 to 2 and expect texts such as 0/3, so another size has to
        // stop them here.
        ASSERT_EQ(Set().size(), 3u);
    }
    void TearDown() override {
        // The flag is global. Left true, it could end the wait in the next SetUp before that
        // test's loading had run.
        GlobalGameStateManager::SetInitialized(false);
        QuestManager::ResetForTests();
        ProjectQuestDatabase::ResetForTests();
        OnboardingWorld::TearDown();
    }

    // The popup on screen, after a frame for its buttons to be bound.
    TodaysTasksPopup* Open() {
        // Goes through the button's controller rather than creating a popup, so the button's own
        // state is covered as well.
        view->OpenPopup();
        engine->Step();
        return Shown();
    }
    // Looks for a popup that is active together with its parents, which leaves out closed ones.
    // Gives null when none is on screen.
    static TodaysTasksPopup* Shown() {
        for (TodaysTasksPopup* popup : eng::GameObject::FindObjectsOfType<TodaysTasksPopup>())
            if (popup->gameObject()->ActiveInHierarchy()) return popup;
        return nullptr;
    }
    std::vector<ActiveQuest> Set() const { return tasks->GetTodaysActiveQuest(); }
    // The quest must exist in the database, since the result is used without a check.
    int Goal(const ActiveQuest& quest) const { return ProjectQuestDatabase::FindProjectQuestData(quest.questId)->goal; }
    // Sends one update per unit of the goal, so it finishes a quest exactly when that quest starts
    // from zero.
    void Finish(const ActiveQuest& quest) {
        for (int i = 0; i < Goal(quest); ++i) tasks->UpdateTask(quest.questId);
    }
    void FinishAll() {
        // Set returns a copy, so the updates made inside the loop cannot disturb it.
        for (const ActiveQuest& quest : Set()) Finish(quest);
    }
    // A null pointer counts as not showing. Only the object's own flag is read, so a hidden parent
    // makes no difference.
    static bool Showing(const eng::Component* c) { return c != nullptr && c->gameObject()->ActiveSelf(); }
    static bool Showing(const eng::GameObject* o) { return o != nullptr && o->ActiveSelf(); }

    DailyTasksManager* tasks = nullptr;
    DailyTasksUIController* view = nullptr;
    CountingBatch batch;
    NotFinished steps;
};

TEST_F(TodaysTasks, TheTasksButtonOpensTheListWithProgressAndSendsTheDailyEventOncePerDay) {
    TodaysTasksPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::vector<ActiveQuest> set = Set();
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(popup->titleTMP->text, Localization::Get(popup->todaysTasksTitleLocalizationKey));
    EXPECT_EQ(popup->progressTMP->text, "0/3");
    EXPECT_TRUE(Showing(popup->rewardTMP.Get()));
    EXPECT_FALSE(Showing(popup->claimButton.Get()));
    EXPECT_FALSE(Showing(popup->countdownTMP.Get()));
    const std::shared_ptr<ProjectQuestData> first = ProjectQuestDatabase::FindProjectQuestData(set[0].questId);
    EXPECT_EQ(popup->progressTaskTMP1->text, "0/" + std::to_string(first->goal));
    EXPECT_EQ(popup->taskImage1->sprite, first->thumbnailResourcePath);
    EXPECT_FALSE(Showing(popup->taskCheckmark1.Get()));
    EXPECT_FALSE(view->quarnButton->IsInteractable()) << "the button waits while its popup shows";
    EXPECT_EQ(recorder->Count("Daily_Opened_Tasks_Popup"), 1);

    ASSERT_TRUE(popup->_closeButton->Press());
    EXPECT_TRUE(view->quarnButton->IsInteractable());
    // The second opening on the same day must show the popup again but leave the event count at 1.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(recorder->Count("Daily_Opened_Tasks_Popup"), 1) << "once a day";
}

TEST_F(TodaysTasks, FinishingTheThirdTaskWhileOpenShowsItsCheckmarkAndTheClaimButtonAtOnce) {
    const std::vector<ActiveQuest> set = Set();
    Finish(set[0]);
    Finish(set[1]);
    TodaysTasksPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Showing(popup->taskCheckmark1.Get()));
    EXPECT_FALSE(Showing(popup->progressTaskTMP1.Get()));
    EXPECT_FALSE(Showing(popup->claimButton.Get()));
    // The popup is already open and no frame is run before the checks, so the change has to arrive
    // within the update call itself.
    Finish(set[2]);
    EXPECT_TRUE(Showing(popup->taskCheckmark3.Get()));
    EXPECT_FALSE(Showing(popup->progressTaskTMP3.Get()));
    EXPECT_TRUE(Showing(popup->claimButton.Get()));
    EXPECT_FALSE(Showing(popup->rewardTMP.Get()));
    EXPECT_EQ(popup->progressTMP->text, "3/3");
}

TEST_F(TodaysTasks, ClaimClosesThenPaysAndTheReopenedPopupCountsDownToTomorrow) {
    FinishAll();
    TodaysTasksPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Pressing the button has to do three things before another frame runs: commit once, hide the
    // popup and mark the day as claimed.
    ASSERT_TRUE(popup->claimButton->Press());
    EXPECT_EQ(batch.commits, 1);
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
    EXPECT_TRUE(tasks->Claimed());

    TodaysTasksPopup* again = Open();
    ASSERT_NE(again, nullptr);
    // After a claim the same popup turns to tomorrow: another title, no progress or checkmarks,
    // and a countdown instead.
    EXPECT_EQ(again->titleTMP->text, Localization::Get(again->tomorrowsTasksTitleLocalizationKey));
    EXPECT_FALSE(Showing(again->claimButton.Get()));
    EXPECT_FALSE(Showing(again->progressGroup.Get()));
    EXPECT_FALSE(Showing(again->progressTaskTMP2.Get()));
    EXPECT_FALSE(Showing(again->taskCheckmark2.Get()));
    EXPECT_TRUE(Showing(again->countdownTMP.Get()));
    for (int second = 0; second < 3; ++second) {
        // Cleared in each round so that text left from the second before cannot pass the check.
        // The 1.1 s that follow are long enough for one tick.
        again->countdownTMP->text.clear();
        engine->StepFor(1.1);
        EXPECT_FALSE(again->countdownTMP->text.empty()) << "the countdown is written every second";
    }
}

TEST_F(TodaysTasks, AClosedPopupHearsNeitherTheCountdownNorTheTasks) {
    FinishAll();
    // Claimed directly, because the popup listens to the countdown only when it opens on a claimed
    // day.
    tasks->ClaimReward();
    // Others may already listen to the data event, so the test compares with this count instead of
    // expecting zero.
    const size_t dataListeners = tasks->onDataUpdated.Count();
    TodaysTasksPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(tasks->onResetCountdownUpdated.Empty());
    EXPECT_EQ(tasks->onDataUpdated.Count(), dataListeners + 1);

    ASSERT_TRUE(popup->_closeButton->Press());
    // Closing has to end both subscriptions. A handler left behind would still be called by a
    // later tick or task update.
    EXPECT_TRUE(tasks->onResetCountdownUpdated.Empty());
    EXPECT_EQ(tasks->onDataUpdated.Count(), dataListeners);
    engine->StepFor(2.5);   // the countdown ticks on with nobody listening
    EXPECT_TRUE(tasks->onResetCountdownUpdated.Empty());
}

struct StreakCase {
    int streak;
    bool streakShown;
    int box;   // 1, 2 or 3 for rewardBoxN
};
void PrintTo(const StreakCase& c, std::ostream* os) { *os << "streak " << c.streak; }
class TodaysTasksStreak : public TodaysTasks, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(TodaysTasksStreak, ShowsTheStreakOnlyAboveOneAndTheBoxOfItsSize) {
    const StreakCase c = GetParam();
    // Written straight into the saved data, and before Open, because the popup reads the streak as
    // it is shown.
    tasks->saveData.streak = c.streak;
    TodaysTasksPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Showing(popup->streakObject.Get()), c.streakShown);
    if (c.streakShown) {
        EXPECT_EQ(popup->streakTMP->text, Localization::Get(popup->streakLocalizationKey, std::to_string(c.streak)));
    }
    // Each box is compared with the expected number, so exactly one of the three may show.
    EXPECT_EQ(Showing(popup->rewardBox1.Get()), c.box == 1);
    EXPECT_EQ(Showing(popup->rewardBox2.Get()), c.box == 2);
    EXPECT_EQ(Showing(popup->rewardBoxN.Get()), c.box == 3);
}

// 0 and 1 both give the first box with no streak text, and 2 is the first value to show it. 3 and
// 6 share the last box, which stands for three or more.
INSTANTIATE_TEST_SUITE_P(Table, TodaysTasksStreak,
                         ::testing::Values(StreakCase{0, false, 1}, StreakCase{1, false, 1}, StreakCase{2, true, 2},
                                           StreakCase{3, true, 3}, StreakCase{6, true, 3}));

TEST_F(TodaysTasks, TheOnboardingsTaskStepShowsTheRealPopupAndFinishesAsItOpens) {
    // These steps are marked as finished first, so that the task step can be triggered on its own.
    for (TutorialKeys key : {TutorialKeys::OpenEgg, TutorialKeys::SetName, TutorialKeys::Closet, TutorialKeys::WelcomeMessage})
        TutorialManager::ForceFinish(key);
    ASSERT_TRUE(TutorialManager::Trigger(TutorialKeys::TaskPopup));
    // The popup is opened by the onboarding here, not by Open, so the test runs the frames itself
    // before looking for it.
    engine->Step();
    engine->Step();
    TodaysTasksPopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    // The step counts as finished while the popup is still open; closing it comes later and is not
    // what completes it.
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::TaskPopup));
    // This way of opening also sends the daily event, just as the tasks button does.
    EXPECT_EQ(recorder->Count("Daily_Opened_Tasks_Popup"), 1);
    EXPECT_EQ(popup->progressTMP->text, "0/3");
    EXPECT_FALSE(popup->taskTMP1->text.empty());
    ASSERT_TRUE(popup->_closeButton->Press());
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace bm::test
