/*
 * Drives the on-screen keyboard from its shipped template, alone and together with the macro
 * recorder and player. A selected field opens it; the keys edit a display field of its own, and
 * the text goes back to the game's field when the keyboard hides. Separately, the recorder and the
 * player use a keyboard object to remember which field was tapped last, in gtxField for rich-text
 * fields and legacyField for basic ones, and a macro's Field line fills that one. Tests choose
 * between Tap(), which replays a touch directly, and Touch(), which injects a finger that the
 * recorder can see. The last part builds single keys to check their character and their button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/DevtoolsTemplateTypes.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/ReplaySystemOverlay.h"
#include "devtools/replay/VirtualKeyBoard.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "tests/devtools/DevtoolsTestSupport.h"

namespace {

using bm::KeyboardButtonKey;
using bm::VirtualKeyBoard;
using eng::GameObject;

// The shipped keyboard over a game screen that has a rich-text name field, a basic code field and a
// plain panel, on a 1080 x 1920 display whose touches reach the interface.
class Keyboard : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        shown.Start();
        eng::Screen::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        // Drops whatever was loaded earlier, so that the template below is read from the data root
        // just set. The component types are registered before it is instantiated because the
        // template refers to them by name.
        eng::Resources::UnloadAll();
        bm::RegisterDevtoolsTemplateTypes();
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
        GameObject* game = GameObject::Create("Game");
        game->AddComponent<eng::Canvas>();
        game->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        // Heights count from the centre at y = 960: the name field is centred at 960 + 700 = 1660,
        // the code field at 1360 and the panel at 1100. Each is 120 high, so they do not overlap
        // and a tap on a centre meets one of them.
        name = Element<eng::RichTextInputField>(game, "Name", 700.f);
        name->text = "Bo";
        name->placeholder = GameObject::Create("Hint", name->gameObject())->AddComponent<eng::Text>();
        name->placeholder->text = "Your name";
        name->onEndEdit.Add([this](const std::string& text) { ends.push_back(text); });
        code = Element<eng::InputField>(game, "Code", 400.f);
        panel = Element<eng::Image>(game, "Panel", 140.f)->gameObject();
        const auto prefab = eng::Resources::Load<eng::Template>("Prefabs/VirtualKeyBoard");
        ASSERT_NE(prefab, nullptr);
        root = eng::Instantiate(*prefab);
        // The keyboard component sits on a child of the template's root. Tests that hide the
        // keyboard's parent therefore look at root.
        keyboard = root->GetComponentInChildren<VirtualKeyBoard>();
        ASSERT_NE(keyboard, nullptr);
        Frames(1);   // the keys' first frame
    }
    void TearDown() override {
        shown.Stop();
        eng::Resources::UnloadAll();
        DevWorld::TearDown();
    }
    template <class T>
    static T* Element(GameObject* parent, const char* objectName, float y) {
        GameObject* object = GameObject::Create(objectName, parent);
        auto* rect = object->AddComponent<eng::RectTransform>();
        rect->sizeDelta = {600.f, 120.f};
        rect->anchoredPosition = {0.f, y};
        // This has to be decided at compile time: for an input field the first return would hand
        // back an Image pointer where a T pointer is due, and would not compile.
        if constexpr (std::is_same_v<T, eng::Image>) return object->AddComponent<eng::Image>();
        else {
            object->AddComponent<eng::Image>();
            return object->AddComponent<T>();
        }
    }
    // The field opens the keyboard when it is selected, as the scene binds it.
    void BindName() {
        // Kept out of SetUp() so that a test can tap the field without the keyboard opening, as
        // the one that only follows the tapped fields does.
        name->onSelect.Add([this](const std::string&) { keyboard->ShowKeyBoard(); });
    }
    static eng::Vector2 Centre(const GameObject& object) {
        return eng::UiRaycast::ScreenRect(*object.GetComponent<eng::RectTransform>()).center();
    }
    // The shown key with this label.
    static KeyboardButtonKey* Key(const std::string& label) {
        // Labels are compared exactly, so after Shift the key is "Q" and no longer "q". A keyboard
        // scaled to zero still has its keys found here. A missing label is reported without ending
        // the test and gives null, which callers have to check.
        for (KeyboardButtonKey* key : eng::FindObjectsOfType<KeyboardButtonKey>())
            if (key->ButtonText && key->ButtonText->text == label) return key;
        ADD_FAILURE() << "no key \"" << label << "\" is shown";
        return nullptr;
    }
    // A replayed touch, as the macro player gives it.
    static void Tap(const GameObject& object) { bm::ReadReplayInputs::TapAt(0, Centre(object)); }
    // A key pressed a frame after the last, as fingers do: a line of keys just shown is set up on its first frame.
    void Press(const std::string& label) {
        if (KeyboardButtonKey* key = Key(label)) Tap(*key->gameObject());
        Frames(1);
    }
    // A real finger, down one frame and up the next, as the recorder sees it.
    void Touch(const GameObject& object) {
        // Measured once before the finger goes down, so it lifts at the same point even if the
        // touch moves or hides the object.
        const eng::Vector2 at = Centre(object);
        eng::Input::InjectTouchDown(0, at.x, at.y);
        Frames(1);
        eng::Input::InjectTouchUp(0, at.x, at.y);
        Frames(1);
    }
    void Record(bm::WriteReplayInputs& recorder) {
        recorder.StartRecording();
        // Recording is expected to be under way after this much engine time; touches made earlier
        // might be missing from the macro.
        engine->StepFor(1.1);
        ASSERT_TRUE(recorder.isWriting);
    }
    std::string Display() const { return keyboard->InputFieldDisplay->text; }
    // Which groups of key lines are shown: numeric, alphabetic, symbols.
    std::vector<bool> Shown() const {
        std::vector<bool> groups;
        for (const auto* lines : {&keyboard->NumericLines, &keyboard->AlphabeticLines, &keyboard->SymbolsLines}) {
            // An empty group counts as not shown: all starts false and none stays true. If one
            // line of three is active, both end false and the expectation below fails, since a
            // layout must switch as a whole.
            bool all = !lines->empty(), none = true;
            for (const auto& line : *lines) {
                all = all && line->ActiveSelf();
                none = none && !line->ActiveSelf();
            }
            EXPECT_TRUE(all || none) << "a group is shown whole or not at all";
            groups.push_back(all);
        }
        return groups;
    }

    devtest::UiAndLog shown;
    eng::RichTextInputField* name = nullptr;
    eng::InputField* code = nullptr;
    GameObject* panel = nullptr;
    GameObject* root = nullptr;
    VirtualKeyBoard* keyboard = nullptr;
    std::vector<std::string> ends;
};

const std::vector<bool> Letters{false, true, false}, Numbers{true, false, false}, Symbols{false, false, true};

TEST_F(Keyboard, StartsHiddenOnItsCanvasWithEveryKeyLabelledAndTakesNoTouch) {
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(keyboard->transform().localScale, eng::Vector3::zero());
    EXPECT_EQ(keyboard->VkCanvas(), root->GetComponent<eng::Canvas>());
    EXPECT_FALSE(keyboard->isShowing);
    EXPECT_FALSE(keyboard->BackgroundPanel->ActiveSelf());
    EXPECT_EQ(Shown(), Letters);
    KeyboardButtonKey* q = Key("q");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Char, u'q');
    // The keyboard hides by scaling to zero while its objects stay active, so the key can be found
    // but no touch meets it. The direct tap that follows must type nothing either.
    EXPECT_NE(eng::InterfaceScreen::ElementAt(Centre(*q->gameObject())), q->gameObject()) << "a hidden key is not under the finger";
    Tap(*q->gameObject());
    EXPECT_EQ(Display(), "");
}

TEST_F(Keyboard, ATapOnTheFieldOpensItWithTheFieldsTextAndKeepsTheDeviceKeyboardDown) {
    BindName();
    // Set before the tap, because the display takes over the field's text, placeholder and content
    // type as the keyboard opens.
    name->contentType = eng::TextEntry::ContentType::DecimalNumber;
    Tap(*name->gameObject());
    EXPECT_TRUE(keyboard->isShowing);
    EXPECT_EQ(keyboard->InputFieldSelected.Get(), name);
    EXPECT_EQ(keyboard->transform().localScale, eng::Vector3::one() * keyboard->ScaleAnim);
    EXPECT_TRUE(keyboard->BackgroundPanel->ActiveSelf());
    EXPECT_EQ(Display(), "Bo");
    EXPECT_EQ(keyboard->InputFieldDisplay->placeholder->text, "Your name");
    EXPECT_EQ(keyboard->InputFieldDisplay->contentType, eng::TextEntry::ContentType::DecimalNumber);
    EXPECT_TRUE(name->IsFocused());
    EXPECT_FALSE(name->TouchScreenKeyboardShown());
    // The field has the focus but its device keyboard is held down, so typing into it directly is
    // refused; text has to come from the keys.
    EXPECT_FALSE(name->Type("x"));
}

TEST_F(Keyboard, KeysTypeIntoTheDisplayAndEnterWritesItBackAndEndsTheEdit) {
    BindName();
    int raised = 0;
    // The event belongs to the class and outlives this test, while the listener refers to a local
    // counter. That is why it is removed again before the test ends.
    const auto heard = VirtualKeyBoard::OnHideKeyboard().Add([&raised](const std::string&) { ++raised; });
    Tap(*name->gameObject());
    Press("h");
    Press("i");
    EXPECT_EQ(Display(), "Bohi");
    EXPECT_EQ(name->text, "Bo") << "the field gets the text when the keyboard goes";
    // Looked up while the keyboard is open, to tap the same key once it is hidden.
    KeyboardButtonKey* h = Key("h");
    Press("Enter");
    EXPECT_EQ(name->text, "Bohi");
    EXPECT_EQ(ends, (std::vector<std::string>{"Bohi"}));
    EXPECT_FALSE(name->IsFocused());
    EXPECT_FALSE(name->shouldHideSoftKeyboard);
    EXPECT_FALSE(keyboard->isShowing);
    EXPECT_EQ(keyboard->transform().localScale, eng::Vector3::zero());
    EXPECT_FALSE(keyboard->BackgroundPanel->ActiveSelf());
    EXPECT_EQ(raised, 0) << "the keyboard raises its hide event nowhere";
    VirtualKeyBoard::OnHideKeyboard().Remove(heard);
    Tap(*h->gameObject());
    EXPECT_EQ(Display(), "Bohi") << "a hidden key types nothing";
}

TEST_F(Keyboard, BackspaceTakesWholeCharactersAndLeavesAnEmptyDisplayEmpty) {
    BindName();
    name->text = "";
    Tap(*name->gameObject());
    Press("ñ");
    Press("a");
    EXPECT_EQ(Display(), "ña");
    // "ñ" takes two bytes in UTF-8, so "ña" is three bytes but two characters. The first Del
    // leaves "ñ" and the second must take both of its bytes; the last two meet an empty display.
    for (const char* left : {"ñ", "", "", ""}) {
        Press("Del");
        EXPECT_EQ(Display(), left);
    }
    Press("Enter");
    EXPECT_EQ(name->text, "");
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Error), 0);
}

TEST_F(Keyboard, HidingReturnsToTheLettersAndKeepsTheCase) {
    BindName();
    Tap(*name->gameObject());
    Press("Shift");
    EXPECT_TRUE(keyboard->Minus);
    ASSERT_NE(Key("Q"), nullptr);
    EXPECT_EQ(Key("Q")->Char, u'Q');
    EXPECT_NE(Key("Ñ"), nullptr) << "case by the character, beyond ASCII";
    Press("123");
    EXPECT_EQ(Shown(), Numbers);
    Press("Hide");
    // Hiding resets the layout but not the case: Minus stays true, so the next opening offers "Q".
    // Hide also writes the display back, here the unchanged "Bo", to which Q then adds "BoQ".
    EXPECT_EQ(Shown(), Letters);
    EXPECT_TRUE(keyboard->Minus);
    EXPECT_EQ(name->text, "Bo");
    Tap(*name->gameObject());
    Press("Q");
    EXPECT_EQ(Display(), "BoQ");
    Press("Shift");
    EXPECT_FALSE(keyboard->Minus);
    Press("q");
    EXPECT_EQ(Display(), "BoQq");
}

TEST_F(Keyboard, TheSpaceKeyTypesABlankUnderItsOwnLabel) {
    BindName();
    Tap(*name->gameObject());
    KeyboardButtonKey* space = Key("Space");
    ASSERT_NE(space, nullptr);
    Press("Space");
    Press("Space");
    // Two presses add two blanks to "Bo", not the word on the key. Shift must leave both label and
    // character alone, although it changes those of the letter keys.
    EXPECT_EQ(Display(), "Bo  ");
    EXPECT_EQ(space->Char, u' ');
    Press("Shift");
    EXPECT_EQ(space->ButtonText->text, "Space");
    EXPECT_EQ(space->Char, u' ');
}

TEST_F(Keyboard, EachLayoutKeyShowsOnlyItsOwnLines) {
    BindName();
    Tap(*name->gameObject());
    struct Step {
        const char* key;
        std::vector<bool> shown;
    };
    // Starting from the letters, these six presses make each possible change between two different
    // layouts once: letters to numbers, numbers to symbols, symbols to letters, then the same
    // three pairs the other way round.
    for (const Step& step : {Step{"123", Numbers}, Step{"#+=", Symbols}, Step{"ABC", Letters}, Step{"#+=", Symbols}, Step{"123", Numbers},
                             Step{"ABC", Letters}}) {
        Press(step.key);
        EXPECT_EQ(Shown(), step.shown) << "after " << step.key;
    }
    Press("123");
    Press("7");
    Press("#+=");
    Press("€");
    // The display keeps its text across a change of layout, so the 7 from the numbers and the €
    // from the symbols both follow "Bo".
    EXPECT_EQ(Display(), "Bo7€");
}

TEST_F(Keyboard, OpeningWithoutARichFieldSelectedWarnsAndStaysHidden) {
    // The code field is a basic input field, and the keyboard opens only for a rich-text one. The
    // selection is therefore refused with a warning, and no field is remembered.
    eng::PointerEvents::SetSelected(code->gameObject());
    keyboard->ShowKeyBoard();
    EXPECT_TRUE(shown.log->Contains("no rich-text input field"));
    EXPECT_FALSE(keyboard->isShowing);
    EXPECT_FALSE(keyboard->InputFieldSelected);
    EXPECT_EQ(keyboard->transform().localScale, eng::Vector3::zero());
    keyboard->HideKeyBoard();   // nothing to write back: the game's fields stay as they were
    EXPECT_EQ(code->text, "");
    EXPECT_EQ(name->text, "Bo");
}

TEST_F(Keyboard, TheActiveKeyboardIsTheSingleInstanceAndASecondOneStays) {
    EXPECT_EQ(VirtualKeyBoard::Instance(), keyboard);
    GameObject* other = eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/VirtualKeyBoard"));
    Frames(2);
    // Instance() keeps returning the first keyboard after a second has woken. As it finds an
    // active one, it has no need to create the "Controller" object that the next test sees.
    EXPECT_TRUE(eng::Ref<VirtualKeyBoard>(keyboard)) << "neither copy registers itself, so neither is destroyed";
    EXPECT_NE(other->GetComponentInChildren<VirtualKeyBoard>(), nullptr);
    EXPECT_EQ(VirtualKeyBoard::Instance(), keyboard);
    EXPECT_EQ(GameObject::Find("Controller"), nullptr);
}

TEST_F(Keyboard, TheRecorderHidesItsKeyboardSoTheInstanceIsANewHolder) {
    GameObject* replay = GameObject::Create("Replay");
    // Switched off while it is put together, so that the component wakes only after
    // virtualKeyBoard is set. On waking it hides the parent of that keyboard.
    replay->SetActive(false);
    replay->AddComponent<bm::SaveReplayInputs>()->virtualKeyBoard = keyboard->gameObject();
    replay->SetActive(true);
    EXPECT_FALSE(root->ActiveSelf()) << "the keyboard's parent is hidden at creation";
    // With the only keyboard inactive, Instance() finds none and creates a holder named
    // "Controller". Asking again must return that same holder, not a second one.
    VirtualKeyBoard* holder = VirtualKeyBoard::Instance();
    ASSERT_NE(holder, keyboard);
    EXPECT_EQ(holder->gameObject()->name, "Controller");
    EXPECT_EQ(VirtualKeyBoard::Instance(), holder);
}

TEST_F(Keyboard, TheGamesReplaySystemKeepsItsKeyboardHiddenAndRecordsFieldsWithIt) {
    GameObject* system = bm::BuildReplaySystem(*name->gameObject()->Parent());
    auto* recorder = system->GetComponent<bm::WriteReplayInputs>();
    ASSERT_TRUE(recorder->virtualKeyboard);
    VirtualKeyBoard* own = recorder->virtualKeyboard.Get();
    EXPECT_NE(own, keyboard);
    // The recorder and the macro keeper share one keyboard, built for the replay system and
    // distinct from the scene's. Although hidden, it still remembers the followed field.
    EXPECT_EQ(system->GetComponent<bm::SaveReplayInputs>()->virtualKeyBoard.Get(), own->gameObject());
    EXPECT_FALSE(own->gameObject()->Parent()->ActiveSelf()) << "hidden as the macro keeper wakes";
    EXPECT_TRUE(system->ActiveInHierarchy());
    Record(*recorder);
    code->Select();
    Touch(*code->gameObject());
    EXPECT_EQ(own->legacyField.Get(), code) << "the recorder's own keyboard holds the followed field";
    EXPECT_FALSE(keyboard->legacyField);
    ASSERT_TRUE(code->Type("42"));
    code->Deselect();
    // The line feeds on both sides make sure that the typed text is a whole line of the macro.
    // Ending the edit also lets go of the field, as the next check shows.
    EXPECT_NE(system->GetComponent<bm::SaveReplayInputs>()->GetReplayAsString().find("\nField 42\n"), std::string::npos);
    EXPECT_FALSE(own->legacyField);
}

TEST_F(Keyboard, WithoutItsTemplateTheReplaySystemStillRecordsThroughTheSingleInstance) {
    eng::Resources::SetDataRoot(folder.path() / "data");
    // The template was already loaded in SetUp() and could otherwise still be served from memory
    // despite the new data root. The keyboard made from it earlier stays in the scene, and the
    // recorder falls back on that one.
    eng::Resources::UnloadAll();
    GameObject* system = bm::BuildReplaySystem(*name->gameObject()->Parent());
    EXPECT_TRUE(shown.log->Contains("no keyboard template at Prefabs/VirtualKeyBoard"));
    EXPECT_FALSE(system->GetComponent<bm::WriteReplayInputs>()->virtualKeyboard);
    EXPECT_TRUE(root->ActiveSelf()) << "no keyboard of the scene is hidden";
    auto* recorder = system->GetComponent<bm::WriteReplayInputs>();
    Record(*recorder);
    code->Select();
    Touch(*code->gameObject());
    EXPECT_EQ(keyboard->legacyField.Get(), code) << "the scene's active keyboard";
}

TEST_F(Keyboard, TheReplayFollowsTheTappedFieldAndFillsIt) {
    Tap(*name->gameObject());
    VirtualKeyBoard* followed = VirtualKeyBoard::Instance();
    EXPECT_EQ(followed->gtxField.Get(), name);
    EXPECT_TRUE(name->shouldHideSoftKeyboard);
    EXPECT_FALSE(followed->legacyField);

    Tap(*code->gameObject());
    EXPECT_EQ(followed->legacyField.Get(), code);
    EXPECT_TRUE(code->shouldHideMobileInput);
    EXPECT_FALSE(followed->gtxField);
    EXPECT_FALSE(name->shouldHideSoftKeyboard) << "a field no longer followed shows the device keyboard again";
    // The name field keeps the focus although the code field was tapped last. The Field line below
    // can then show which of the two counts: the text must go to the followed one. No frame is
    // stepped before the check, so the line has to be carried out within StartReadingFile().
    ASSERT_TRUE(name->IsFocused());
    auto* player = GameObject::Create("Player")->AddComponent<bm::ReadReplayInputs>();
    ASSERT_TRUE(player->StartReadingFile("Resolution 1080 x 1920 @ 60Hz\nField two words\n"));
    EXPECT_EQ(code->text, "two words") << "the followed field, not the focused one";
    EXPECT_EQ(name->text, "Bo");

    // A tap on something that is not a field ends the following, and the code field gets its
    // device keyboard back.
    Tap(*panel);
    EXPECT_FALSE(followed->gtxField);
    EXPECT_FALSE(followed->legacyField);
    EXPECT_FALSE(code->shouldHideMobileInput);
}

TEST_F(Keyboard, TypingRecordedOnTheKeysGivesOneFieldLineAndReplaysIntoTheField) {
    BindName();
    GameObject* replay = GameObject::Create("Replay");
    auto* recorder = replay->AddComponent<bm::WriteReplayInputs>();
    auto* kept = replay->AddComponent<bm::SaveReplayInputs>();
    auto* player = replay->AddComponent<bm::ReadReplayInputs>();
    // Gives the recorder the keyboard on the screen, so that the one typed on also holds the
    // followed field.
    recorder->virtualKeyboard = keyboard;
    Record(*recorder);
    Touch(*name->gameObject());
    EXPECT_EQ(keyboard->gtxField.Get(), name);
    for (const char* label : {"h", "i", "Enter"}) Touch(*Key(label)->gameObject());
    recorder->StopRecording();
    EXPECT_EQ(name->text, "Bohi");
    EXPECT_FALSE(keyboard->gtxField) << "the edit is over";

    std::vector<std::string> lines;
    const std::string macro = kept->GetReplayAsString();
    // Cuts the macro at its line feeds and leaves out the Wait lines, whose number and length
    // depend on frame timing. From "Field Bohi\n" it keeps the ten characters before the feed;
    // text after the last feed would be dropped.
    for (size_t start = 0, feed; (feed = macro.find('\n', start)) != std::string::npos; start = feed + 1)
        if (macro.compare(start, 5, "Wait ") != 0) lines.push_back(macro.substr(start, feed - start));
    // Six lines have room for the resolution, the touches on the name, h and i, then "Field Bohi"
    // and the touch on Enter. The text is written once as a whole, ahead of the touch that ends
    // the edit.
    ASSERT_EQ(lines.size(), 6u) << macro;
    EXPECT_EQ(lines[0].rfind("Resolution 1080 x 1920", 0), 0u);
    EXPECT_EQ(lines[4], "Field Bohi") << macro;
    EXPECT_EQ(lines[5].rfind("Tap ", 0), 0u);

    name->SetText("Bo");
    ends.clear();
    ASSERT_TRUE(player->StartReadingFile(macro));
    engine->StepFor(6.0);
    EXPECT_FALSE(player->IsReading());
    // The replay both taps h and i and carries out the Field line, yet the letters must not appear
    // twice. The single entry in ends shows that Enter closed the edit just once.
    EXPECT_EQ(name->text, "Bohi");
    EXPECT_EQ(ends, (std::vector<std::string>{"Bohi"}));
    EXPECT_FALSE(keyboard->isShowing);
}

// The template's text for a key as UTF-8, the 16-bit character it should give, and whether a
// warning is due. Texts that do not fit give 0 and the warning.
struct CharCase {
    const char* name;
    const char* value;
    char16_t expected;
    bool warned;
};
void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

class KeyCharacter : public devtest::DevWorld, public ::testing::WithParamInterface<CharCase> {};

TEST_P(KeyCharacter, IsOneSixteenBitCharacterOfTheTemplate) {
    const CharCase& c = GetParam();
    bm::RegisterDevtoolsTemplateTypes();
    const auto log = eng::LogCapture::Start();
    // Nested braces become a JSON object when each entry is a pair that starts with a string, and
    // an array otherwise; the extra pair around {"type", "Button"} makes that component an object.
    // IsChar is set because a key of no kind loses its character, as the last test shows.
    const eng::Json json = {{"name", "Key"},
                            {"components", {{{"type", "Button"}}, {{"type", "KeyboardButtonKey"}, {"Char", c.value}, {"IsChar", true}}}}};
    GameObject* made = eng::Instantiate(json.get<eng::Template>());
    Frames(1);
    EXPECT_EQ(static_cast<int>(made->GetComponent<KeyboardButtonKey>()->Char), static_cast<int>(c.expected));
    EXPECT_EQ(log->Contains("is not one 16-bit character"), c.warned);
    log->Stop();
}

// U+00F1 and U+20AC take two and three bytes in UTF-8 but a single 16-bit unit, so they are
// accepted. U+1F600 is one character too, but UTF-16 needs two units for it, so it is turned down
// just like "ab".
INSTANTIATE_TEST_SUITE_P(Table, KeyCharacter,
                         ::testing::Values(CharCase{"Ascii", "a", u'a', false}, CharCase{"Latin1", "ñ", u'\u00F1', false},
                                           CharCase{"Euro", "€", u'\u20AC', false}, CharCase{"TwoCharacters", "ab", 0, true},
                                           CharCase{"BeyondSixteenBits", "\U0001F600", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, AKeyOfNoKindTypesNothingAndAKeyWithoutAButtonSaysSo) {
    BindName();
    Tap(*name->gameObject());
    GameObject* blank = GameObject::Create("Blank", keyboard->gameObject());
    auto* button = blank->AddComponent<eng::Button>();
    auto* none = blank->AddComponent<KeyboardButtonKey>();
    // No kind such as IsChar is set, so the first frame must clear this character to 0. The button
    // still accepts the press, but nothing reaches the display.
    none->Char = u'z';
    none->VirtualKeyBoard = keyboard;
    // This object gets no Button on purpose: the key must log that and leave ButtonInteract empty.
    auto* bare = GameObject::Create("Bare", keyboard->gameObject())->AddComponent<KeyboardButtonKey>();
    bare->IsChar = true;
    Frames(1);
    EXPECT_EQ(static_cast<int>(none->Char), 0);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(Display(), "Bo");
    EXPECT_TRUE(shown.log->Contains("the key has no button"));
    EXPECT_FALSE(bare->ButtonInteract);
}

}  // namespace
