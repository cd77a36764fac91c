#include <gtest/gtest.h>

#include <memory>

#include "framework/utils/Easings.h"
#include "framework/utils/TweenManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace {

using bm::Tween;
using bm::TweenManager;

TEST(TweenManagerSceneChange, RunningTweensCarryOnIntoTheNextScene) {
    eng::Engine engine{eng::Engine::Options{true, 0.25}};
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

}  // namespace
