/*
 * Checks the game's own flowchart, its say dialogs, the typed dialog and the menu buttons on top
 * of the platform's flowchart runtime. The dialogs are put together from components in code, then
 * driven by Say, by frames and by taps, and read through their state, alpha and text. Many checks
 * depend on a number of frames that falls inside or beyond a fade duration, so changing one means
 * checking the other. The fixtures build on FlowchartWorld, except for the font tests, which need
 * the localisation's fonts and so bring an engine of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/clock/NTimeManager.h"
#include "narrative/dialogue/MenuDialogButton.h"
#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/QuarnFlowvineQuilletPlayer.h"
#include "narrative/dialogue/QuarnQuilletSayDialog.h"
#include "narrative/dialogue/QuarnQuilletWriter.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/Quarn.h"
#include "services/audio/ToolAudioManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"
#include "tests/services/localization/LocalizationTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace {

using flowcharttest::FlowchartWorld;

// A game flowchart made from a record of the test's own, its children of the same kind.
bm::QuarnFlowchart* MakeQuarn(const std::string& json) {
    auto parsed = eng::ParseJson(json);
    // A record that doesn't parse is reported with its text and then gives null, as does one that
    // parses but isn't a flowchart. Tests check the result before going on.
    EXPECT_TRUE(parsed.has_value()) << json;
    auto made = parsed ? eng::FlowchartTemplate::Parse(*parsed, "Test") : nullptr;
    EXPECT_NE(made, nullptr) << json;
    return made ? made->Instantiate<bm::QuarnFlowchart>() : nullptr;
}

using Children = FlowchartWorld;

// Flowchart_30 stands ahead of Flowchart_3, so a search that matched only the beginning of the
// name would start the wrong child. Flowchart_4 has a block, but not one named "Init".
TEST_F(Children, ANumberStartsTheChildOfExactlyThatNameAndOnlyThroughItsInitBlock) {
    bm::QuarnFlowchart* parent = MakeQuarn(R"({"name": "Parent", "children": [
        {"name": "Flowchart_30", "variables": [{"key": "ran", "type": "bool"}],
         "blocks": [{"name": "Init", "commands": [{"type": "SetVariable", "variable": "ran", "value": true}]}]},
        {"name": "Flowchart_3", "variables": [{"key": "ran", "type": "bool"}],
         "blocks": [{"name": "Init", "commands": [{"type": "SetVariable", "variable": "ran", "value": true}]}]},
        {"name": "Flowchart_4", "variables": [{"key": "ran", "type": "bool"}],
         "blocks": [{"name": "Other", "commands": [{"type": "SetVariable", "variable": "ran", "value": true}]}]}]})");
    ASSERT_NE(parent, nullptr);
    eng::Flowchart* three = parent->ExecuteFlowchartById(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Name(), "Flowchart_3");
    EXPECT_TRUE(three->GetValue<bool>("ran").value());
    EXPECT_FALSE(parent->FindChildFlowchart("Flowchart_30")->GetValue<bool>("ran").value());

    eng::Flowchart* four = parent->ExecuteFlowchartById(4);   // no "Init": handed back, nothing runs
    ASSERT_NE(four, nullptr);
    EXPECT_FALSE(four->GetValue<bool>("ran").value());
    EXPECT_FALSE(four->HasExecutingBlocks());
    EXPECT_EQ(parent->ExecuteFlowchartById(5), nullptr);

    // A replaced list is the one searched.
    parent->ChildFlowcharts({parent->FindChildFlowchart("Flowchart_30")});
    EXPECT_EQ(parent->ExecuteFlowchartById(3), nullptr);
}

// Both waits last 5 seconds and no frame is stepped, so neither can end by itself. Only the stop
// on the parent can have ended the child's block.
TEST_F(Children, StoppingAllBlocksStopsTheChildrensToo) {
    bm::QuarnFlowchart* parent = MakeQuarn(R"({"name": "Parent",
        "blocks": [{"name": "Init", "commands": [{"type": "Wait", "duration": 5}]}],
        "children": [{"name": "Flowchart_1", "blocks": [{"name": "Init", "commands": [{"type": "Wait", "duration": 5}]}]}]})");
    ASSERT_NE(parent, nullptr);
    parent->ExecuteBlock("Init");
    eng::Flowchart* child = parent->ExecuteFlowchartById(1);
    ASSERT_TRUE(child->HasExecutingBlocks());
    parent->StopAllBlocks();
    EXPECT_FALSE(parent->HasExecutingBlocks());
    EXPECT_FALSE(child->HasExecutingBlocks());
}

TEST_F(Children, TheGamesFlowchartSaysPrivateValuesOnlyAndKeepsItsLocalisationId) {
    bm::QuarnFlowchart* flowchart = MakeQuarn(R"({"name": "Talk", "localizationId": "TALK_7", "variables": [
        {"key": "mine", "type": "string", "value": "Pip"}, {"key": "shared", "type": "string", "scope": "Public", "value": "Bo"}]})");
    ASSERT_NE(flowchart, nullptr);
    // A public variable isn't filled in. Its place is marked by the name in square brackets, so
    // {$shared} becomes [$shared] and its value "Bo" never shows.
    EXPECT_EQ(flowchart->SubstituteVariables("{$mine} and {$shared}"), "Pip and [$shared]");
    EXPECT_EQ(flowchart->LocalizationId(), "TALK_7");
    // With no localizationId in the record, the flowchart's name serves as the id.
    EXPECT_EQ(MakeQuarn(R"({"name": "Plain"})")->LocalizationId(), "Plain");
}

// ---- Say dialogs ---------------------------------------------------------------------------------

// A game say dialog with a name plate, its writer writing at once, an input, and an animator with
// the states "open" and "close" when asked for.
class SayDialogs : public FlowchartWorld {
protected:
    bm::QuarnSayDialog* Make(bool withAnimator) {
        eng::GameObject* object = eng::GameObject::Create("GameDialog");
        object->AddComponent<eng::Writer>()->writingSpeed = 0.f;
        object->AddComponent<eng::DialogInput>();
        auto* plate = eng::GameObject::Create("Plate", object)->AddComponent<eng::Image>();
        // The dialog remembers this colour when it wakes, so it has to be set before the object is
        // switched on below.
        plate->color = {0.2f, 0.4f, 0.6f, 1.f};
        if (withAnimator) {
            // The animator sits on a child and is not handed to the dialog, which has to find it
            // by itself.
            auto* animator = eng::GameObject::Create("Look", object)->AddComponent<eng::Animator>();
            auto controller = std::make_shared<eng::AnimatorController>();
            controller->defaultState = "open";
            controller->states = {{"open", 1.f, true, {}, {}}, {"close", 1.f, false, {}, {}}};
            animator->SetController(controller);
        }
        // Set before it wakes, as a template would.
        object->SetActive(false);
        auto* dialog = object->AddComponent<bm::QuarnSayDialog>();
        dialog->characterNameBackground = plate;
        object->SetActive(true);
        return dialog;
    }
    // Reads through UIAnimator without a check, so it is only for dialogs made with Make(true).
    static std::string State(const bm::QuarnSayDialog& d) { return d.UIAnimator->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(SayDialogs, FindTheirAnimatorAndRememberThePlatesColourWhenMade) {
    bm::QuarnSayDialog* dialog = Make(true);
    ASSERT_TRUE(dialog->UIAnimator);
    EXPECT_EQ(dialog->UIAnimator->gameObject()->name, "Look");
    EXPECT_EQ(dialog->OriginalColor(), (eng::Color{0.2f, 0.4f, 0.6f, 1.f}));
}

// One row of the table: the side asked for and the two bools expected of the animator.
struct SideCase {
    const char* side;
    bool left, right;
};
// Lets gtest print a case by its side in messages instead of as raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.side; }
class DialogSides : public SayDialogs, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DialogSides, SetTheirAnimatorsBools) {
    bm::QuarnSayDialog* dialog = Make(true);
    // Both bools start as true, so that each false in the table must have been written by
    // SetDialogSide.
    dialog->UIAnimator->SetBool("CharLeft", true);
    dialog->UIAnimator->SetBool("CharRight", true);
    dialog->SetDialogSide(GetParam().side);
    EXPECT_EQ(dialog->UIAnimator->GetBool("CharLeft"), GetParam().left);
    EXPECT_EQ(dialog->UIAnimator->GetBool("CharRight"), GetParam().right);
}

// The capitalised "Left" sets neither bool, as the match is by exact case. The side also names the
// test, so sides must be distinct and hold only characters that gtest accepts in names.
INSTANTIATE_TEST_SUITE_P(Table, DialogSides,
                         ::testing::Values(SideCase{"left", true, false}, SideCase{"right", false, true},
                                           SideCase{"center", false, false}, SideCase{"Left", false, false}),
                         [](const auto& info) { return std::string(info.param.side); });

// A colour source as a narrative actor gives it.
struct Actor : bm::NarrativeColorSource {
    // Whole bytes become fractions of 255 on the plate: 255 gives 1, and 51 gives 51 / 255 = 0.2,
    // the blue value expected below.
    eng::Color32 NarrativeColor() const override { return {255, 0, 51, 255}; }
};

TEST_F(SayDialogs, ThePlateTakesItsOwnColourAgainAndThenTheActors) {
    bm::QuarnSayDialog* dialog = Make(false);
    // Painted black first, so that getting the remembered colour back is a visible change. Null
    // asks for the plate's own colour, an actor for the actor's.
    dialog->characterNameBackground->color = eng::Color::black();
    dialog->SetNameBackgroundColor(nullptr);
    EXPECT_EQ(dialog->characterNameBackground->color, (eng::Color{0.2f, 0.4f, 0.6f, 1.f}));
    const Actor actor;
    dialog->SetNameBackgroundColor(&actor);
    EXPECT_EQ(dialog->characterNameBackground->color, (eng::Color{1.f, 0.f, 0.2f, 1.f}));
}

TEST_F(SayDialogs, ASaveManagerCharacterShowsItsNameTextInWhiteAndEveryCharacterIsAnnounced) {
    bm::QuarnSayDialog* dialog = Make(false);
    int announced = 0;
    // The subscription has to stay alive through both SetCharacter calls for the count to reach 2.
    const eng::Subscription heard = bm::QuarnSayDialog::onCharacterSetup().Subscribe([&announced] { ++announced; });
    auto* keeper = eng::GameObject::Create("Keeper")->AddComponent<bm::QuarnCharacter>();
    keeper->nameText = "Keeper";
    keeper->nameColor = {1.f, 0.f, 0.f, 1.f};
    // With this flag the shown name comes from characterNameText, and white replaces the
    // character's red. The noparse tags make the text component show "<b>" as typed instead of
    // reading it as markup.
    keeper->isSaveManagerValue = true;
    keeper->characterNameText = "Mossy <b>";
    dialog->SetCharacter(keeper);
    EXPECT_EQ(dialog->nameText->text, "<noparse>Mossy <b></noparse>") << "shown as the player wrote it";
    EXPECT_EQ(dialog->nameText->color, eng::Color::white());
    EXPECT_EQ(dialog->quarnCharacter.Get(), keeper);

    // The same character is set again with only the flag changed. It is neither skipped nor left
    // with the earlier text or colour, and it is announced a second time.
    keeper->isSaveManagerValue = false;
    dialog->SetCharacter(keeper);
    EXPECT_EQ(dialog->nameText->text, "Keeper");
    EXPECT_EQ(dialog->nameText->color, (eng::Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(announced, 2);
}

// With fade-when-done the dialog plays "close" once when the line is over and switches itself off
// after the fade duration; a new line plays "open" again.
TEST_F(SayDialogs, FadeThroughTheirAnimatorAndSwitchOffAfterTheFade) {
    bm::QuarnSayDialog* dialog = Make(true);
    dialog->fadeDuration = 0.5f;
    bool done = false;
    // The line completes without a tap, so `done` is already set after two frames, well before the
    // fade has run.
    dialog->Say("Hello", true, false, true, true, false, {}, [&done] { done = true; });
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(dialog->Alpha(), 1.f);   // the animator fades, the group stays shown
    Frames(6);                                // the cool-down, then the fade begins
    EXPECT_EQ(State(*dialog), "close");
    EXPECT_TRUE(dialog->gameObject()->ActiveSelf()) << "until the fade duration has passed";
    // Eight frames have passed by now, with the fade begun but not over. Twenty more carry it past
    // the half second.
    Frames(20);
    EXPECT_FALSE(dialog->gameObject()->ActiveSelf());

    // Said to a dialog that has switched itself off, so the line has to switch it on again and
    // move the animator back from "close".
    dialog->Say("Again", true, true, true, true, false, {}, {});
    Frames(1);
    EXPECT_TRUE(dialog->gameObject()->ActiveSelf());
    EXPECT_EQ(State(*dialog), "open");
    // No time from the earlier fade may be carried into the new line.
    EXPECT_FLOAT_EQ(dialog->Delta(), 0.f);
}

TEST_F(SayDialogs, WithoutAnAnimatorTheFadeStillEndsAndAWrittenLineShowsAtOnceWithoutAFadeDuration) {
    bm::QuarnSayDialog* dialog = Make(false);
    EXPECT_FALSE(dialog->UIAnimator);
    dialog->fadeDuration = 0.3f;
    dialog->Say("Hello", true, false, true, true, false, {}, {});
    Frames(1);
    EXPECT_TRUE(dialog->gameObject()->ActiveSelf());
    // No animator is there to play "close", so the duration of 0.3 seconds alone decides when the
    // dialog goes off.
    Frames(20);
    EXPECT_FALSE(dialog->gameObject()->ActiveSelf());
    // Nothing may be logged as an error or exception either, so the dialog has to do without its
    // animator quietly.
    EXPECT_EQ(logs->Count(eng::LogLevel::Error) + logs->Count(eng::LogLevel::Exception), 0);

    bm::QuarnSayDialog* instant = Make(false);
    instant->gameObject()->AddComponent<eng::CanvasGroup>();
    instant->canvasGroup = instant->gameObject()->GetComponent<eng::CanvasGroup>();
    // A duration of 0 leaves no span to step through, so the alpha has to be full after a single
    // frame.
    instant->fadeDuration = 0.f;
    instant->Say("Now", true, true, false, true, false, {}, {});
    Frames(1);
    EXPECT_FLOAT_EQ(instant->Alpha(), 1.f);
}

// The typed dialog: shown while the line types; after a line that fades when done it fades over
// the fade duration and switches off (it does not stay held at full).
class TypedFade : public FlowchartWorld {
protected:
    // The writer and the dialog share one player, and the player writes into the dialog's own
    // storyText, so all three work on the same label. That label can be handed over only once the
    // dialog exists. One frame runs at the end, before a test says its first line.
    void SetUp() override {
        FlowchartWorld::SetUp();
        eng::GameObject* object = eng::GameObject::Create("Typed");
        writer = object->AddComponent<bm::QuarnQuilletWriter>();
        player = object->AddComponent<bm::QuarnFlowvineQuilletPlayer>();
        object->AddComponent<eng::DialogInput>();
        dialog = object->AddComponent<bm::QuarnQuilletSayDialog>();
        player->typewriterSpeed = 30.f;
        player->textLabel = dialog->storyText;
        writer->typewriterPlayer = player;
        dialog->typewriterPlayer = player;
        dialog->fadeDuration = 0.5f;
        Frames(1);
    }
    bm::QuarnQuilletWriter* writer = nullptr;
    bm::QuarnFlowvineQuilletPlayer* player = nullptr;
    bm::QuarnQuilletSayDialog* dialog = nullptr;
};

TEST_F(TypedFade, StaysWhileTypingThenFadesOutAndSwitchesOff) {
    dialog->Say("Hi there", true, true, true, true, false, {}, {});
    // Few enough frames that the line is still being typed. Nothing may have begun to fade yet.
    Frames(3);
    EXPECT_TRUE(player->IsTyping());
    EXPECT_FLOAT_EQ(dialog->FadeValue(), 1.f);
    Frames(20);   // the whole line is shown, the player still counts as typing until a tap
    EXPECT_TRUE(dialog->gameObject()->ActiveSelf());
    dialog->gameObject()->GetComponent<eng::DialogInput>()->Tap();   // done with the line
    // Long enough after the tap for the fade to begin, but short of its half second, so the fade
    // is caught midway.
    Frames(5);
    EXPECT_FALSE(player->IsTyping());
    // The fade is read from FadeValue here. Alpha is a separate value and stays at 1 while
    // FadeValue falls.
    EXPECT_LT(dialog->FadeValue(), 1.f);
    EXPECT_FLOAT_EQ(dialog->Alpha(), 1.f);
    Frames(20);
    EXPECT_FALSE(dialog->gameObject()->ActiveSelf());
}

// A dialog that follows the localisation's fonts: each line takes the chosen language's text face
// and the material of its number from that face's pack.
class FontedDialogs : public loctest::FontsWorld {
protected:
    // The flowchart runtime is cleared before the new engine starts, so nothing from an earlier
    // test is found in it.
    void SetUp() override {
        FontsWorld::SetUp();
        eng::ResetFlowchartRuntimeForTests();
        engine = std::make_unique<eng::Engine>();
    }
    // Takes things down in the reverse order: the engine first, then the runtime, and last the
    // fonts its objects may still point to.
    void TearDown() override {
        engine.reset();
        eng::ResetFlowchartRuntimeForTests();
        FontsWorld::TearDown();
    }
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(FontedDialogs, ALineTakesTheChosenLanguagesFaceAndMaterial) {
    eng::GameObject* object = eng::GameObject::Create("Fonted");
    object->AddComponent<eng::Writer>()->writingSpeed = 0.f;
    auto* dialog = object->AddComponent<bm::QuarnSayDialog>();
    // Following the fonts has to be asked for. The second dialog below leaves setFont as it is and
    // keeps an empty font under the same chosen language.
    dialog->setFont = true;
    dialog->MaterialId = 1;
    // Chosen before the line is said, because the face is picked within Say: the checks follow
    // without a frame in between.
    bm::Localization::Instance()->SelectLanguage(1);
    dialog->Say("Hola", true, false, false, true, false, {}, {});
    ASSERT_NE(dialog->storyText->font, nullptr);
    EXPECT_EQ(dialog->storyText->font->name, "Curly SDF");
    // MaterialId 1 is looked up in the chosen face's own pack, so the same number can stand for
    // another material under another face.
    EXPECT_EQ(dialog->storyText->fontSharedMaterial, "Curly Shadow");

    auto* plain = eng::GameObject::Create("Plain")->AddComponent<bm::QuarnSayDialog>();
    plain->Say("Hello", true, false, false, true, false, {}, {});
    EXPECT_EQ(plain->storyText->font, nullptr) << "a dialog that keeps its own font";
}

// The writer's sound follows the effects volume the player stored, read again at every line.
TEST_F(FontedDialogs, EachLineTypesAtTheStoredEffectsVolume) {
    // Holds the prefs written below in a folder of this test's own for as long as the scope lives.
    eng::test::SaveFolderScope prefs{"bm-dialog-volume"};
    eng::GameObject* root = eng::GameObject::Create("Quarn");
    root->AddComponent<bm::Quarn>()->audioManager = root->AddComponent<bm::ToolAudioManager>();
    eng::GameObject* object = eng::GameObject::Create("Voiced");
    object->AddComponent<eng::Writer>()->writingSpeed = 0.f;
    auto* audio = object->AddComponent<eng::AudioSource>();
    // Differs from both stored volumes, so a line that left the source alone would fail the check.
    audio->volume = 1.f;
    auto* dialog = object->AddComponent<bm::QuarnSayDialog>();
    // The second round uses the same dialog with a new stored value, so a volume read once and
    // kept would fail there.
    for (const float stored : {0.25f, 0.6f}) {
        ASSERT_TRUE(eng::PlayerPrefs::SetFloat("SFX", stored));
        // The music volume matches neither effects value, so reading the wrong key would show.
        ASSERT_TRUE(eng::PlayerPrefs::SetFloat("MUSIC", 0.9f));
        dialog->Say("Hello", true, false, false, true, false, {}, {});
        EXPECT_FLOAT_EQ(audio->volume, stored);
    }
}

// ---- Menu buttons --------------------------------------------------------------------------------

class MenuButtons : public FlowchartWorld {
protected:
    void SetUp() override {
        FlowchartWorld::SetUp();
        // The two blocks hold no commands. They serve as the caller and the target that a button
        // reports.
        flowchart = Make(R"({"name": "Shop", "blocks": [{"name": "Ask"}, {"name": "Buy"}]})");
        button = eng::GameObject::Create("Option")->AddComponent<bm::MenuDialogButton>();
        button->title = eng::GameObject::Create("Title", button->gameObject())->AddComponent<eng::Text>();
        button->title->SetText("Yes please");
        // The handler keeps copies of the values, so a report can still be read after the press
        // that made it. It writes into this fixture, which is why TearDown ends the subscription.
        pressed = bm::MenuDialogButton::onButtonPress().Subscribe(
            [this](const std::string& name, eng::Flowchart* owner, eng::Block* block, const bm::StringVariablesDictionary& values) {
                reports.push_back({name, owner, block, values});
            });
    }
    void TearDown() override {
        // The event is shared by all menu buttons and outlives the fixture, so listening has to
        // end before the reports are gone.
        pressed = {};
        FlowchartWorld::TearDown();
    }
    // One press as it was announced. The flowchart and block pointers belong to the world and are
    // only compared.
    struct Report {
        std::string name;
        eng::Flowchart* owner;
        eng::Block* block;
        bm::StringVariablesDictionary values;
    };
    // Flattened into pairs in their stored order, so that comparing them checks the order of the
    // entries as well as their content.
    std::vector<std::pair<std::string, std::string>> Values(const Report& r) const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [key, data] : r.values.entries) out.emplace_back(key, data.value);
        return out;
    }
    eng::Flowchart* flowchart = nullptr;
    bm::MenuDialogButton* button = nullptr;
    eng::Subscription pressed;
    std::vector<Report> reports;
};

TEST_F(MenuButtons, AConfiguredButtonIsItsOnlyListenerAndReportsTheWholeTimeTaken) {
    int others = 0, calls = 0;
    // Added before the button is configured. It hears the first press only, since configuring
    // replaces the listeners already there: `others` stays at 1 after the second press.
    button->onClick.Add([&others] { ++others; });
    button->Press();
    EXPECT_EQ(others, 1);
    EXPECT_TRUE(reports.empty()) << "unconfigured, it reports nothing";

    button->ConfigMenuButton({"", [&calls] { ++calls; }, flowchart->FindBlock("Ask"), flowchart->FindBlock("Buy"), "Want one?"});
    // The clock is moved after configuring and before the press, so the 75 seconds reported are
    // counted from the moment the button was configured.
    eng::DeviceClock::SetUtcNow(eng::DeviceClock::UtcNow().AddSeconds(75));
    button->Press();
    EXPECT_EQ(others, 1);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(reports.size(), 1u);
    // The name is "Menu_" followed by the calling block's name, here Ask, not the target's.
    EXPECT_EQ(reports[0].name, "Menu_Ask");
    EXPECT_EQ(reports[0].owner, flowchart);
    EXPECT_EQ(reports[0].block, flowchart->FindBlock("Ask"));
    // The empty cost is reported as "0", though the config's own text below still shows it empty.
    // The response is the text of the button's title.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Type", "Normal"}, {"Cost", "0"}, {"TimeTaken", "75"}, {"QuestionText", "Want one?"}, {"ResponseText", "Yes please"}, {"TargetBlock", "Buy"}};
    EXPECT_EQ(Values(reports[0]), expected);
    EXPECT_EQ(button->Config()->ToString(), "Cost: , CallerBlock : Ask, TargetBlock : Buy, QuestionText : Want one?");
}

TEST_F(MenuButtons, ACostIsReportedAsWrittenAndWithoutListenersOnlyTheCallRuns) {
    // Ends the fixture's listening, so the press has nobody to report to. The configured call has
    // to run regardless.
    pressed = {};
    int calls = 0;
    button->menuType = "Premium";
    // No target block is given, and the values then carry an empty TargetBlock entry instead of
    // leaving the key out.
    button->ConfigMenuButton({"30", [&calls] { ++calls; }, flowchart->FindBlock("Ask"), nullptr, ""});
    // The values can be read without a press, so they are checked here although no report will be
    // made.
    EXPECT_EQ(button->ChoiceValues().Find("Cost")->value, "30");
    EXPECT_EQ(button->ChoiceValues().Find("Type")->value, "Premium");
    EXPECT_EQ(button->ChoiceValues().Find("TargetBlock")->value, "");
    button->Press();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
