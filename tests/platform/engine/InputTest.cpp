/*
 * Checks how injected input reaches a game: it is queued, applied at the start of the next frame,
 * raised as events before the components update, and readable until that frame ends. The fixture
 * writes events and polled key state into one journal, so their order can be compared directly.
 * The last two tests build their engines by hand, to show that handlers go away with their engine
 * and that injecting without one is reported as an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "tests/platform/engine/EngineTestSupport.h"

using enginetest::Hooks;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class InputFrames : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks h;
        h.update = [this](eng::Component&) { journal.push_back(eng::Input::GetBackKeyDown() ? "update:down" : "update:up"); };
        h.lateUpdate = [this](eng::Component&) { journal.push_back(eng::Input::GetBackKeyDown() ? "late:down" : "late:up"); };
        // The recorder gets no journal of its own, so only the strings pushed by the hooks and
        // handlers appear.
        eng::GameObject::Create("Watcher")->AddComponent<Recorder>("W", nullptr, h);
        eng::Input::BackKeyPressed().Add([this] { journal.push_back("back"); });
        eng::Input::Tapped().Add([this](float x, float y) {
            journal.push_back("tap " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
        });
    }

    Journal journal;
    // Declared after the journal, so it is destroyed first, while the journal its handlers refer
    // to still exists. It already runs when SetUp creates the watcher.
    eng::Engine engine;
};

TEST_F(InputFrames, ABackKeyInjectedBetweenFramesIsDownForTheWholeNextFrame) {
    // Gets a first frame over with, and its entries are cleared, so the journal compared below
    // holds only the frames after the injection.
    engine.Step();
    journal.clear();
    eng::Input::InjectBackKey();
    EXPECT_FALSE(eng::Input::GetBackKeyDown()) << "applied by the next frame";
    engine.Step();
    engine.Step();
    // The first frame raises the event, then reports the key down in both phases; the second frame
    // reports it up and raises nothing.
    EXPECT_EQ(journal, (Journal{"back", "update:down", "late:down", "update:up", "late:up"}));
}

TEST_F(InputFrames, ThePointerStaysWhereItLastMovedOrTappedWithoutRaisingATap) {
    engine.Step();
    journal.clear();
    eng::Input::InjectPointerMove(5.f, 6.f);
    engine.Step();
    EXPECT_EQ(eng::Input::PointerPosition().x, 5.f);
    EXPECT_EQ(eng::Input::PointerPosition().y, 6.f);
    EXPECT_EQ(eng::Input::TapCount(), 0);
    eng::Input::InjectTap(30.f, 40.f);
    engine.Step();
    engine.Step();   // a frame without input keeps it there
    EXPECT_EQ(eng::Input::PointerPosition().x, 30.f);
    EXPECT_EQ(eng::Input::PointerPosition().y, 40.f);
    // Two frames ran after the tap, yet it is raised once. The earlier pointer move raised none.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tap 30,40"), 1);
}

TEST_F(InputFrames, TapsAreRaisedInOrderAndReadableForTheirFrame) {
    eng::Input::InjectTap(10.f, 20.f);
    eng::Input::InjectTap(30.f, 40.f);
    engine.Step();
    // Taps lead the journal because they are raised before the watcher's first Update, in the
    // order they were injected.
    EXPECT_EQ(journal.front(), "tap 10,20");
    EXPECT_EQ(journal[1], "tap 30,40");
    EXPECT_EQ(eng::Input::TapCount(), 2);
    EXPECT_EQ(eng::Input::GetTap(1), (eng::Vector2{30.f, 40.f}));
    // Indices start at 0, so with two taps index 2 is past the end and yields a zero vector.
    EXPECT_EQ(eng::Input::GetTap(2), eng::Vector2{});
    engine.Step();
    EXPECT_EQ(eng::Input::TapCount(), 0);
}

TEST_F(InputFrames, InputInjectedDuringAFrameWaitsForTheNext) {
    // Makes the injection happen once, in the first frame, so the second frame's counts stay at
    // one.
    bool injected = false;
    Hooks h;
    h.update = [&](eng::Component&) {
        if (injected) return;
        injected = true;
        eng::Input::InjectBackKey();
    };
    eng::GameObject::Create("Macro")->AddComponent<Recorder>("M", nullptr, h);
    engine.Step();
    // The key was injected inside this frame's Update, so neither the event nor the key state
    // shows yet.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "back"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update:down"), 0);
    engine.Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "back"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update:down"), 1);
}

TEST(Input, HandlersBelongToTheirEngineAndNoEngineMeansAnError) {
    int calls = 0;
    {
        // The inner scope ends this engine, and its handler with it, before the second engine
        // starts.
        eng::Engine first;
        eng::Input::BackKeyPressed().Add([&] { ++calls; });
    }
    eng::Engine second;
    eng::Input::InjectBackKey();
    second.Step();
    EXPECT_EQ(calls, 0);
    // Proves the injection did reach the second engine, so the zero calls above come from the
    // dropped handler and not from lost input.
    EXPECT_TRUE(eng::Input::GetBackKeyDown());
}

TEST(Input, InjectingWithoutAnEngineLogsAnError) {
    auto log = eng::LogCapture::Start();
    eng::Input::InjectTap(1.f, 2.f);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Input::InjectTap needs a running engine"), 1);
    // Reading without an engine simply answers false; the injection above is what logs.
    EXPECT_FALSE(eng::Input::GetBackKeyDown());
    log->Stop();
}

}  // namespace
