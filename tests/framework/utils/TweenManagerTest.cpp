#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/utils/Easings.h"
#include "framework/utils/TweenManager.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace {

using bm::Tween;
using bm::TweenManager;

// One engine per test, stepped by a quarter second (frames are capped at a third of a second).
class TweenManagerTest : public ::testing::Test {
protected:
    void TearDown() override { eng::Time::SetTimeScale(1.f); }

    static std::shared_ptr<Tween> Linear(const std::string& id, float duration, Tween::Callback onUpdate = nullptr,
                                         Tween::Callback onFinish = nullptr) {
        return TweenManager::Create(std::make_shared<Tween::Config>(id, 0.f, 1.f, duration), Tween::Easing(&bm::Easings::ComputeLinear),
                                    std::move(onUpdate), std::move(onFinish));
    }

    eng::Engine engine{eng::Engine::Options{true, 0.25}};
};

TEST_F(TweenManagerTest, AdvancesOncePerFrameByTheFrameStep) {
    std::vector<float> progress;
    int finishes = 0;
    auto tween = Linear("move", 1.f, [&](Tween& t) { progress.push_back(t.Progress); }, [&](Tween&) { ++finishes; });
    for (int i = 0; i < 3; ++i) engine.Step();
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    engine.Step();
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(tween->Value, 1.f);
    EXPECT_EQ(tween->CurrentState, Tween::State::Stopped);
    engine.StepFor(1.0);
    EXPECT_EQ(progress.size(), 4u);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TweenManagerTest, MakesOnePersistentRootObject) {
    Linear("a", 1.f);
    Linear("b", 1.f);
    eng::GameObject* root = eng::GameObject::Find("TweenManager");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<TweenManager>(), nullptr);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<TweenManager>().size(), 1u);
}

TEST_F(TweenManagerTest, MoreManagersDoNotAdvanceTweensMoreOften) {
    auto tween = Linear("move", 2.f);
    eng::GameObject::Create("Extra")->AddComponent<TweenManager>();
    eng::GameObject::Create("Another")->AddComponent<TweenManager>();
    engine.Step();
    engine.Step();
    EXPECT_FLOAT_EQ(tween->Progress, 0.25f);
}

TEST_F(TweenManagerTest, NewTweenUnderSameIdReplacesTheOldOneSilently) {
    int oldUpdates = 0;
    int oldFinishes = 0;
    auto old = Linear("camera", 1.f, [&](Tween&) { ++oldUpdates; }, [&](Tween&) { ++oldFinishes; });
    engine.Step();
    auto replacement = Linear("camera", 1.f);
    EXPECT_EQ(old->CurrentState, Tween::State::Stopped);
    engine.StepFor(2.0);
    EXPECT_EQ(oldUpdates, 1);
    EXPECT_EQ(oldFinishes, 0);
    EXPECT_EQ(replacement->CurrentState, Tween::State::Stopped);
    EXPECT_EQ(replacement->Value, 1.f);
}

TEST_F(TweenManagerTest, TweenMadeByACallbackStartsNextFrame) {
    std::shared_ptr<Tween> child;
    Linear("parent", 0.25f, nullptr, [&](Tween&) { child = Linear("child", 1.f); });
    engine.Step();   // the parent finishes and makes the child
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Progress, 0.f);
    engine.Step();
    EXPECT_FLOAT_EQ(child->Progress, 0.25f);
}

TEST_F(TweenManagerTest, ReplacementDuringTheAdvanceIsTheOneAdvanced) {
    // Keys advance in order; "a" replaces "b" before b's turn comes up.
    std::shared_ptr<Tween> replacement;
    auto b = Linear("b", 1.f);
    Linear("a", 0.25f, nullptr, [&](Tween&) { replacement = Linear("b", 1.f); });
    engine.Step();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(b->CurrentState, Tween::State::Stopped);
    EXPECT_FLOAT_EQ(replacement->Progress, 0.25f);
}

