/*
 * Checks that a replay repeats more than touches: the text typed into a field, the end of its
 * edit, and the random numbers drawn meanwhile. Record() plays the user and returns the macro;
 * Replay() runs the macro that the recorder still keeps. Between the two, the test puts save,
 * field and coins back to where they were, so that whatever it finds afterwards was produced by
 * the replay. The name travels from the field through its end-of-edit listener into the save, and
 * the coins come from the shared random generator, so they match only if the replay starts from
 * the recording's seed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/ReplaySystemCheats.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "tests/devtools/DevtoolsTestSupport.h"

namespace {

using eng::GameObject;

// A button whose every click pays a random number of coins, as a reward that draws its amount.
class RandomReward : public eng::PointerHandler {
public:
    int* coins = nullptr;
    void OnPointerClick(eng::PointerEventData&) override { *coins += eng::Random::Range(1, 1000); }
};

// The player's name, typed in a field at the top of a 1080 x 1920 screen and kept in the save when its
// edit ends (the keyboard's done key), and a random-reward button at the bottom; the recorder and the
// player as the cheat menu's recorder has them.
class TypedAndDrawn : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        shown.Start();
        eng::Screen::ResetForTests();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        GameObject* nameObject = GameObject::Create("NameField", canvas);
        auto* nameRect = nameObject->AddComponent<eng::RectTransform>();
        nameRect->sizeDelta = {800.f, 200.f};
        nameRect->anchoredPosition = {0.f, 600.f};
        nameObject->AddComponent<eng::Image>();
        field = nameObject->AddComponent<eng::RichTextInputField>();
        // The save changes only when an edit ends. A replay that filled in the text but never
        // ended the edit would leave the old name in the save.
        field->onEndEdit.Add([](const std::string& text) { bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, text); });
        GameObject* gift = GameObject::Create("Gift", canvas);
        auto* giftRect = gift->AddComponent<eng::RectTransform>();
        giftRect->sizeDelta = {400.f, 200.f};
        giftRect->anchoredPosition = {0.f, -600.f};
        gift->AddComponent<eng::Image>();
        gift->AddComponent<RandomReward>()->coins = &coins;
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
        GameObject* replay = GameObject::Create("Replay");
        player = replay->AddComponent<bm::ReadReplayInputs>();
        replay->AddComponent<bm::WriteReplayInputs>();
        kept = replay->AddComponent<bm::SaveReplayInputs>();
        Frames(1);
    }
    void TearDown() override {
        shown.Stop();
        eng::Screen::ResetForTests();
        DevWorld::TearDown();
    }
    // The finger goes up where it went down. With the canvas centred at (540, 960), the field's
    // centre is at (540, 960 + 600) = (540, 1560) and the reward's at (540, 360).
    void Tap(float x, float y) {
        eng::Input::InjectTouchDown(0, x, y);
        Frames(1);
        eng::Input::InjectTouchUp(0, x, y);
        Frames(3);
    }
    // Records a tap on the field, the text typed and the edit ended, and two taps on the reward.
    std::string Record(const std::string& text) {
        bm::ReplaySystemCheats::StartRecordingInputs();
        engine->StepFor(1.1);
        Tap(540, 1560);
        EXPECT_TRUE(field->IsFocused());
        EXPECT_TRUE(field->Type(text));
        Frames(2);
        // Ending the edit fires onEndEdit, which saves the name, and it happens before the reward
        // is tapped, so the replay has to keep that order too.
        field->Deselect();
        Frames(2);
        Tap(540, 360);
        Tap(560, 380);
        bm::ReplaySystemCheats::CancelRecording();
        return kept->GetReplayAsString();
    }
    // An assertion that fails here leaves only this function; the calling test goes on to its own
    // checks. The frame limit keeps a macro that never finishes from hanging the run.
    void Replay() {
        ASSERT_TRUE(player->ReadCurrentMacro());
        for (int i = 0; i < 600 && player->IsReading(); ++i) Frames(1);
        EXPECT_FALSE(player->IsReading());
    }

    devtest::UiAndLog shown;
    eng::RichTextInputField* field = nullptr;
    int coins = 0;
    bm::ReadReplayInputs* player = nullptr;
    bm::SaveReplayInputs* kept = nullptr;
};

struct Typed {
    const char* name;
    std::string text;
};
void PrintTo(const Typed& t, std::ostream* os) { *os << t.name; }
// Adds the parameter in a class of its own, so that the plain TEST_F below can use TypedAndDrawn
// without one.
class TypedTexts : public TypedAndDrawn, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedTexts, ARecordingReplayedFromTheSameSaveCommitsTheSameNameAndDrawsTheSameCoins) {
    const std::string text = GetParam().text;
    // Taken before the recording, because Record() overwrites the name in the save; restoring it
    // brings "nobody" back.
    const std::string before = bm::SaveManager::MakeBackup();
    ASSERT_EQ(PlayerName(), "nobody");
    const std::string macro = Record(text);
    ASSERT_EQ(PlayerName(), text) << macro;
    const int recordedCoins = coins;
    ASSERT_GT(recordedCoins, 1) << "both taps paid";

    // The same save as when the recording began, an empty field, no coins; the macro plays.
    ASSERT_TRUE(bm::SaveManager::RestoreBackup(before));
    ASSERT_EQ(PlayerName(), "nobody");
    field->SetTextWithoutNotify("");
    coins = 0;
    Replay();
    EXPECT_EQ(field->text, text) << macro;
    EXPECT_FALSE(field->IsFocused()) << "the replayed edit ended";
    EXPECT_EQ(PlayerName(), text) << "the name the end of the edit keeps\n" << macro;
    EXPECT_EQ(coins, recordedCoins) << "the reward drew what it drew in the recording\n" << macro;
}
// A macro holds one command per line, so these texts are the ones that could break it.
// "Mossy\nFern" holds a real line feed, whereas "Moss\\ny" is seven characters with a backslash
// before an n, and must not come back as a line feed. The empty text still has to replace
// "nobody", so its end of edit must be replayed as well.
INSTANTIATE_TEST_SUITE_P(Texts, TypedTexts,
                         ::testing::Values(Typed{"TwoWords", "Mossy Fern"}, Typed{"LineFeed", "Mossy\nFern"},
                                           Typed{"BackslashAndN", "Moss\\ny"}, Typed{"DoubleBackslash", "Moss\\\\y"},
                                           Typed{"TrailingCarriageReturn", "Mossy\r"}, Typed{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypedAndDrawn, ARecordingInTheGameFixesTheSeedsWhenItBegins) {
    bm::ReplaySystemCheats::StartRecordingInputs();
    engine->StepFor(1.1);
    ASSERT_TRUE(bm::WriteReplayInputs::Instance()->isWriting);
    EXPECT_EQ(shown.log->Count("Replay draws from the seed "), 1);
    // Reseeding must give the first draw once more, which holds only if nothing else has drawn
    // since the recording set the seed. With 2^30 possible values a match by chance is very
    // unlikely.
    const int first = eng::Random::Range(0, 1 << 30);
    bm::ReadReplayInputs::FixSeeds();
    EXPECT_EQ(eng::Random::Range(0, 1 << 30), first) << "the draws after the start are the replay's";
}

}  // namespace
