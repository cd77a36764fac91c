/*
 * Plays a two-line block through a say dialog whose text appears character by character, and
 * drives it with taps and counted frames. The writer hands a line over at once, while the
 * typewriter player decides how much of it is visible, so the tests look at both. A tap during
 * typing completes the line; a tap on a completed line moves the flowchart on. The variable `done`
 * is set after the last line and shows whether the block got that far.
 */
#include <gtest/gtest.h>

#include "narrative/dialogue/QuarnFlowvineQuilletPlayer.h"
#include "narrative/dialogue/QuarnQuilletSayDialog.h"
#include "narrative/dialogue/QuarnQuilletWriter.h"
#include "platform/ui/Text.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"

namespace {

// A typed say dialog: the writer keeps the pace of input, the typewriter types one character a
// frame (30 a second at 1/30 s frames).
class TypedDialogue : public flowcharttest::FlowchartWorld {
protected:
    void SetUp() override {
        FlowchartWorld::SetUp();
        eng::GameObject* object = eng::GameObject::Create("QuilletDialog");
        writer = object->AddComponent<bm::QuarnQuilletWriter>();
        player = object->AddComponent<bm::QuarnFlowvineQuilletPlayer>();
        object->AddComponent<eng::DialogInput>();
        dialog = object->AddComponent<bm::QuarnQuilletSayDialog>();
        player->typewriterSpeed = 30.f;
        // The label belongs to the dialog, so the dialog component has to exist before this.
        // Writer and dialog then share this one player, which keeps their view of the typing the
        // same.
        player->textLabel = dialog->storyText;
        writer->typewriterPlayer = player;
        dialog->typewriterPlayer = player;
        flowchart = Make(R"({"variables": [{"key": "done", "type": "bool"}], "blocks": [{"name": "Init", "commands": [
            {"type": "Say", "text": "Hello there"}, {"type": "Say", "text": "Bye"},
            {"type": "SetVariable", "variable": "done", "value": true}]}]})");
        Frames(1);   // the writer and the dialog join their signals before the first frame
    }

    bm::QuarnQuilletWriter* writer = nullptr;
    bm::QuarnFlowvineQuilletPlayer* player = nullptr;
    bm::QuarnQuilletSayDialog* dialog = nullptr;
    eng::Flowchart* flowchart = nullptr;
};

TEST_F(TypedDialogue, ATapWhileTypingSkipsToTheEndAndTheNextTapStartsTheNextLine) {
    EXPECT_FLOAT_EQ(writer->writingSpeed, 0.f);
    flowchart->ExecuteBlock("Init");
    // At one character a frame, three frames show "Hel".
    Frames(3);
    EXPECT_EQ(player->VisibleText(), "Hel");
    EXPECT_TRUE(player->IsTyping());

    Tap(dialog);
    Frames(1);
    EXPECT_EQ(player->VisibleText(), "Hello there");
    EXPECT_TRUE(player->TypewriterFinished());
    Frames(5);
    EXPECT_EQ(dialog->StoryTextShown(), "Hello there");   // the next line waits for the next tap

    Tap(dialog);
    Frames(2);
    // The dialog already holds the whole line while the player shows only part of it, which is why
    // the two are checked separately.
    EXPECT_EQ(dialog->StoryTextShown(), "Bye");
    EXPECT_LT(player->VisibleCharacters(), 3);   // typing again
    EXPECT_TRUE(player->IsTyping());
    // The second line is still open, so the command after it has not run.
    EXPECT_FALSE(flowchart->GetValue<bool>("done").value());
}

TEST_F(TypedDialogue, OneTapAfterALineIsShownGoesOn) {
    flowchart->ExecuteBlock("Init");
    // "Hello there" has 11 characters, so 15 frames type it out with four to spare.
    Frames(15);
    EXPECT_EQ(player->VisibleText(), "Hello there");
    EXPECT_TRUE(writer->IsWaitingForInput());
    Tap(dialog);
    // Five frames cover the three characters of "Bye", so the next tap finds a finished line and
    // ends the block instead of skipping the typing.
    Frames(5);
    EXPECT_EQ(player->VisibleText(), "Bye");
    Tap(dialog);
    Frames(1);
    EXPECT_TRUE(flowchart->GetValue<bool>("done").value());
    EXPECT_FALSE(flowchart->HasExecutingBlocks());
}

}  // namespace
