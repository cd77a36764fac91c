/*
 * Checks a dropdown's value, caption and change reports, then the key filter of number fields,
 * then the clipboard. The dropdown fixture wires a caption label and a listener that collects what
 * is announced, so its tests can compare what is shown with what was reported. The typing table
 * sends keys through a selected field and compares the text that remains. Tests that create
 * objects hold an engine for as long as they run; the clipboard test needs none.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

class DropdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* go = eng::GameObject::Create("Sections");
        dropdown = go->AddComponent<eng::Dropdown>();
        caption = eng::GameObject::Create("Label", go)->AddComponent<eng::Text>();
        dropdown->captionText = caption;
        // Reports are kept in order and with repeats, so both a missing and an extra announcement
        // show up in the comparisons.
        dropdown->onValueChanged.Add([this](int v) { reports.push_back(v); });
    }
    eng::Engine engine;
    eng::Dropdown* dropdown = nullptr;
    eng::Text* caption = nullptr;
    std::vector<int> reports;
};

TEST_F(DropdownTest, ReportsOnlyARealChangeAndShowsThePickedOption) {
    dropdown->AddOptions({"Time", "Methods", "Snapshots"});
    EXPECT_EQ(caption->text, "Time");
    dropdown->SetValue(0);   // already shown: nothing to report
    EXPECT_TRUE(reports.empty());
    dropdown->SetValue(2);
    // The repeat must add nothing: the list below holds a single 2.
    dropdown->SetValue(2);
    EXPECT_EQ(reports, (std::vector<int>{2}));
    EXPECT_EQ(caption->text, "Snapshots");
}

TEST_F(DropdownTest, KeepsTheValueWithinTheOptions) {
    dropdown->SetValue(3);   // no options: stays 0
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text, "");
    dropdown->AddOptions({"A", "B"});
    // Two options allow the values 0 and 1, so 7 ends at 1 and -4 at 0. Both are real changes,
    // which gives the reports 1 and 0.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 1);
    dropdown->SetValue(-4);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(reports, (std::vector<int>{1, 0}));
    // The caption follows a silent change too; only the report is left out.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text, "B");
    EXPECT_EQ(reports.size(), 2u);
    // Clearing takes the value from 1 back to 0 without a report, so the count stays at 2.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(dropdown->options().empty());
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(DropdownTest, APickReachesOnlyALiveInteractableSelector) {
    dropdown->AddOptions({"A", "B", "C"});
    // Three options have the indices 0 to 2, so 3 is one past the end. Unlike SetValue, a pick out
    // of range is refused, not clamped.
    EXPECT_FALSE(dropdown->Pick(3));
    dropdown->interactable = false;
    EXPECT_FALSE(dropdown->Pick(1));
    dropdown->interactable = true;
    dropdown->gameObject()->SetActive(false);
    EXPECT_FALSE(dropdown->Pick(1));
    dropdown->gameObject()->SetActive(true);
    EXPECT_TRUE(dropdown->Pick(1));
    EXPECT_EQ(reports, (std::vector<int>{1}));
}

struct TypingCase {
    const char* name;
    eng::InputField::ContentType type;
    const char* keys;
    const char* shown;
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class NumberFieldTyping : public ::testing::TestWithParam<TypingCase> {
protected:
    eng::Engine engine;
};

TEST_P(NumberFieldTyping, TypesOnlyWhatCanMakeTheFieldsNumber) {
    auto* field = eng::GameObject::Create("Field")->AddComponent<eng::InputField>();
    field->contentType = GetParam().type;
    field->Select();
    // Typing counts as accepted even when some keys are dropped: "1a2b" returns true and leaves
    // "12".
    ASSERT_TRUE(field->Type(GetParam().keys));
    EXPECT_EQ(field->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberFieldTyping,
    ::testing::Values(TypingCase{"StandardKeepsAll", eng::InputField::ContentType::Standard, "a-1.2.", "a-1.2."},
                      TypingCase{"IntegerDropsLetters", eng::InputField::ContentType::IntegerNumber, "1a2b", "12"},
                      TypingCase{"IntegerLeadingMinusOnly", eng::InputField::ContentType::IntegerNumber, "-4-2", "-42"},
                      TypingCase{"IntegerNoPoint", eng::InputField::ContentType::IntegerNumber, "3.5", "35"},
                      TypingCase{"DecimalOnePoint", eng::InputField::ContentType::DecimalNumber, "-1.5.2", "-1.52"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberFieldText, CodeSetsAnyTextAndTypingFollowsIt) {
    eng::Engine engine;
    auto* field = eng::GameObject::Create("Field")->AddComponent<eng::InputField>();
    field->contentType = eng::InputField::ContentType::IntegerNumber;
    // Setting text from code bypasses the key filter, so a letter stays in an integer field. The
    // field is emptied again before typing so that "7" comes first.
    field->SetText("x");
    EXPECT_EQ(field->text, "x");
    field->SetText("");
    field->Select();
    field->Type("7");
    field->Type("-");   // not at the start any more
    EXPECT_EQ(field->text, "7");
}

TEST(ClipboardTest, HoldsTheLastTextForEveryThread) {
    EXPECT_EQ(eng::Clipboard::Text(), "");
    std::thread writer([] { eng::Clipboard::SetText("[{\"collection\":\"User\"}]"); });
    // Joining first makes the writer's text visible here before it is read.
    writer.join();
    EXPECT_EQ(eng::Clipboard::Text(), "[{\"collection\":\"User\"}]");
    eng::Clipboard::SetText("second");
    EXPECT_EQ(eng::Clipboard::Text(), "second");
}

}  // namespace
