/*
 * Checks how basic and rich text fields take focus, accept typing and announce their edits. The
 * keyboard table drives both kinds through their common base, so one test body can compare when
 * typing gets through. The rich field tests then use pointer presses, direct selection and hiding,
 * and collect the select and end-edit events to count how often each fired.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"

namespace {

using eng::GameObject;

struct KeyboardCase {
    const char* name;
    bool rich;
    bool hidden;          // the field's hide flag: the soft keyboard for a rich field, the text box for a basic one
    bool keyboardShown;   // the device keyboard comes up while it is focused
};
void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << c.name; }

class DeviceKeyboard : public ::testing::TestWithParam<KeyboardCase> {
protected:
    eng::Engine engine;
};

TEST_P(DeviceKeyboard, TypesOnlyWhileItIsUpForTheFocusedField) {
    const KeyboardCase& c = GetParam();
    GameObject* object = GameObject::Create("Field");
    eng::TextEntry* entry = nullptr;
    if (c.rich) {
        // The two kinds have differently named hide flags, set on the concrete type; from here on
        // the test uses just the shared base pointer.
        auto* field = object->AddComponent<eng::RichTextInputField>();
        field->shouldHideSoftKeyboard = c.hidden;
        entry = field;
    } else {
        auto* field = object->AddComponent<eng::InputField>();
        field->shouldHideMobileInput = c.hidden;
        entry = field;
    }
    entry->text = "ab";
    entry->Select();
    // Focus does not depend on the keyboard: the rich field that keeps it down is focused as well,
    // yet refuses the key.
    EXPECT_TRUE(entry->IsFocused());
    EXPECT_EQ(entry->TouchScreenKeyboardShown(), c.keyboardShown);
    // Type answers whether the keys were taken. A refused key leaves the text as it was, so "ab"
    // stays "ab".
    EXPECT_EQ(entry->Type("c"), c.keyboardShown);
    EXPECT_EQ(entry->text, c.keyboardShown ? "abc" : "ab");
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceKeyboard,
                         ::testing::Values(KeyboardCase{"BasicField", false, false, true},
                                           KeyboardCase{"BasicFieldWithoutItsTextBox", false, true, true},
                                           KeyboardCase{"RichField", true, false, true},
                                           KeyboardCase{"RichFieldKeepingTheKeyboardDown", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class RichTextField : public ::testing::Test {
protected:
    void SetUp() override {
        object = GameObject::Create("Field");
        field = object->AddComponent<eng::RichTextInputField>();
        // The text is set before the listeners are added, so the lists hold just what the test
        // itself causes.
        field->text = "hi";
        field->onSelect.Add([this](const std::string& text) { selects.push_back(text); });
        field->onEndEdit.Add([this](const std::string& text) { ends.push_back(text); });
    }
    eng::Engine engine;
    GameObject* object = nullptr;
    eng::RichTextInputField* field = nullptr;
    std::vector<std::string> selects, ends;
};

TEST_F(RichTextField, APressSelectsAndFocusesItOnceAndTheEditEndsWithItsText) {
    eng::PointerEvents::Down(*object);
    eng::PointerEvents::Down(*object);   // pressed again while focused: still one selection
    EXPECT_EQ(eng::PointerEvents::Selected(), object);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(selects, (std::vector<std::string>{"hi"}));
    // Typing adds to the end of "hi", and the end-edit event carries the finished "hi!", not the
    // text the edit began with.
    ASSERT_TRUE(field->Type("!"));
    field->Deselect();
    EXPECT_EQ(ends, (std::vector<std::string>{"hi!"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(RichTextField, NeitherANonInteractableNorAHiddenFieldTakesFocus) {
    field->interactable = false;
    eng::PointerEvents::Down(*object);
    EXPECT_FALSE(field->IsFocused());
    field->interactable = true;
    field->Select();
    object->SetActive(false);
    EXPECT_FALSE(field->IsFocused()) << "hiding the field ends its focus";
    // Selecting an inactive field has no effect, so the one entry expected below comes from the
    // single selection made while it was interactable and shown.
    field->Select();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(selects, (std::vector<std::string>{"hi"}));
}

}  // namespace