TEST_F(TweenManagerTest, StopByIdReachesEveryOwner) {
    eng::GameObject* first = eng::GameObject::Create("First");
    eng::GameObject* second = eng::GameObject::Create("Second");
    int finishes = 0;
    auto a = TweenManager::Create(std::make_shared<Tween::Config>(*first, "focus", 0.f, 1.f, 1.f), bm::Easings::All::Linear,
                                  nullptr, [&](Tween&) { ++finishes; });
    auto b = TweenManager::Create(std::make_shared<Tween::Config>(*second, "focus", 0.f, 1.f, 1.f), bm::Easings::All::Linear,
                                  nullptr, [&](Tween&) { ++finishes; });
    auto other = Linear("other", 1.f);
    engine.Step();
    TweenManager::StopTween("focus", Tween::StopAction::DoNothing);
    EXPECT_EQ(a->CurrentState, Tween::State::Stopped);
    EXPECT_EQ(b->CurrentState, Tween::State::Stopped);
    EXPECT_EQ(other->CurrentState, Tween::State::Running);
    EXPECT_EQ(finishes, 0);
}

TEST_F(TweenManagerTest, StopWithCallFinishLeavesTheValueWhereItStood) {
    std::vector<float> finishedAt;
    auto a = Linear("zoom", 1.f, nullptr, [&](Tween& t) { finishedAt.push_back(t.Value); });
    engine.Step();
    TweenManager::StopTween("zoom", Tween::StopAction::CallFinish);
    TweenManager::StopTween("zoom", Tween::StopAction::CallFinish);
    EXPECT_EQ(finishedAt, std::vector<float>{0.25f});
}

TEST_F(TweenManagerTest, StopVisitsOnlyTweensRegisteredAtTheCall) {
    eng::GameObject* owner = eng::GameObject::Create("Owner");
    std::shared_ptr<Tween> madeDuringStop;
    TweenManager::Create(std::make_shared<Tween::Config>(*owner, "pan", 0.f, 1.f, 1.f), bm::Easings::All::Linear, nullptr,
                         [&](Tween&) {
                             madeDuringStop = TweenManager::Create(std::make_shared<Tween::Config>(*owner, "pan2", 0.f, 1.f, 1.f),
                                                                   bm::Easings::All::Linear, nullptr, nullptr);
                         });
    TweenManager::StopTween(*owner, Tween::StopAction::CallFinish);
    ASSERT_NE(madeDuringStop, nullptr);
    EXPECT_EQ(madeDuringStop->CurrentState, Tween::State::Running);
}

TEST_F(TweenManagerTest, OwnerFormsTouchOnlyThatOwner) {
    eng::GameObject* first = eng::GameObject::Create("First");
    eng::GameObject* second = eng::GameObject::Create("Second");
    auto a = TweenManager::Create(std::make_shared<Tween::Config>(*first, "x", 0.f, 1.f, 2.f), bm::Easings::All::Linear,
                                  nullptr, nullptr);
    auto b = TweenManager::Create(std::make_shared<Tween::Config>(*second, "x", 0.f, 1.f, 2.f), bm::Easings::All::Linear,
                                  nullptr, nullptr);
    EXPECT_NE(a->CurrentConfig->UniqueId, b->CurrentConfig->UniqueId);   // both registered
    TweenManager::PauseTween(*first);
    engine.Step();
    EXPECT_EQ(a->Progress, 0.f);
    EXPECT_FLOAT_EQ(b->Progress, 0.125f);
    TweenManager::ResumeTween(*first);
    engine.Step();
    EXPECT_FLOAT_EQ(a->Progress, 0.125f);
    TweenManager::StopTween(*second, Tween::StopAction::DoNothing);
    EXPECT_EQ(a->CurrentState, Tween::State::Running);
    EXPECT_EQ(b->CurrentState, Tween::State::Stopped);
}

TEST_F(TweenManagerTest, PauseAndResumeById) {
    auto tween = Linear("shake", 2.f);
    TweenManager::PauseTween("shake");
    engine.StepFor(1.0);
    EXPECT_EQ(tween->Progress, 0.f);
    EXPECT_EQ(tween->CurrentState, Tween::State::Paused);
    TweenManager::ResumeTween("shake");
    engine.Step();
    EXPECT_FLOAT_EQ(tween->Progress, 0.125f);
    TweenManager::StopTween("shake", Tween::StopAction::DoNothing);
    TweenManager::ResumeTween("shake");
    EXPECT_EQ(tween->CurrentState, Tween::State::Stopped);
}

TEST_F(TweenManagerTest, DelayFiresWhenItsScaledStepsReachTheTime) {
    eng::GameObject* owner = eng::GameObject::Create("Owner");
    int calls = 0;
    int64_t firedInFrame = -1;
    TweenManager::Delay(*owner, "wait", 1.5f, false, [&](Tween&) {
        ++calls;
        firedInFrame = eng::Time::FrameCount();
    });
    const int64_t firstFrame = eng::Time::FrameCount();
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(firedInFrame - firstFrame, 5);   // the sixth advance: 6 x 0.25 s
}

