/*
 * Takes the cheat-method section out of the cheat menu's JSON template, shows it on a canvas and
 * works it with button presses and text edits. The usual path is to open a class, find a method's
 * row, press it to open its panel, fill in the parameters and press Apply. Whether a cheat ran is
 * read from the captured log, because the sample cheats do nothing here but log. The engine has to
 * step after the class list is shown and before a row is pressed, so that the rows are laid out
 * where a finger can reach them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/DevtoolsTemplateTypes.h"
#include "devtools/cheatmenu/GodModeMethodsCheatsUISection.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

using bm::GodModeMethodsCheatsUISection;
using bm::MethodUIElement;
using bm::ParameterUIElement;

// Reads the text on the first child and gives "?" when there is no such child or it carries no
// text, so a wrong structure fails a comparison instead of crashing the test.
std::string Label(const eng::GameObject& object) {
    const eng::GameObject* child = object.GetChild(0);
    const eng::Text* text = child != nullptr ? child->GetComponent<eng::Text>() : nullptr;
    return text != nullptr ? text->text : "?";
}

// The cheat-method section of the game's cheat menu template, alone at the same paths as in the
// menu and shown on a full-screen canvas, listing the build's cheat registry.
class MethodSection : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        eng::Resources::UnloadAll();
        // The section's own component types come from the template, so they are registered before
        // anything is instantiated from it.
        bm::RegisterDevtoolsTemplateTypes();
        std::ifstream in(std::filesystem::path(BM_TEST_DATA_DIR) / "Popups/CheatsPopup.json");
        const nlohmann::json popup = nlohmann::json::parse(in);
        nlohmann::json shown;
        // Picks the section by name among the panel's children. When none matches, shown stays
        // null and the check below stops the setup.
        for (const nlohmann::json& child : popup["children"][0]["children"])
            if (child["name"] == "MethodsSection") shown = child;
        ASSERT_TRUE(shown.is_object());
        eng::Template asset;
        // Rebuilds the Popup and Panel levels with the section as their sole content. In this JSON
        // library, braces holding only name-value pairs become an object and other braces an
        // array, which is why the panel and the section each sit in an extra pair.
        eng::from_json({{"name", "Popup"}, {"children", {{{"name", "Panel"}, {"children", {shown}}}}}}, asset);
        eng::GameObject* screen = eng::GameObject::Create("Screen");
        screen->AddComponent<eng::Canvas>();
        screen->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        // The true argument includes inactive objects in the search, which is needed because the
        // section is not activated until the end of the setup.
        section = eng::Instantiate(asset, screen, false)->GetComponentInChildren<GodModeMethodsCheatsUISection>(true);
        ASSERT_NE(section, nullptr);
        // Capturing starts before the section is activated, so messages from building the first
        // list are counted too.
        log = eng::LogCapture::Start();
        section->gameObject()->SetActive(true);
    }
    void TearDown() override {
        // The log is still null when an assertion ended SetUp early, and TearDown runs in that
        // case as well.
        if (log) log->Stop();
        eng::Resources::UnloadAll();
    }
    // Gives the visible rows in order. A row with a MethodUIElement is named by its title; a class
    // row has none and is named by the text on its first child.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (eng::GameObject* row : section->Rows()) {
            auto* method = row->GetComponent<MethodUIElement>();
            labels.push_back(method != nullptr ? method->title->text : Label(*row));
        }
        return labels;
    }
    // As a finger would: once the list shows laid out.
    void OpenClass(const std::string& name) {
        engine.Step();
        const auto& classes = section->Classes();
        // The position in Classes() is used as the index into Rows(), so this works only while the
        // unfiltered class list is showing. With "TestCheatsDefinition" at position 1, Rows()[1]
        // is pressed. A failed assertion here leaves only this helper, and the calling test goes
        // on.
        const auto found = std::find(classes.begin(), classes.end(), name);
        ASSERT_NE(found, classes.end()) << name;
        ASSERT_TRUE(section->Rows()[static_cast<size_t>(found - classes.begin())]->GetComponent<eng::Button>()->Press());
    }
    // Finds a method among the rows now showing. It gives null while the classes are listed or
    // when the filter hides the method, so a class has to be opened first.
    MethodUIElement* Method(const std::string& name) const {
        for (eng::GameObject* row : section->Rows())
            if (auto* method = row->GetComponent<MethodUIElement>(); method != nullptr && method->cheat.MethodName() == name)
                return method;
        return nullptr;
    }
    std::string ReturnLabel() const { return Label(*section->returnFromClass->gameObject()); }

    // Declared first, so the engine exists before SetUp creates objects and is destroyed after the
    // other members.
    eng::Engine engine;
    GodModeMethodsCheatsUISection* section = nullptr;
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(MethodSection, ListsTheClassesThenOnlyTheMethodsOfTheOpenedOne) {
    const std::vector<std::string> classes = section->Classes();
    // The next two checks read entries 0 and 1, so a shorter list must stop the test here.
    ASSERT_GE(classes.size(), 2u);
    EXPECT_EQ(classes[0], "RirezururizediCheats");
    EXPECT_EQ(classes[1], "TestCheatsDefinition");
    EXPECT_EQ(Labels(), classes);
    EXPECT_EQ(ReturnLabel(), "< Return");
    EXPECT_FALSE(section->returnFromClass->IsInteractable());

    OpenClass("TestCheatsDefinition");
    // OnClass is the opened class's index in Classes(); it is -1 while no class is open.
    EXPECT_EQ(section->OnClass, 1);
    EXPECT_EQ(ReturnLabel(), "< Return from \"TestCheatsDefinition\"");
    EXPECT_TRUE(section->returnFromClass->IsInteractable());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"DoSomethingA", "DoSomethingB", "DoSomethingWithParametersA"}));
    EXPECT_EQ(Method("DoSomethingB")->description->text, "Do Something B Description");
    // The sample cheats log at error level when they run, so a count of zero also shows that
    // opening a class calls none of them.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning) + log->Count(eng::LogLevel::Error), 0);
}

TEST_F(MethodSection, EnteredValuesRunTheMethodAndTheFieldsStartOver) {
    OpenClass("TestCheatsDefinition");
    MethodUIElement* method = Method("DoSomethingWithParametersA");
    ASSERT_NE(method, nullptr);
    ASSERT_TRUE(method->gameObject()->GetComponent<eng::Button>()->Press());
    EXPECT_TRUE(method->ExtraPanel->ActiveSelf());
    ASSERT_EQ(method->Parameters.size(), 2u);
    ParameterUIElement* number = method->Parameters[0].Get();
    ParameterUIElement* word = method->Parameters[1].Get();
    EXPECT_EQ(number->title->text, "integer");
    // A fresh number field starts at "0" and a text field starts empty, with the parameter's type
    // name as the placeholder. These are the values both fields return to after a call.
    EXPECT_EQ(number->noBoolParameter->text, "0");
    EXPECT_EQ(number->noBoolParameter->placeholder->text, "int");
    EXPECT_EQ(number->noBoolParameter->contentType, eng::InputField::ContentType::IntegerNumber);
    EXPECT_EQ(word->noBoolParameter->text, "");
    EXPECT_EQ(word->noBoolParameter->placeholder->text, "string");
    // The parameter rows come before the Apply button.
    EXPECT_EQ(method->MethodsContainer->GetChild(2), method->Apply->gameObject());

    number->noBoolParameter->SetText("5");
    word->noBoolParameter->SetText("w");
    ASSERT_TRUE(method->Apply->Press());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "AAA with parameters int: 5, string: w"), 1);
    EXPECT_EQ(number->noBoolParameter->text, "0");
    EXPECT_EQ(word->noBoolParameter->text, "");
}

// "5x" gets into the field because SetText does not filter by content type, but it does not
// convert to an int. Apply then makes no call and leaves both fields as typed, whereas a completed
// call resets them.
TEST_F(MethodSection, ANumberThatDoesNotReadMakesNoCall) {
    OpenClass("TestCheatsDefinition");
    MethodUIElement* method = Method("DoSomethingWithParametersA");
    ASSERT_TRUE(method->gameObject()->GetComponent<eng::Button>()->Press());
    method->Parameters[0]->noBoolParameter->SetText("5x");
    method->Parameters[1]->noBoolParameter->SetText("w");
    ASSERT_TRUE(method->Apply->Press());
    EXPECT_EQ(log->Count("AAA with parameters"), 0);
    EXPECT_EQ(method->Parameters[0]->noBoolParameter->text, "5x");
    EXPECT_EQ(method->Parameters[1]->noBoolParameter->text, "w");
}

// A method without parameters still goes through its panel. The row press and Apply together must
// produce one logged call, so the first press does no more than open the panel.
TEST_F(MethodSection, AMethodWithoutParametersRunsWithNone) {
    OpenClass("TestCheatsDefinition");
    MethodUIElement* method = Method("DoSomethingA");
    EXPECT_TRUE(method->Parameters.empty());
    ASSERT_TRUE(method->gameObject()->GetComponent<eng::Button>()->Press());
    ASSERT_TRUE(method->Apply->Press());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "AAA"), 1);
}

// A bool parameter hides the text field's object and uses the toggle. Its text form is "True" with
// a capital letter, its typed form is a real bool, and a reset turns it off.
TEST_F(MethodSection, AFlagParameterIsEditedWithTheToggle) {
    OpenClass("RirezururizediCheats");
    MethodUIElement* method = Method("ShowPointers");
    ASSERT_NE(method, nullptr);
    ASSERT_EQ(method->Parameters.size(), 1u);
    ParameterUIElement* flag = method->Parameters[0].Get();
    EXPECT_TRUE(flag->IsBool());
    EXPECT_FALSE(flag->noBoolParameter->gameObject()->ActiveSelf());
    flag->boolParameter->SetIsOn(true);
    EXPECT_EQ(flag->GetStringValue(), "True");
    std::optional<bm::CheatValue> value;
    ASSERT_TRUE(flag->GetObjectValue(value));
    // An empty optional compares unequal to a value, so this also checks that the value was filled
    // in.
    EXPECT_EQ(value, bm::CheatValue(true));
    flag->ResetValues();
    EXPECT_FALSE(flag->boolParameter->isOn());
}

// LastPressed is static and remembers the open method across rows. Pressing B closes A through it,
// and pressing B again closes B and leaves it null.
TEST_F(MethodSection, OnlyOneMethodPanelIsOpenAtATime) {
    OpenClass("TestCheatsDefinition");
    MethodUIElement* a = Method("DoSomethingA");
    MethodUIElement* b = Method("DoSomethingB");
    ASSERT_TRUE(a->gameObject()->GetComponent<eng::Button>()->Press());
    ASSERT_TRUE(b->gameObject()->GetComponent<eng::Button>()->Press());
    EXPECT_FALSE(a->ExtraPanel->ActiveSelf());
    EXPECT_TRUE(b->ExtraPanel->ActiveSelf());
    ASSERT_TRUE(b->gameObject()->GetComponent<eng::Button>()->Press());
    EXPECT_FALSE(b->ExtraPanel->ActiveSelf());
    EXPECT_EQ(MethodUIElement::LastPressed.Get(), nullptr);
}

TEST_F(MethodSection, ReturningOrShowingAgainListsTheClasses) {
    OpenClass("TestCheatsDefinition");
    ASSERT_TRUE(section->returnFromClass->Press());
    EXPECT_EQ(section->OnClass, -1);
    EXPECT_EQ(Labels(), section->Classes());
    EXPECT_EQ(ReturnLabel(), "< Return");
    EXPECT_FALSE(section->returnFromClass->IsInteractable());

    OpenClass("TestCheatsDefinition");
    // Hides and shows the section again by calling the two callbacks directly. The open class is
    // forgotten, so the list starts from the classes.
    section->Disable();
    section->Enable();
    EXPECT_EQ(Labels(), section->Classes());
    EXPECT_EQ(ReturnLabel(), "< Return");
    engine.Step();   // a finger comes once the list is laid out
    ASSERT_TRUE(section->Rows()[1]->GetComponent<eng::Button>()->Press());   // one binding per row, however often shown
    EXPECT_EQ(Labels().size(), 3u);
    // The return button and the rows each take a finger where they stand.
    EXPECT_EQ(log->Count("No finger reaches"), 0);
}

// With no class open, the search covers the methods of every class. Case is ignored: "something b"
// is found in the description "Do Something B Description". With a class open the search stays
// inside it, so "popup", which finds three methods from the top level, finds none in
// TestCheatsDefinition.
TEST_F(MethodSection, TheSearchFindsNamesAndDescriptionsWithinTheOpenClass) {
    section->filterText->SetText("something b");
    EXPECT_TRUE(section->filterClear->gameObject()->ActiveSelf());
    EXPECT_EQ(Labels(), std::vector<std::string>{"DoSomethingB"});
    section->filterText->SetText("popup");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"OpenCheatsPopup", "OpenCCPAPopup", "OpenGDPRPopup"}));

    // Clearing empties the text, hides the clear button and brings the class list back in place of
    // the results.
    ASSERT_TRUE(section->filterClear->Press());
    EXPECT_EQ(section->filterText->text, "");
    EXPECT_FALSE(section->filterClear->gameObject()->ActiveSelf());
    EXPECT_EQ(Labels(), section->Classes());

    OpenClass("TestCheatsDefinition");
    section->filterText->SetText("popup");
    EXPECT_TRUE(Labels().empty());
    section->filterText->SetText("");
    EXPECT_EQ(Labels().size(), 3u);
}

}  // namespace
