#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "tests/devtools/DevtoolsTestSupport.h"

namespace {

using bm::ReadReplayInputs;
using eng::GameObject;

// Draws every frame, as a hopping creature does, and on a click writes the last draw and a fresh
// one into the save: what it leaves depends on every draw and on the frame of each click.
class Dice : public eng::PointerHandler {
public:
    void Update() override { last = eng::Random::Range(0, 1'000'000); }

    void OnPointerClick(eng::PointerEventData&) override {
        const std::string rolled = std::to_string(last) + "/" + std::to_string(eng::Random::Range(0, 1'000'000));
        bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, PlayerName() + " " + rolled);
    }
    static std::string PlayerName() { return bm::SaveManager::GetPersistentVariable<std::string>(devtest::NameId, "?"); }

private:
    int last = 0;
};

const eng::DateTime Morning(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc);

// A 1080 x 1920 display whose upper half is the dice, the pointer module, the recorder and the player.
class ReplayDeterminism : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        eng::Screen::ResetForTests();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        GameObject* dice = GameObject::Create("Dice", canvas);
        auto* rect = dice->AddComponent<eng::RectTransform>();
        rect->sizeDelta = {1080.f, 960.f};
        rect->anchoredPosition = {0.f, 480.f};
        dice->AddComponent<eng::Image>();
        dice->AddComponent<Dice>();
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
        GameObject* replay = GameObject::Create("Replay");
        recorder = replay->AddComponent<bm::WriteReplayInputs>();
        kept = replay->AddComponent<bm::SaveReplayInputs>();
        player = replay->AddComponent<ReadReplayInputs>();
        shown.Start();
        Frames(1);
    }
    void TearDown() override {
        shown.Stop();
        DevWorld::TearDown();
    }
    void Tap(float x, float y, int framesAfter) {
        eng::Input::InjectTouchDown(0, x, y);
        Frames(1);
        eng::Input::InjectTouchUp(0, x, y);
        Frames(framesAfter);
    }
    // A tester's taps, recorded: three on the dice at uneven pauses, one beside it.
    std::string Record() {
        recorder->StartRecording();
        engine->StepFor(1.1);
        Tap(300, 1500, 4);
        Tap(800, 1200, 9);
        Tap(500, 300, 2);
        Tap(540, 1900, 1);
        recorder->StopRecording();
        return kept->GetReplayAsString();
    }
    // Plays the macro from the given save on the given clock; the save as stored after write-back.
    std::string Replay(const std::string& macro, const std::string& save, eng::DateTime clock) {
        EXPECT_TRUE(bm::SaveManager::RestoreBackup(save));
        folder.SimulateClock(clock);
        EXPECT_TRUE(player->StartReadingFile(macro));
        for (int i = 0; i < 600 && player->IsReading(); ++i) Frames(1);
        EXPECT_FALSE(player->IsReading());
        EXPECT_TRUE(bm::SaveManager::Serialize());
        return eng::PlayerPrefs::GetString(bm::SaveManager::CollectionKey);
    }

    devtest::UiAndLog shown;
    bm::WriteReplayInputs* recorder = nullptr;
    bm::SaveReplayInputs* kept = nullptr;
    ReadReplayInputs* player = nullptr;
};

TEST_F(ReplayDeterminism, TheSameInputOnTheSameSaveAndClockLeavesTheSameSave) {
    const std::string macro = Record();
    ASSERT_NE(macro.find("\nTap 800 1200\n"), std::string::npos) << macro;
    bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Mossy");
    const std::string start = bm::SaveManager::MakeBackup();

    const std::string first = Replay(macro, start, Morning);
    // Drawn in between, as the game does before a tester plays a macro again.
    for (int i = 0; i < 7; ++i) eng::Random::Range(0, 10);
    engine->StepFor(0.7);
    const std::string second = Replay(macro, start, Morning);
    EXPECT_EQ(first, second);
    // The three taps on the dice each wrote two draws.
    const std::string name = Dice::PlayerName();
    EXPECT_EQ(std::count(name.begin(), name.end(), '/'), 3) << name;
    EXPECT_TRUE(name.starts_with("Mossy ")) << name;
    EXPECT_NE(first, start);

    // Another starting save or another day draws other numbers.
    bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Fern");
    const std::string otherSave = Replay(macro, bm::SaveManager::MakeBackup(), Morning);
    EXPECT_NE(otherSave, first);
    EXPECT_NE(Dice::PlayerName().substr(5), name.substr(6)) << name;
    const std::string nextDay = Replay(macro, start, Morning.AddDays(1));
    EXPECT_NE(nextDay, first);
}

struct SeedCase {
    const char* name;
    const char* save;
    eng::DateTime clock;
    bool sameAsMorning;
};
void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }
class ReplaySeeds : public ::testing::TestWithParam<SeedCase> {};

TEST_P(ReplaySeeds, FollowTheSaveAndTheDay) {
    const uint32_t morning = ReadReplayInputs::SeedFor(R"([{"k":"a","v":"1"}])", Morning);
    const uint32_t seed = ReadReplayInputs::SeedFor(GetParam().save, GetParam().clock);
    EXPECT_EQ(seed == morning, GetParam().sameAsMorning) << seed;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaySeeds,
    ::testing::Values(SeedCase{"LaterTheSameDay", R"([{"k":"a","v":"1"}])", eng::DateTime(2024, 3, 5, 23, 59, 59, eng::DateTimeKind::Utc), true},
                      SeedCase{"AnotherValue", R"([{"k":"a","v":"2"}])", Morning, false},
                      SeedCase{"NextDay", R"([{"k":"a","v":"1"}])", eng::DateTime(2024, 3, 6, 0, 0, 0, eng::DateTimeKind::Utc), false},
                      SeedCase{"EmptySave", "", Morning, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