TEST_F(TweenManagerTest, UnscaledTweensIgnoreTheTimeScale) {
    eng::GameObject* owner = eng::GameObject::Create("Owner");
    int scaledCalls = 0;
    int unscaledCalls = 0;
    TweenManager::Delay(*owner, "scaled", 0.5f, false, [&](Tween&) { ++scaledCalls; });
    TweenManager::Delay(*owner, "unscaled", 0.5f, true, [&](Tween&) { ++unscaledCalls; });
    eng::Time::SetTimeScale(0.f);
    engine.StepFor(1.0);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    eng::Time::SetTimeScale(1.f);
    engine.StepFor(1.0);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenManagerTest, FlagFormUsesTheEasingOfThatFlag) {
    auto tween = TweenManager::Create(std::make_shared<Tween::Config>("ease", 0.f, 100.f, 1.f), bm::Easings::All::EaseInQuad,
                                      nullptr, nullptr);
    engine.Step();
    engine.Step();
    EXPECT_FLOAT_EQ(tween->Value, 25.f);
}

TEST_F(TweenManagerTest, CurveFormEasesByTheCurveAtTheProgress) {
    // Up to a peak and back to a quarter: neither linear nor ending on EndValue.
    eng::AnimationCurve curve{eng::Keyframe(0.f, 0.f), eng::Keyframe(0.5f, 1.f), eng::Keyframe(1.f, 0.25f)};
    std::vector<float> values;
    float valueAtFinish = 0.f;
    auto tween = TweenManager::Create(std::make_shared<Tween::Config>("curve", 10.f, 20.f, 1.f), curve,
                                      [&](Tween& t) { values.push_back(t.Value); },
                                      [&](Tween& t) { valueAtFinish = t.Value; });
    // The tween holds its own copy of the curve.
    curve.AddKey(0.75f, 100.f);
    engine.StepFor(2.0);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 15.f);
    EXPECT_FLOAT_EQ(values[1], 20.f);
    EXPECT_FLOAT_EQ(values[2], 16.25f);
    EXPECT_FLOAT_EQ(values[3], 12.5f);
    EXPECT_FLOAT_EQ(valueAtFinish, 12.5f);
    EXPECT_EQ(tween->CurrentState, Tween::State::Stopped);
}

TEST_F(TweenManagerTest, RunningTweensCarryOnIntoTheNextScene) {
    eng::SceneManager::RegisterScene("Next", 1, [](eng::Scene&) { eng::GameObject::Create("NextRoot"); });
    int finishes = 0;
    auto tween = TweenManager::Create(std::make_shared<Tween::Config>("fade", 0.f, 1.f, 3.f), bm::Easings::All::Linear,
                                      nullptr, [&](Tween&) { ++finishes; });
    engine.Step();
    const auto load = eng::SceneManager::LoadSceneAsync("Next", eng::LoadSceneMode::Single);
    ASSERT_TRUE(engine.StepUntil([&] { return load->isDone(); }, 10));
    ASSERT_NE(eng::GameObject::Find("NextRoot"), nullptr);

    eng::GameObject* root = eng::GameObject::Find("TweenManager");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scene()->name(), "DontDestroyOnLoad");
    const float before = tween->Progress;
    engine.Step();
    EXPECT_GT(tween->Progress, before);
    engine.StepFor(3.0);
    EXPECT_EQ(finishes, 1);
}

TEST(TweenManagerLifetime, RegistryEndsWithItsEngine) {
    std::shared_ptr<Tween> fromFirstRun;
    int updates = 0;
    {
        eng::Engine engine{eng::Engine::Options{true, 0.25}};
        fromFirstRun = TweenManager::Create(std::make_shared<Tween::Config>("left", 0.f, 1.f, 10.f),
                                            bm::Easings::All::Linear, [&](Tween&) { ++updates; }, nullptr);
        engine.Step();
    }
    eng::Engine engine{eng::Engine::Options{true, 0.25}};
    auto fresh = TweenManager::Create(std::make_shared<Tween::Config>("fresh", 0.f, 1.f, 1.f), bm::Easings::All::Linear,
                                      nullptr, nullptr);
    engine.Step();
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(fresh->Progress, 0.25f);
    EXPECT_NE(eng::GameObject::Find("TweenManager"), nullptr);
}

}  // namespace
