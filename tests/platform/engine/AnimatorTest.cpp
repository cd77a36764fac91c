/*
 * Drives an Animator through small hand-built controllers on an engine that moves 0.1 s per Step,
 * so state lengths turn into exact step counts. Play and SetTrigger only leave a request; the next
 * Step acts on it, and the tests then read the current state. In AnimatorModel, behaviours
 * attached to states write to a shared journal, which shows the order of enter and exit hooks.
 * HeldPose looks at the position within a clip instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

// Behaviours are registered by type and attached by name, so a test cannot hand them its own list;
// they reach it through this pointer. It is null outside AnimatorModel, and the hooks do not check
// it, so no state with these behaviours may run there.
std::vector<std::string>* journal = nullptr;

// Notes each exit with the state current at that moment.
class ExitNote : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& a, const eng::AnimatorStateInfo& s) override {
        journal->push_back("exit " + s.name + " -> " + a.GetCurrentAnimatorStateInfo().name);
    }
    void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo& s) override { journal->push_back("enter " + s.name); }
};

// Switches its object off as its state ends.
class HideOnExit : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& a, const eng::AnimatorStateInfo&) override {
        journal->push_back("hide");
        a.gameObject()->SetActive(false);
    }
};

// A state gives its name, length in seconds, whether it loops, the state that follows and its
// behaviours. A transition gives source, trigger and target, and an empty source matches whatever
// state is current. closeBehaviour must be a registered name.
std::shared_ptr<eng::AnimatorController> PopupController(const char* closeBehaviour = "ExitNote") {
    auto c = std::make_shared<eng::AnimatorController>();
    c->defaultState = "idle";
    c->states = {{"idle", 0.f, true, "", {}},
                 {"open", 0.5f, false, "idle", {"ExitNote"}},
                 {"close", 0.5f, false, "idle", {closeBehaviour}},
                 {"spin", 1.f, true, "", {}}};
    c->transitions = {{"", "Spin", "spin"}, {"spin", "Stop", "idle"}};
    return c;
}

class AnimatorModel : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &notes;
        // Done before the controller that refers to these names is set.
        eng::StateBehaviourTypes::Register<ExitNote>("ExitNote");
        eng::StateBehaviourTypes::Register<HideOnExit>("HideOnExit");
        go = eng::GameObject::Create("Popup");
        animator = go->AddComponent<eng::Animator>();
        animator->SetController(PopupController());
    }
    void TearDown() override { journal = nullptr; }
    std::string Current() const { return animator->GetCurrentAnimatorStateInfo().name; }

    eng::Engine engine{{.stepped = true, .stepSeconds = 0.1}};
    std::vector<std::string> notes;
    eng::GameObject* go = nullptr;
    eng::Animator* animator = nullptr;
};

TEST_F(AnimatorModel, PlayStartsAtTheNextUpdateAndLeavesTheStateAfterItsLength) {
    EXPECT_EQ(Current(), "idle");
    animator->Play("open");
    EXPECT_EQ(Current(), "idle");
    engine.Step();
    EXPECT_EQ(Current(), "open");
    EXPECT_EQ(notes, (std::vector<std::string>{"enter open"}));
    // The step that entered the state already counted 0.1 s, so three more make 0.4 s and the one
    // after reaches 0.5 s and leaves.
    for (int i = 0; i < 3; ++i) engine.Step();   // 0.4 s into the 0.5 s state
    EXPECT_EQ(Current(), "open");
    engine.Step();
    EXPECT_EQ(Current(), "idle");
    // The exit hook runs once, with the next state already current.
    EXPECT_EQ(notes, (std::vector<std::string>{"enter open", "exit open -> idle"}));
    // idle loops and has no behaviours, so nothing more is written.
    engine.StepFor(2.0);
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(AnimatorModel, ATriggerFiresItsTransitionOnce) {
    animator->SetTrigger("Spin");
    engine.Step();
    EXPECT_EQ(Current(), "spin");
    engine.StepFor(3.0);   // a looping state stays
    EXPECT_EQ(Current(), "spin");
    animator->SetTrigger("Stop");
    engine.Step();
    EXPECT_EQ(Current(), "idle");
    animator->SetTrigger("Stop");   // no transition from idle: the trigger waits
    engine.Step();
    EXPECT_EQ(Current(), "idle");
    // Withdrawn because a waiting trigger stays set; it would otherwise take the animator out of
    // spin one update after it arrives.
    animator->ResetTrigger("Stop");
    animator->SetTrigger("Spin");
    engine.Step();
    EXPECT_EQ(Current(), "spin");
}

TEST_F(AnimatorModel, AWaitingTriggerIsTakenOnceItsStateComesAndANewControllerBringsItsOwnTriggers) {
    animator->SetTrigger("Stop");   // nothing from idle takes it
    engine.StepFor(1.0);
    EXPECT_EQ(Current(), "idle");
    EXPECT_TRUE(animator->GetTrigger("Stop"));
    animator->SetTrigger("Spin");
    // Both triggers are set, but an update takes one transition at most: this step goes to spin,
    // and only the next one uses Stop.
    engine.Step();
    EXPECT_EQ(Current(), "spin");
    engine.Step();   // the waiting one, from the state that takes it
    EXPECT_EQ(Current(), "idle");
    EXPECT_FALSE(animator->GetTrigger("Stop"));

    // The same states, other triggers: the old names no longer move it, the new ones do.
    auto renamed = PopupController();
    renamed->transitions = {{"", "Whirl", "spin"}, {"spin", "Halt", "idle"}, {"idle", "Pop", "open"}};
    animator->SetController(renamed);
    const std::pair<const char*, const char*> triggerThenState[] = {
        {"Spin", "idle"}, {"Pop", "open"}, {"Whirl", "spin"}, {"Halt", "idle"}};
    for (const auto& [trigger, state] : triggerThenState) {
        animator->SetTrigger(trigger);
        // One step is 0.1 s, so open, which lasts 0.5 s, is still current when Whirl is tried and
        // cannot have ended by itself.
        engine.Step();
        EXPECT_EQ(Current(), state) << "after " << trigger;
    }
}

TEST_F(AnimatorModel, AHookThatHidesItsObjectEndsTheUpdate) {
    animator->SetController(PopupController("HideOnExit"));
    animator->Play("close");
    engine.StepFor(1.0);
    // close ends after 0.5 s of this second. The update must stop once the hook has switched the
    // object off, and the steps that follow leave the inactive animator alone.
    EXPECT_EQ(notes, (std::vector<std::string>{"hide"}));
    EXPECT_FALSE(go->ActiveSelf());
    // Back on, the animator starts over from its default state.
    go->SetActive(true);
    EXPECT_EQ(Current(), "idle");
}

TEST_F(AnimatorModel, AnUnknownStateOrAnInactiveAnimatorIsNotPlayed) {
    const auto log = eng::LogCapture::Start();
    animator->Play("dance");
    go->SetActive(false);
    // The request is refused, not kept for later: after the object is back on, a step still leaves
    // it in idle. This and the unknown name account for the two warnings.
    animator->Play("open");
    go->SetActive(true);
    engine.Step();
    EXPECT_EQ(Current(), "idle");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 2);
    log->Stop();
}

TEST_F(AnimatorModel, AnUnscaledAnimatorRunsAtTimeScaleZero) {
    animator->updateUnscaled = true;
    eng::Time::SetTimeScale(0.f);
    animator->Play("open");
    // 0.7 s of unscaled time is enough to enter open and pass its 0.5 s length.
    engine.StepFor(0.7);
    // The time scale is global, so it is put back for the tests that follow.
    eng::Time::SetTimeScale(1.f);
    EXPECT_EQ(Current(), "idle");
}

TEST_F(AnimatorModel, AScaledAnimatorHoldsAtTimeScaleZero) {
    eng::Time::SetTimeScale(0.f);
    animator->Play("open");
    engine.StepFor(0.7);
    eng::Time::SetTimeScale(1.f);
    // At scale zero the request is still carried out, but the state gains no time, so it never
    // reaches its end.
    EXPECT_EQ(Current(), "open");
}

TEST(AnimatorHash, IsStableAndTellsNamesApart) {
    EXPECT_EQ(eng::Animator::StringToHash("open"), eng::Animator::StringToHash("open"));
    EXPECT_NE(eng::Animator::StringToHash("open"), eng::Animator::StringToHash("close"));
    EXPECT_EQ(static_cast<uint32_t>(eng::Animator::StringToHash("")), 2166136261u);
}

}  // namespace

namespace {

// A growth clip of 2 s that stays on its last frame, reached from anywhere by its trigger.
class HeldPose : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = std::make_shared<eng::AnimatorController>();
        c->defaultState = "Idle";
        // Grow neither loops nor names a following state, and there are no transitions, so Play is
        // the only way in and its end is held.
        c->states = {{"Idle", 1.f, true, "", {}}, {"Grow", 2.f, false, "", {}}};
        animator = eng::GameObject::Create("Sprout")->AddComponent<eng::Animator>();
        animator->SetController(c);
        // Lets Idle become the running state before a test asks for another.
        engine.Step();
    }
    // The position as a share of the state's length: 0.5 s into the 2 s clip is 0.25.
    float Share() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    eng::Engine engine{{.stepped = true, .stepSeconds = 0.1}};
    eng::Animator* animator = nullptr;
};

TEST_F(HeldPose, PlayingAtAShareEveryFrameHoldsThePoseAndStoppingLetsItPlayOn) {
    for (int frame = 0; frame < 5; ++frame) {
        animator->Play("Grow", 0, 0.3f);
        engine.Step();
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Grow");
        // The update that applies a given share adds no time of its own, so repeating the call
        // each frame keeps the pose exactly still.
        EXPECT_FLOAT_EQ(Share(), 0.3f) << "frame " << frame;
    }
    engine.Step();
    EXPECT_NEAR(Share(), 0.35f, 1e-4f) << "0.1 s of a 2 s clip";
    // Each step adds 0.1 / 2 = 0.05, so twenty steps add a full length to 0.35 and are sure to
    // reach the end.
    for (int frame = 0; frame < 20; ++frame) engine.Step();
    EXPECT_GE(Share(), 0.99f) << "played on to its end";
}

TEST_F(HeldPose, AShareOnAnotherLayerOrOfAnUnknownStateChangesNothing) {
    auto log = eng::LogCapture::Start();
    animator->Play("Grow", 1, 0.5f);
    animator->Play("Wilt", 0, 0.5f);
    engine.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    // The two refused calls log this text once between them.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "has no state"), 1);
    log->Stop();
    animator->Play("Grow");
    engine.Step();
    EXPECT_NEAR(Share(), 0.05f, 1e-4f) << "a plain play starts at the beginning and moves on in its first update";
}

}  // namespace
