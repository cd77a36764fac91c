/*
 * Runs say dialogs, characters, the typewriter and text substitution in the small world that
 * FlowchartWorld sets up. A test starts a line with Say, lets frames pass so the writer can type,
 * and moves the line on with taps or clicks. Signals and the completion callback report progress;
 * Dialogs can note them in one shared list, which shows their order. Frames last 1/30 s, so a
 * writing speed translates directly into characters per frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/StringSubstituter.h"
#include "platform/flowchart/Typewriter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"

namespace {

using flowcharttest::FlowchartWorld;

class Dialogs : public FlowchartWorld {
protected:
    std::vector<std::string> heard;
    // Held by the fixture because the handlers write to heard through this. They are declared
    // after heard and so are destroyed before it.
    eng::Subscription started, ended, states;
    // Call it before Say, since a line raises its first signals inside that call.
    void Listen() {
        started = eng::SayDialogSignals::Started().Subscribe([this](const eng::SayDialogEventArgs& a) { heard.push_back("Started " + a.textToWrite); });
        ended = eng::SayDialogSignals::Ended().Subscribe([this](const eng::SayDialogEventArgs& a) { heard.push_back("Ended " + a.textToWrite); });
        states = eng::WriterSignals::WriterStateChanged().Subscribe(
            [this](eng::Writer*, eng::WriterState s) { heard.push_back("State " + std::to_string(static_cast<int>(s))); });
    }
};

TEST_F(Dialogs, AWriterTypesAtItsSpeedATapShowsTheRestAndTheNextTapEndsTheLine) {
    eng::SayDialog* dialog = MakeSayDialog();
    dialog->GetWriter()->writingSpeed = 30.f;   // one character a frame at 1/30 s
    Listen();
    bool done = false;
    // The third argument being true makes the finished text wait for input, so the callback needs
    // a second tap after the one that completes the typing.
    dialog->Say("Hello", true, true, true, true, false, "", [&] {
        heard.push_back("complete");
        done = true;
    });
    // No frame has run yet: the start signal and the first state come from within Say itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"Started Hello", "State 1"}));
    Frames(2);
    EXPECT_EQ(dialog->StoryTextShown(), "He");
    // This tap arrives while the line is being typed, so it fills in "Hello" and leaves the line
    // open.
    Tap(dialog);
    Frames(1);
    EXPECT_EQ(dialog->StoryTextShown(), "Hello");
    EXPECT_TRUE(dialog->GetWriter()->IsWaitingForInput());
    EXPECT_FALSE(done);
    Tap(dialog);
    Frames(1);
    EXPECT_TRUE(done);
    // The end signal follows the last state change, and the caller's callback comes after both.
    EXPECT_EQ(heard, (std::vector<std::string>{"Started Hello", "State 1", "State 2", "State 3", "State 4", "Ended Hello",
                                               "complete"}));
}

// A click that reaches the dialog (a finger on it) moves its line on as a tap does.
TEST_F(Dialogs, AClickOnTheDialogMovesTheLineOnAsATapDoes) {
    eng::SayDialog* dialog = MakeSayDialog();
    dialog->GetWriter()->writingSpeed = 30.f;
    bool done = false;
    dialog->Say("Hello", true, true, true, true, false, "", [&] { done = true; });
    Frames(2);
    ASSERT_EQ(dialog->StoryTextShown(), "He");
    // The click is sent straight to the object, without any pointer input passing through the
    // frame.
    eng::PointerEvents::Click(*dialog->gameObject());
    Frames(1);
    EXPECT_EQ(dialog->StoryTextShown(), "Hello");
    EXPECT_FALSE(done);
    eng::PointerEvents::Click(*dialog->gameObject());
    Frames(1);
    EXPECT_TRUE(done);
}

// One whole tap on the dialog is heard once: it counts among the frame's taps and also clicks the
// dialog under it, and both reach the same input.
TEST_F(Dialogs, AWholeTapOnTheDialogIsHeardOnceThoughItAlsoClicksIt) {
    // Puts the screen back through its destructor, so it happens even when a failed ASSERT leaves
    // the test early.
    struct ScreenBack {
        ~ScreenBack() { eng::Screen::ResetForTests(); }
    } screenBack;
    eng::Screen::SetResolution(100, 80);
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    // Canvas and dialog both get the full 100 x 80 of the screen, so the tap at (50, 40) lands on
    // the dialog.
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
    eng::GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
    eng::SayDialog* dialog = MakeSayDialog();
    dialog->gameObject()->SetParent(canvas, false);
    dialog->gameObject()->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
    dialog->gameObject()->AddComponent<eng::Image>();
    int inputs = 0;
    const eng::Subscription heardInput = eng::WriterSignals::WriterInput().Subscribe([&](eng::Writer*) { ++inputs; });
    dialog->GetWriter()->writingSpeed = 30.f;
    bool done = false;
    dialog->Say("Hello", true, true, true, true, false, "", [&] { done = true; });
    Frames(2);
    ASSERT_EQ(dialog->StoryTextShown(), "He");
    // Makes sure the dialog really is under the tap; otherwise no click would come and the test
    // would prove nothing about hearing it twice.
    ASSERT_EQ(eng::InterfaceScreen::ElementAt({50.f, 40.f}), dialog->gameObject());
    eng::Input::InjectTap(50.f, 40.f);
    Frames(1);
    // Counted twice, the same tap would complete the text and then also be free to end the line,
    // so both this count and the unset flag below matter.
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(dialog->StoryTextShown(), "Hello");
    EXPECT_FALSE(done);
    eng::Input::InjectTap(50.f, 40.f);
    Frames(1);
    EXPECT_EQ(inputs, 2);
    EXPECT_TRUE(done);
}

TEST_F(Dialogs, TheEndSignalCarriesTheStartsArgumentsBeforeTheCallersCompletion) {
    eng::SayDialog* dialog = MakeSayDialog();
    // The arguments live only while the line does: what the end signal carried is copied as it is raised.
    const eng::SayDialogEventArgs* atStart = nullptr;
    struct Heard {
        bool sameAsStart = false;
        std::string text, clip;
        eng::Writer* writer = nullptr;
    };
    std::optional<Heard> atEnd;
    bool completed = false, endedBeforeCompletion = false;
    const auto s = eng::SayDialogSignals::Started().Subscribe([&](const eng::SayDialogEventArgs& a) { atStart = &a; });
    const auto e = eng::SayDialogSignals::Ended().Subscribe([&](const eng::SayDialogEventArgs& a) {
        // The start's address is compared but never read through, and the strings are copied,
        // because the arguments may be gone once the handler returns.
        atEnd = Heard{&a == atStart, a.textToWrite, a.voiceOverClip, a.writer};
    });
    dialog->Say("Line", true, false, false, true, false, "clip_7", [&] {
        completed = true;
        // Noted inside the callback, as looking after the frame could not tell which of the two
        // came first.
        endedBeforeCompletion = atEnd.has_value();
    });
    Frames(1);
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_TRUE(atEnd->sameAsStart);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(endedBeforeCompletion);
    EXPECT_EQ(atEnd->text, "Line");
    EXPECT_EQ(atEnd->clip, "clip_7");
    EXPECT_EQ(atEnd->writer, dialog->GetWriter());
}

TEST_F(Dialogs, AStoppedLineNeverCompletes) {
    eng::SayDialog* dialog = MakeSayDialog();
    bool done = false;
    dialog->Say("Wait", true, true, true, true, false, "", [&] { done = true; });
    Frames(1);
    // Stopping drops the pending callback along with the writing; the frames that follow would
    // reveal a late call.
    dialog->Stop();
    Frames(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(dialog->GetWriter()->IsWriting());
}

TEST_F(Dialogs, ExtendingAddsToTheTextAndADeactivatedDialogLeavesItsWriterIdle) {
    eng::SayDialog* dialog = MakeSayDialog();
    dialog->Say("One.", true, false, true, true, false, "", {});
    Frames(1);
    // The second argument being false keeps what is shown and appends to it; true, as in the line
    // before, starts afresh.
    dialog->Say(" Two.", false, true, true, true, false, "", {});
    Frames(1);
    EXPECT_EQ(dialog->StoryTextShown(), "One. Two.");
    // This line waits for input, so it is still open when its dialog is switched off.
    dialog->SetActive(false);
    Frames(1);
    EXPECT_FALSE(dialog->GetWriter()->IsWriting());
}

TEST_F(Dialogs, EventArgumentsDescribeTheLine) {
    eng::SayDialog* dialog = MakeSayDialog("TalkDialog");
    eng::Image* image = eng::GameObject::Create("Portrait", dialog->gameObject())->AddComponent<eng::Image>();
    dialog->characterImage = image;
    eng::Character* pip = eng::GameObject::Create("PipCharacter")->AddComponent<eng::Character>();
    pip->nameText = "Pip";
    pip->portraits = {"pip_happy"};
    dialog->SetCharacter(pip);
    std::string described;
    // Turned into text within the handler, while the arguments are still valid.
    const auto sub = eng::SayDialogSignals::Started().Subscribe([&](const eng::SayDialogEventArgs& a) { described = a.ToString(); });
    dialog->Say("Hi", true, true, true, true, false, "", {});
    EXPECT_EQ(described,
              "Say Dialog: TalkDialog\nCharacter: Pip\nCharacter image: Portrait\nImage Sprite: pip_happy\n"
              "Text to Write: Hi\nVoiceover Clip: \n");
    EXPECT_EQ(dialog->nameText->text, "Pip");
}

TEST_F(Dialogs, TheDialogFadesOutAfterALineThatAsksForIt) {
    eng::SayDialog* dialog = MakeSayDialog();
    dialog->fadeDuration = 0.1f;
    dialog->Say("Bye", true, false, true, true, false, "", {});
    Frames(2);
    EXPECT_GT(dialog->Alpha(), 0.5f);
    // Half a second is five times the fade's duration, so the fade is over by then.
    engine->StepFor(0.5);
    EXPECT_FLOAT_EQ(dialog->Alpha(), 0.f);
    // The fourth argument asks for the fade. With it false the new line brings the dialog back to
    // full alpha and it stays there.
    dialog->Say("Stay", true, true, false, true, false, "", {});
    engine->StepFor(0.5);
    EXPECT_FLOAT_EQ(dialog->Alpha(), 1.f);
}

TEST_F(Dialogs, CharactersAreFoundByTheirShownNameWhileActive) {
    const auto made = eng::CharacterTemplate::Parse(
        *eng::ParseJson(R"({"name": "PartnerCharacter", "nameText": "Pip", "nameColor": "#FF8800", "portraits": ["p1", "p2"]})"), "Pip");
    ASSERT_NE(made, nullptr);
    eng::Character* pip = made->Instantiate();
    // Find answers to the shown name as well as to the object's own name, as the next line checks.
    EXPECT_EQ(eng::Character::Find("Pip"), pip);
    EXPECT_EQ(eng::Character::Find("PartnerCharacter"), pip);
    EXPECT_EQ(pip->ProfileSprite(), "p1");
    // The green part of #FF8800 is hex 88, which is 136 of 255.
    EXPECT_FLOAT_EQ(pip->nameColor.g, 136.f / 255.f);
    pip->gameObject()->SetActive(false);
    EXPECT_EQ(eng::Character::Find("Pip"), nullptr);
    // Without a "name" the template is refused: the result is null, and one error names the
    // character by the second argument.
    EXPECT_EQ(eng::CharacterTemplate::Parse(*eng::ParseJson(R"({"nameText": "x"})"), "Nameless"), nullptr);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "The character Nameless is refused"), 1);
}

TEST_F(Dialogs, ACharactersOwnDialogSaysItsLines) {
    // A second dialog is there so that the test shows the character's own one being chosen rather
    // than whichever comes first.
    MakeSayDialog("Other");
    eng::SayDialog* own = MakeSayDialog("PipDialog");
    eng::Character* pip = eng::GameObject::Create("Pip")->AddComponent<eng::Character>();
    pip->nameText = "Pip";
    pip->sayDialogName = "PipDialog";
    eng::Flowchart* f = Make(R"({"blocks": [{"name": "A", "commands": [{"type": "Say", "character": "Pip", "text": "Mine"}]}]})");
    f->ExecuteBlock("A");
    Frames(1);
    EXPECT_EQ(own->StoryTextShown(), "Mine");
    EXPECT_EQ(eng::SayDialog::ActiveSayDialog(), own);
}

TEST_F(FlowchartWorld, ATypewriterTypesAtItsSpeedAndASkipShowsItAllOnce) {
    auto* player = eng::GameObject::Create("Typer")->AddComponent<eng::TypewriterPlayer>();
    player->typewriterSpeed = 60.f;   // two characters a frame at 1/30 s
    int shown = 0;
    const auto sub = player->onTextShowed.Subscribe([&] { ++shown; });
    player->ShowText("Héllo!");
    Frames(1);
    // Two characters but three bytes, since é takes two in UTF-8: the typewriter must count
    // characters and not cut one in half.
    EXPECT_EQ(player->VisibleText(), "Hé");
    player->SkipTypewriter();
    EXPECT_EQ(player->VisibleText(), "Héllo!");
    Frames(5);
    // The text is already complete, so this skip must not raise the signal a second time.
    player->SkipTypewriter();
    EXPECT_EQ(shown, 1);
    // At speed 0 the text is complete inside ShowText, and the signal comes without waiting for a
    // frame.
    player->typewriterSpeed = 0.f;
    player->ShowText("Now");
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(player->IsShowingText());
}

// Upper-cases "pip" wherever a handler sees it.
class Shout : public eng::ISubstitutionHandler {
public:
    // Replaces the first match and reports whether it changed anything. Both words in the test
    // below come out in capitals, so the handler is called again after a change; PIP no longer
    // matches, which brings that to an end.
    bool SubstituteStrings(std::string& text) override {
        const size_t at = text.find("pip");
        if (at == std::string::npos) return false;
        text.replace(at, 3, "PIP");
        return true;
    }
};

TEST_F(FlowchartWorld, HandlersSeeTheLineButNeverTheValuesPutIntoIt) {
    eng::StringSubstituter::RegisterHandler(std::make_shared<Shout>());
    // The value contains both the handler's word and its own key. Neither may be replaced once it
    // has been put in, or the key would go on expanding itself.
    eng::Flowchart* f = Make(R"({"variables": [{"key": "v", "type": "string", "value": "pip {$v}"}]})");
    EXPECT_EQ(f->SubstituteVariables("pip and pip: {$v}"), "PIP and PIP: pip {$v}");
    EXPECT_EQ(f->SubstituteVariables("nothing here"), "nothing here");
}

}  // namespace
