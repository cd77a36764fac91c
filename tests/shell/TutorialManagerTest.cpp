/*
 * Exercises the TutorialManager registry: how a step goes from untouched to triggered to finished,
 * what the save keeps of that, and how a missing key or an unreadable registry is reported. The
 * manager is reached through static functions, so its state outlives an engine, and a test that
 * needs a fresh read calls ResetForTests after changing the data root. On a fresh save OpenEgg can
 * start at once, while Closet is held back by its prerequisite; the ordering tests build on that
 * difference.
 */
#include <gtest/gtest.h>

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"
#include "tests/shell/OnboardingTestSupport.h"

namespace bm::test {
namespace {

class Tutorial : public OnboardingWorld {};

TEST_F(Tutorial, FlagsAreTheSavedBoolsOfTheTutorialCollectionNamedByStepId) {
    const auto blocks = TutorialManager::Blocks();
    ASSERT_EQ(blocks.size(), 5u);
    for (TutorialKeys key : {TutorialKeys::OpenEgg, TutorialKeys::SetName, TutorialKeys::Closet, TutorialKeys::TaskPopup,
                             TutorialKeys::WelcomeMessage}) {
        const TutorialBlock* block = blocks.at(key);
        const std::string id = std::to_string(static_cast<int>(key));
        EXPECT_EQ(block->Id(), static_cast<int>(key));
        EXPECT_EQ(block->triggeredState.SaveKey(), "Triggered_" + id);
        EXPECT_EQ(block->finishedState.SaveKey(), "Finished_" + id);
        // Setting one flag must leave its sibling alone. The fallback passed to each read below is
        // the opposite of the expected value, so an entry that was not saved fails the check
        // instead of passing by default.
        TutorialManager::SetState(key, TutorialBlockStateType::Finished, true);
        EXPECT_TRUE(SaveManager::GetPersistentVariable<bool>("Tutorial", "Finished_" + id, false)) << id;
        EXPECT_FALSE(SaveManager::GetPersistentVariable<bool>("Tutorial", "Triggered_" + id, true)) << id;
    }
}

// Steps ask the registry every frame: a fault in it shows one line, not one per question.
TEST_F(Tutorial, AKeyTheRegistryLacksIsReportedOnce) {
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(TutorialManager::Finished(TutorialKeys::None));
        EXPECT_FALSE(TutorialManager::CanTrigger(TutorialKeys::None));
    }
    // Ten questions were asked, two in each of five frames, yet one line is logged.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The tutorial registry has no block with the key 0"), 1);
}

TEST_F(Tutorial, ARegistryThatDoesNotLoadIsReportedOnceByItsLoad) {
    const eng::test::TempDir empty{"bm-no-tutorial"};
    // The JSON stops right after the opening bracket of the list, so the file is found but cannot
    // be parsed. The reset comes after the root has changed, so that the next question loads from
    // the new folder.
    eng::test::WriteFile(empty.path() / "Others" / "TutorialManager.json", R"({"blocks": [)");
    eng::Resources::SetDataRoot(empty.path());
    TutorialManager::ResetForTests();
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(TutorialManager::Finished(TutorialKeys::OpenEgg));
        EXPECT_FALSE(TutorialManager::Trigger(TutorialKeys::SetName, [] {}));
    }
    EXPECT_TRUE(TutorialManager::Blocks().empty());
    // A single error in total also shows that the keys absent from the empty registry are not
    // reported on top of the failed load.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "\"Others/TutorialManager\" is not valid JSON"), 1);
}

