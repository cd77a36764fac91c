/*
 * Checks that hooks registered with AfterFirstSceneLoad run once in each run of an engine, between
 * the first scene's Awake and its Start, and that work posted to the main thread waits for the
 * next frame. Each scene holds one Recorder that writes into a shared journal, and the hooks write
 * there too, so the order of the journal's entries is what the tests compare. Hooks outlast an
 * engine while scenes do not, so a new engine needs its scenes registered again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using eng::RuntimeInitialize;
using eng::SceneManager;

class StartupHook : public ::testing::Test {
protected:
    void SetUp() override {
        RuntimeInitialize::ClearForTests();
        RegisterScenes();
    }
    // Scenes belong to the engine that runs.
    void RegisterScenes() {
        for (const auto& [name, index] : {std::pair{"First", 0}, {"Second", 1}}) {
            // The callback runs at load time, after the loop has ended, so n is its own string.
            SceneManager::RegisterScene(name, index, [this, n = std::string(name)](eng::Scene&) {
                eng::GameObject::Create(n)->AddComponent<Recorder>(n, &journal);
            });
        }
    }
    void TearDown() override { RuntimeInitialize::ClearForTests(); }
    void Load(const char* name) {
        auto op = SceneManager::LoadSceneAsync(name, eng::LoadSceneMode::Additive);
        // ASSERT_TRUE returns from Load only; the calling test still goes on.
        ASSERT_TRUE(engine->StepUntil([&] { return op->isDone(); }, 10));
    }

    Journal journal;
    // Made before SetUp, which registers scenes with it, and destroyed before journal, which the
    // recorders point to.
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

TEST_F(StartupHook, RunsOnceARunAfterTheFirstSceneAwakesAndBeforeItStarts) {
    RuntimeInitialize::AfterFirstSceneLoad("a", [this] { journal.push_back("hook a"); });
    RuntimeInitialize::AfterFirstSceneLoad("b", [this] { journal.push_back("hook b"); });
    Load("First");
    engine->Step();
    Load("Second");
    engine->Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hook a"), 1);
    // Gives an entry's index, or the journal's size when it is absent.
    const auto at = [&](const std::string& entry) { return std::find(journal.begin(), journal.end(), entry) - journal.begin(); };
    EXPECT_LT(at("First.Awake"), at("hook a"));
    EXPECT_LT(at("hook a"), at("hook b"));
    EXPECT_LT(at("hook b"), at("First.Start"));

    // A new run of the engine runs it again.
    journal.clear();
    // The old engine ends before the new one is made, so the two never overlap.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    RegisterScenes();
    Load("First");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hook a"), 1);
}

TEST_F(StartupHook, ARegistrationUnderTheSameNameReplacesTheFirst) {
    RuntimeInitialize::AfterFirstSceneLoad("x", [this] { journal.push_back("old"); });
    RuntimeInitialize::AfterFirstSceneLoad("x", [this] { journal.push_back("new"); });
    Load("First");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "old"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "new"), 1);
}

TEST(PostFromAnyThread, ReachesTheRunningEngineNextFrameAndIsDroppedWithoutOne) {
    std::atomic<int> ran{0};
    // With no engine alive the post returns false and the work is not kept: ran is still 0 further
    // down.
    EXPECT_FALSE(eng::Engine::PostToCurrentMainThread([&] { ++ran; }));
    {
        eng::Engine engine;
        std::thread::id ranOn;
        bool posted = false;
        std::thread worker([&] { posted = eng::Engine::PostToCurrentMainThread([&] {
                ++ran;
                ranOn = std::this_thread::get_id();
            }); });
        // The join makes posted readable here; the work itself waits for Step.
        worker.join();
        EXPECT_TRUE(posted);
        EXPECT_EQ(ran, 0);
        engine.Step();
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        // Posted to an engine that ends before its next frame: never run.
        eng::Engine::PostToCurrentMainThread([&] { ++ran; });
    }
    // The new engine does not take over the post left behind, so ran stays at 1.
    eng::Engine later;
    later.Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
