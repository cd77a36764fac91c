/*
 * Checks the start-up sequence of the global game manager: the order of its steps, the moment it
 * calls itself initialized, and whether it ends in the default scene or in the onboarding. Small
 * services write their name into a shared journal when the loading calls them. Start plugs them
 * into the references and then runs the engine for two seconds, in which the loading happens, so a
 * test sets its flags and prefs before calling Start.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/PlayerPrefs.h"
#include "tests/shell/SpineTestSupport.h"

namespace {

// Later subsystems' start-up steps that write down when they ran and what the game shell said then.
struct Journal {
    // The two lists grow together: initializedAt[i] is what the manager reported while steps[i]
    // ran.
    std::vector<std::string> steps;
    std::vector<bool> initializedAt;
    void Note(const std::string& step) {
        steps.push_back(step);
        initializedAt.push_back(bm::GlobalGameStateManager::Initialized());
    }
};

struct Level : bm::LevelService {
    Journal* j;
    bool fail = false;
    explicit Level(Journal* journal) : j(journal) {}
    void Load() override {
        // Noted before the throw, so a failing load still shows in the journal.
        j->Note("level");
        if (fail) throw std::runtime_error("bad level record");
    }
};
struct Tasks : bm::DailyTasksService {
    Journal* j;
    explicit Tasks(Journal* journal) : j(journal) {}
    void Init() override { j->Note("tasks"); }
};
struct Talks : bm::ConversationsService {
    Journal* j;
    explicit Talks(Journal* journal) : j(journal) {}
    void Init() override { j->Note("conversations"); }
};
struct Narrative : bm::NarrativeDataService {
    Journal* j;
    explicit Narrative(Journal* journal) : j(journal) {}
    void Load() override { j->Note("activity database"); }
};
struct Partner : bm::PartnerService {
    Journal* j;
    explicit Partner(Journal* journal) : j(journal) {}
    void Init() override { j->Note("partner"); }
    void OnboardingFetalPosition() override { j->Note("fetal position"); }
    void OnboardingHatch() override { j->Note("hatch"); }
};
struct Onboarding : bm::OnboardingService {
    Journal* j;
    bool finished = true;
    explicit Onboarding(Journal* journal) : j(journal) {}
    bool IsFinished() const override { return finished; }
    void Init() override { j->Note("onboarding"); }
    void FinishDressUpStep() override { j->Note("dress-up step"); }
    void TriggerWelcomeStep() override { j->Note("welcome step"); }
};

class GlobalLoading : public bm::test::SpineWorld {
protected:
    // The services have to be in the references before the engine steps, because the loading calls
    // them from there. The data-loaded event is noted in the same journal, which places it among
    // the service calls.
    void Start(bool onboardingFinished = true) {
        MakeGlobals(false);
        onboarding.finished = onboardingFinished;
        refs->levelManager = &level;
        refs->dailyTasksManager = &tasks;
        refs->conversationsManager = &talks;
        refs->narrativeDataManager = &narrative;
        refs->partnerController = &partner;
        refs->onboardingManager = &onboarding;
        subscription = dataLoaded.Subscribe([this] { journal.Note("data-loaded"); });
        engine->StepFor(2.0);
    }

    // Declared before the services that keep its address, so it is built before them and destroyed
    // after them.
    Journal journal;
    Level level{&journal};
    Tasks tasks{&journal};
    Talks talks{&journal};
    Narrative narrative{&journal};
    Partner partner{&journal};
    Onboarding onboarding{&journal};
    eng::Subscription subscription;
};

TEST_F(GlobalLoading, LoadsInOrderRaisesTheEventBeforeThePartnerAndPushesTheDefaultScene) {
    Start();
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"level", "tasks", "conversations", "activity database",
                                                       "data-loaded", "partner"}));
    // One false for each of the six steps: the manager counts as initialized only after the
    // partner has been set up.
    EXPECT_EQ(journal.initializedAt, (std::vector<bool>{false, false, false, false, false, false}));
    EXPECT_TRUE(bm::GlobalGameStateManager::Initialized());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::GlobalGameStateManager::TutorialFinishedKey), 1);
    EXPECT_FALSE(bm::PopupNavigationController::AllowBackButton);
    // The logs come in the loading order.
    const std::vector<std::string> lines{"-- DATABASE LOAD ---", "-- LEVEL MANAGER LOAD ---", "-- DAILY TASK LOAD ---",
                                         "-- CONVERSATIONS LOAD ---", "-- ACTIVITY DATABASE LOAD ---",
                                         "ON GAME DATA LOADED GAME EVENT SEND",
                                         "TUFTLING INITIALIZED", "NOTIFICATIONS INITIALIZED"};
    size_t at = 0;
    for (const auto& entry : log->Entries())
        if (at < lines.size() && entry.text.find(lines[at]) != std::string::npos) ++at;
    EXPECT_EQ(at, lines.size());
    // The opened scene put the global machine in its idle state.
    EXPECT_EQ(bm::GlobalGameStateManager::StateMachine()->CurrentState(), bm::GlobalGameStateManager::IdleState());
}

// The key starts at 2 here and must survive the loading, while the test above sees it become 1.
// The default scene opens either way.
TEST_F(GlobalLoading, TutorialFinishedIsWrittenOnlyWhereItWasZero) {
    // Any value but 0 stays as it is.
    eng::PlayerPrefs::SetInt(bm::GlobalGameStateManager::TutorialFinishedKey, 2);
    Start();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::GlobalGameStateManager::TutorialFinishedKey), 2);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
}

// The exception costs only the step that threw it: one error is logged, the later steps run
// through to the partner, and the game still becomes initialized and opens its scene.
TEST_F(GlobalLoading, FailingStepIsLoggedAndTheLoadingGoesOnToTheHandOver) {
    level.fail = true;
    Start();
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "bad level record"), 1);
    EXPECT_EQ(journal.steps.back(), "partner");
    EXPECT_TRUE(bm::GlobalGameStateManager::Initialized());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
}

// Here the onboarding takes the place of the scene push. The stack stays empty, the tutorial key
// stays 0 and the machine rests in the tutorial state.
TEST_F(GlobalLoading, UnfinishedOnboardingResumesInsteadOfPushing) {
    Start(false);
    EXPECT_EQ(journal.steps.back(), "onboarding");
    EXPECT_TRUE(navigation->scenesStack.empty());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::GlobalGameStateManager::TutorialFinishedKey), 0);
    EXPECT_EQ(bm::GlobalGameStateManager::StateMachine()->CurrentState(),
              bm::GlobalGameStateManager::ShowingTutorialState());
}

TEST_F(GlobalLoading, SecondManagerRemovesItselfAndLeavesTheFirstInCharge) {
    Start();
    bm::ProjectReferencesManager* first = bm::GlobalGameStateManager::References();
    bm::StateMachine* machine = bm::GlobalGameStateManager::StateMachine();
    auto* other = eng::GameObject::Create("Other");
    auto* second = other->AddComponent<bm::GlobalGameStateManager>();
    second->referencesManager = other->AddComponent<bm::ProjectReferencesManager>();
    // A different scene name, so that a takeover by the second manager would show in DefaultScene.
    second->defaultScene = "A";
    engine->StepFor(0.5);
    EXPECT_EQ(other->GetComponent<bm::GlobalGameStateManager>(), nullptr);
    EXPECT_EQ(bm::GlobalGameStateManager::References(), first);
    EXPECT_EQ(bm::GlobalGameStateManager::StateMachine(), machine);
    EXPECT_EQ(bm::GlobalGameStateManager::DefaultScene(), "MainRoom");
    // Still the six steps of the first loading, so the second manager did not load anything again.
    EXPECT_EQ(journal.steps.size(), 6u);
}

}  // namespace
