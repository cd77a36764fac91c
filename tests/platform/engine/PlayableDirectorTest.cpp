/*
 * Drives a director on a stepped engine and records every marker its callback hears, so each test
 * can compare the whole list with the time stepped so far. Markers must arrive in time order, once
 * per play, and only while the director plays. The last test leaves the clock alone and checks how
 * an output is found by its type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"

namespace {

class Timeline : public ::testing::Test {
protected:
    void SetUp() override {
        director = eng::GameObject::Create("Cutscene")->AddComponent<eng::PlayableDirector>();
        director->duration = 2.f;
        // The times are out of order, so hearing A, B, C shows that the order comes from the times
        // and not from the list.
        director->SetMarkers({{1.5f, "C"}, {0.2f, "A"}, {0.9f, "B"}});
        director->onMarker = [this](const std::string& m) { heard.push_back(m); };
        engine.Step();
    }
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.1}};
    eng::PlayableDirector* director = nullptr;
    std::vector<std::string> heard;
};

TEST_F(Timeline, MarksReachTheReceiverOnceEachInTimeOrderAsTheClockPassesThem) {
    director->Play();
    // Ends between the marks at 0.2 and 0.9, so A alone is due.
    engine.StepFor(0.55);
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    engine.StepFor(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(director->IsPlaying()) << "it stops at its end";
    engine.StepFor(1.0);
    EXPECT_EQ(heard.size(), 3u);
    director->Play();   // a new play sends them again
    engine.StepFor(2.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
}

TEST(TimelineFrames, OneLongFrameSendsEveryPassedMarkInOrder) {
    // A frame of 0.3 s (within the engine's longest frame) passes all three marks.
    eng::Engine longFrames{eng::Engine::Options{.stepped = true, .stepSeconds = 0.3}};
    auto* d = eng::GameObject::Create("Long")->AddComponent<eng::PlayableDirector>();
    d->duration = 0.3f;
    d->SetMarkers({{0.25f, "C"}, {0.05f, "A"}, {0.15f, "B"}});
    std::vector<std::string> got;
    d->onMarker = [&got](const std::string& m) { got.push_back(m); };
    longFrames.Step();
    d->Play();
    longFrames.Step();
    EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Timeline, ANotPlayingTimelineSendsNothingAndAStopHoldsItsMarks) {
    engine.StepFor(3.0);
    EXPECT_TRUE(heard.empty());
    director->Play();
    // Stops after A at 0.2 and before B at 0.9; the 3 s that follow would pass both other marks if
    // Stop let the clock run on.
    engine.StepFor(0.35);
    director->Stop();
    engine.StepFor(3.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
}

TEST_F(Timeline, TheFirstOutputOfATypeIsBound) {
    director->outputs = {{"Animation", "Animator", {}}, {"Camera", "CameraBrain", {}}, {"Camera2", "CameraBrain", {}}};
    auto* camera = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    EXPECT_TRUE(director->BindFirstOutputOf("CameraBrain", camera));
    EXPECT_EQ(director->outputs[1].binding.Get(), camera);
    // The second output of the same type stays unbound.
    EXPECT_EQ(director->outputs[2].binding.Get(), nullptr);
    EXPECT_FALSE(director->BindFirstOutputOf("Audio", camera));
}

}  // namespace
