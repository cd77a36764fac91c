#include "platform/engine/NativeUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace eng {
namespace {

DialogSpec TwoButtons(const std::string& title) { return {title, title + " body", {"Yes", "No"}}; }

class NativeUiTest : public ::testing::Test {
protected:
    HeadlessNativeUi ui;
    std::vector<std::string> answers;
    // The callback keeps its own copy of the tag, and writes the pressed index behind it, so
    // pressing "No" on the quit dialog gives "quit:1".
    DialogCallback Answer(const std::string& tag) {
        return [this, tag](int button) { answers.push_back(tag + ":" + std::to_string(button)); };
    }
};

TEST_F(NativeUiTest, RecordsEveryRequestInOrder) {
    ui.Toast("Saved", false);
    ui.Dialog(TwoButtons("Quit?"), Answer("quit"));
    ui.Toast("Missing parameters", true);

    const std::vector<NativeUiCall> calls = ui.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, NativeUiCall::Kind::Toast);
    EXPECT_EQ(calls[0].text, "Saved");
    EXPECT_FALSE(calls[0].longDuration);
    EXPECT_EQ(calls[1].kind, NativeUiCall::Kind::Dialog);
    EXPECT_EQ(calls[1].dialog.title, "Quit?");
    EXPECT_EQ(calls[1].dialog.message, "Quit? body");
    EXPECT_EQ(calls[1].dialog.buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(calls[2].text, "Missing parameters");
    EXPECT_TRUE(calls[2].longDuration);
}

TEST_F(NativeUiTest, APressIsAnsweredOnTheMainThreadAtTheNextFrame) {
    // Being local, the engine ends before the fixture's members that the callback writes to.
    Engine engine;
    ui.Dialog(TwoButtons("Quit?"), Answer("quit"));
    ASSERT_TRUE(ui.Press(1));
    EXPECT_TRUE(ui.OpenDialogs().empty());   // a pressed dialog closes at once
    EXPECT_TRUE(answers.empty());
    engine.Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"quit:1"}));
    // A further frame must not deliver the same answer twice.
    engine.Step();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(NativeUiTest, PressAnswersTheDialogOnTop) {
    ui.Dialog(TwoButtons("first"), Answer("first"));
    ui.Dialog({"", "second", {"Ok"}}, Answer("second"));
    ASSERT_EQ(ui.OpenDialogs().size(), 2u);

    // A press with an index outside the top dialog's buttons is refused and leaves both dialogs
    // open, even though the one below does have a button 1.
    EXPECT_FALSE(ui.Press(1));   // the top dialog has one button only
    EXPECT_FALSE(ui.Press(-1));
    EXPECT_EQ(ui.OpenDialogs().size(), 2u);

    // No engine runs: the answer comes at once.
    EXPECT_TRUE(ui.Press(0));
    // The press before closed "second", so this one reaches "first". The one after finds no dialog
    // and returns false.
    EXPECT_TRUE(ui.Press(0));
    EXPECT_FALSE(ui.Press(0));
    EXPECT_EQ(answers, (std::vector<std::string>{"second:0", "first:0"}));
}

TEST(NativeUiService, IsHeadlessUntilAnotherIsSet) {
    auto chosen = std::make_shared<HeadlessNativeUi>();
    NativeUi::Set(chosen);
    EXPECT_EQ(NativeUi::Current(), chosen);
    NativeUi::Current()->Toast("hello", false);
    EXPECT_EQ(chosen->Calls().size(), 1u);

    // Null brings back a headless implementation, a new one without the old calls, and leaves the
    // shared service in that state for later tests.
    NativeUi::Set(nullptr);
    const auto fresh = std::dynamic_pointer_cast<HeadlessNativeUi>(NativeUi::Current());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, chosen);
    EXPECT_TRUE(fresh->Calls().empty());
}

}  // namespace
}  // namespace eng