TEST_F(Tutorial, AStepWithItsPrerequisiteFinishedTriggersOnce) {
    int runs = 0;
    EXPECT_TRUE(TutorialManager::Trigger(TutorialKeys::OpenEgg, [&] { ++runs; }));
    EXPECT_TRUE(TutorialManager::Triggered(TutorialKeys::OpenEgg));
    // The second request is refused and its callback is not run, which is why the counter stays at
    // 1.
    EXPECT_FALSE(TutorialManager::Trigger(TutorialKeys::OpenEgg, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
}

TEST_F(Tutorial, AStepAskedForWhileAnotherRunsWaitsAndRunsAfterIt) {
    ASSERT_TRUE(TutorialManager::Trigger(TutorialKeys::OpenEgg));
    int runs = 0;
    // False here means postponed, not dropped: the callback is kept and runs inside
    // Finish(OpenEgg) below. It captures a local by reference, so that local has to live until
    // then.
    EXPECT_FALSE(TutorialManager::Trigger(TutorialKeys::SetName, [&] { ++runs; }));
    EXPECT_FALSE(TutorialManager::Triggered(TutorialKeys::SetName));
    EXPECT_TRUE(TutorialManager::Finish(TutorialKeys::OpenEgg));
    EXPECT_TRUE(TutorialManager::Triggered(TutorialKeys::SetName));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TutorialManager::LastFinishedBlock(), TutorialManager::Blocks().at(TutorialKeys::OpenEgg));
}

TEST_F(Tutorial, AStepWhosePrerequisiteIsNotFinishedCannotTrigger) {
    // An unfinished prerequisite refuses the step outright.
    EXPECT_FALSE(TutorialManager::CanTrigger(TutorialKeys::Closet));
    EXPECT_FALSE(TutorialManager::Trigger(TutorialKeys::Closet));
    EXPECT_FALSE(TutorialManager::Triggered(TutorialKeys::Closet));
}

TEST_F(Tutorial, FinishNeedsATriggeredStepAndForceFinishDoesNot) {
    EXPECT_FALSE(TutorialManager::Finish(TutorialKeys::SetName));
    EXPECT_TRUE(TutorialManager::ForceFinish(TutorialKeys::SetName));
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::SetName));
    // Reset takes back the finished flag as well, and as SetName was the one finished step,
    // AnyFinished turns false with it.
    TutorialManager::Reset(TutorialKeys::SetName);
    EXPECT_FALSE(TutorialManager::Finished(TutorialKeys::SetName));
    EXPECT_FALSE(TutorialManager::AnyFinished());
}

TEST_F(Tutorial, ARunThatStoppedMidStepClearsTheTriggeredFlagAtFirstUse) {
    ASSERT_TRUE(TutorialManager::Trigger(TutorialKeys::OpenEgg));
    TutorialManager::ForceFinish(TutorialKeys::SetName);
    // Closet cannot be triggered by the normal route here, so its flag is written directly. The
    // save then holds two steps stopped midway and one finished.
    TutorialManager::SetState(TutorialKeys::Closet, TutorialBlockStateType::Triggered, true);
    // A new run: a new engine, so no controller yet, and the registry read afresh.
    SaveManager::Serialize();
    // The old engine is destroyed before the next is built; assigning the new one straight away
    // would construct it while the first still existed.
    engine.reset();
    TutorialManager::ResetForTests();
    engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
    EXPECT_FALSE(TutorialManager::Triggered(TutorialKeys::OpenEgg));
    EXPECT_FALSE(TutorialManager::Triggered(TutorialKeys::Closet));
    EXPECT_TRUE(TutorialManager::Finished(TutorialKeys::SetName));
    // The cleared flag lets the interrupted step start again, where a stale one would have refused
    // it as already triggered.
    EXPECT_TRUE(TutorialManager::Trigger(TutorialKeys::OpenEgg));
}

TEST_F(Tutorial, AStepComponentOfAFinishedStepRemovesItsObject) {
    MakeOnboarding();
    TutorialManager::ForceFinish(TutorialKeys::SetName);
    // The step is finished before its component exists. The object is still there right after
    // creation and is gone after one engine step.
    auto* late = Step<SetNameTutorialStep>("LateNaming", TutorialKeys::SetName);
    ASSERT_NE(late, nullptr);
    engine->Step();
    EXPECT_EQ(eng::GameObject::Find("LateNaming"), nullptr);
}

}  // namespace
}  // namespace bm::test
