/*
 * Checks when tutorial progress is sent as an "FTUE" analytics event: on focus loss, on quitting,
 * and when the "FinishedTuto" save flag becomes true. Each test starts analytics, may report a
 * finished step to TutorialManager, triggers one of these causes and then reads the events at the
 * test backend's intake. Events arrive in sending order, so a known last event marks the point
 * where everything before it has arrived, which also makes "nothing was sent" testable. Whether
 * the flag is set before or after StartAnalytics matters, because a tutorial that was finished
 * before the start sends no end event.
 */
#include <gtest/gtest.h>

#include "framework/save/SaveManager.h"
#include "shell/tutorial/TutorialBlock.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/online/backend/BackendTestSupport.h"

namespace {

using bm::FirebaseManager;
using Names = std::vector<std::string>;

class TutorialEvents : public onlinetest::BackendWorld {
protected:
    void SetUp() override {
        BackendWorld::SetUp();
        // This order is the "4" that the tests expect in the "stepTutorial" parameter.
        step.order = 4;
    }
    void StartAnalytics() {
        Manager(false);
        ASSERT_TRUE(Started());
        ASSERT_TRUE(Received(1));
    }
    // Focus back: "OnFocusApp" follows whatever was sent before it, so its arrival shows all of it.
    std::vector<devbackend::Analytics::Event> AfterFocusBack() {
        engine->Focus(true);
        EXPECT_TRUE(Until([&] { return !Received().empty() && Received().back() == "OnFocusApp"; }));
        return Intake().Events();
    }
    // The same without a focus change: a last event of the test's own.
    std::vector<devbackend::Analytics::Event> AfterAMarker() {
        FirebaseManager::SendEvents("Marker");
        EXPECT_TRUE(Until([&] { return !Received().empty() && Received().back() == "Marker"; }));
        return Intake().Events();
    }
    static void FinishTheTutorial(bool finished) {
        bm::SaveManager::SetPersistentVariable<bool>("System", "FinishedTuto", finished);
    }
    // Tests ask for a count rather than mere presence, so an event sent twice fails as clearly as
    // a missing one.
    static int CountOf(const std::vector<devbackend::Analytics::Event>& events, const std::string& name) {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
    }
    bm::TutorialBlock step;
};

TEST_F(TutorialEvents, FocusLostAfterAStepSendsItsProgressOnce) {
    StartAnalytics();
    bm::TutorialManager::UpdateLastFinishedBlock(&step);
    // Taken before the focus is lost, because the manager stores the current time at that moment
    // and the stored text must match this one.
    const std::string now = eng::DateTime::Now().ToString();
    engine->Focus(false);
    const auto events = AfterFocusBack();
    ASSERT_EQ(CountOf(events, "FTUE"), 1);
    // The last event is the "OnFocusApp" that ended the wait, so the progress event must stand
    // directly before it. With three events in all, this is index 1.
    const auto& ftue = events[events.size() - 2];
    EXPECT_EQ(ftue.name, "FTUE");
    EXPECT_EQ(ftue.ParameterNames(), (Names{"timeStamp", "Level", "userID", "complete", "stepTutorial"}));
    EXPECT_EQ(ftue.Parameter("complete"), "false");
    EXPECT_EQ(ftue.Parameter("stepTutorial"), "4");
    EXPECT_EQ(eng::PlayerPrefs::GetString(FirebaseManager::TutorialTrackingKey), "true");
    EXPECT_EQ(eng::PlayerPrefs::GetString(FirebaseManager::ApplicationQuitPauseKey), now);
    // The focus event carries the three common parameters alone; "complete" and "stepTutorial"
    // belong to the progress event.
    EXPECT_EQ(events.back().ParameterNames(), (Names{"timeStamp", "Level", "userID"}));
}

TEST_F(TutorialEvents, FocusLostBeforeAnyStepSendsNothing) {
    StartAnalytics();
    engine->Focus(false);
    EXPECT_EQ(CountOf(AfterFocusBack(), "FTUE"), 0);
    // The tracking key must be missing altogether, not just hold another value: without a finished
    // step nothing is recorded as sent.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(FirebaseManager::TutorialTrackingKey));
}

TEST_F(TutorialEvents, FocusLostOnceTheTutorialIsFinishedSendsNothing) {
    // Set before the start, so the finished step reported below falls into a tutorial that is
    // already over.
    FinishTheTutorial(true);
    StartAnalytics();
    bm::TutorialManager::UpdateLastFinishedBlock(&step);
    engine->Focus(false);
    EXPECT_EQ(CountOf(AfterFocusBack(), "FTUE"), 0);
}

TEST_F(TutorialEvents, QuittingDuringTheTutorialSendsItsProgress) {
    StartAnalytics();
    bm::TutorialManager::UpdateLastFinishedBlock(&step);
    engine->Quit();
    // After quitting, no marker event is sent behind the progress, so the wait looks for "FTUE"
    // itself as the newest event.
    ASSERT_TRUE(Until([&] { return Received().back() == "FTUE"; }));
}

// Sent once, when the flag becomes true, however often it is written after.
TEST_F(TutorialEvents, TheEndOfTheTutorialIsSentOnceWhenItsFlagBecomesTrue) {
    StartAnalytics();
    bm::TutorialManager::UpdateLastFinishedBlock(&step);
    // The writes run false, true, true, false, true. The flag turns from false to true twice, and
    // the second turn must not send the event again.
    FinishTheTutorial(false);
    FinishTheTutorial(true);
    FinishTheTutorial(true);
    FinishTheTutorial(false);
    FinishTheTutorial(true);
    const auto events = AfterAMarker();
    ASSERT_EQ(CountOf(events, "FTUE"), 1);
    // Stands directly before "Marker", the last event.
    const auto& ftue = events[events.size() - 2];
    EXPECT_EQ(ftue.Parameter("complete"), "true");
    EXPECT_EQ(ftue.Parameter("stepTutorial"), "4");
}

// No step finished in this run (the tutorial ended by other means): the event goes without one.
TEST_F(TutorialEvents, TheEndOfTheTutorialWithoutAFinishedStepLeavesTheStepOut) {
    StartAnalytics();
    FinishTheTutorial(true);
    const auto events = AfterAMarker();
    ASSERT_EQ(CountOf(events, "FTUE"), 1);
    const auto& ftue = events[events.size() - 2];
    // The "stepTutorial" parameter is left out entirely instead of being sent with a placeholder
    // value.
    EXPECT_EQ(ftue.ParameterNames(), (Names{"timeStamp", "Level", "userID", "complete"}));
    EXPECT_EQ(ftue.Parameter("complete"), "true");
}

TEST_F(TutorialEvents, ATutorialFinishedBeforeTheStartSendsNoEndEvent) {
    FinishTheTutorial(true);
    StartAnalytics();
    bm::TutorialManager::UpdateLastFinishedBlock(&step);
    // Turns the flag from false to true during the run. That alone would send the event, but a
    // tutorial finished before the start keeps it from being sent.
    FinishTheTutorial(false);
    FinishTheTutorial(true);
    EXPECT_EQ(CountOf(AfterAMarker(), "FTUE"), 0);
}

}  // namespace
