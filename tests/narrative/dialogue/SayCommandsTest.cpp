/*
 * Exercises the commands that put lines on screen: the plain say, the actor's say and the
 * conversation. The fixture writes a whole data folder, enters scene 3 with two actors, and gives
 * the tests helpers that turn lists of JSON commands into a flowchart. A test then executes block
 * "Init", steps frames so that waits, writing and animators can advance, and looks at the command,
 * the dialog, the actor or a variable set by a following command. Much of the state behind this is
 * static, so the fixture resets it both before and after a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "narrative/NarrativeCommands.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "narrative/dialogue/SayCommands.h"
#include "narrative/engine/NActorActivityController.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/NStageController.h"
#include "narrative/engine/QuarnRandom.h"
#include "platform/core/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/Block.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/CustomTag.h"
#include "platform/flowchart/DialogInput.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

using nlohmann::json;

// Scene 3 with the actors 3001 (Zuzi) and 3002 (Brommel), the game's say dialog template, and a
// localisation whose keys carry the actor parameters "ActorID", "POSE" and "EMOTION".
class SayCommands : public NarrativeWorld {
protected:
    // The order matters: the state is reset, the types are registered and the data files are
    // written before Load and the scene change use them. Without the change to scene 3 there would
    // be no current scene for ActorOf to search.
    void SetUp() override {
        NarrativeWorld::SetUp();
        Reset();
        RegisterNarrativeCommands();
        RegisterNarrativeSceneTemplateTypes();
        // The dialog's prefab, record and animator are the real data files, copied into the test's
        // own folder so that a test can delete one without touching the source.
        for (const char* file : {"Prefabs/SayDialog", "SayDialogs/SayDialogRecord", "Animators/SayDialogAnimator"})
            eng::test::WriteFile(folder.path() / "data" / (std::string(file) + ".json"),
                                 eng::test::ReadFile(std::string(BM_TEST_DATA_DIR) + "/" + file + ".json"));
        // The third line has an ActorID that is no number, "x12". It serves the test where the
        // actor has to come from a variable instead.
        WriteLocalization({{"Zuzi_Hello", "Hello there", {"3001", "Wave", ""}},
                           {"Brommel_Grumble", "Hmph", {"3002", "", "Cross"}},
                           {"Nobody_Line", "Who?", {"x12", "", ""}}});
        WriteData("Prefabs/Controller", {{"name", "SceneController"}, {"components", {{{"type", "NSceneController"}}}}});
        json scene = Scene(3, json::array({Actor(3001, "Zuzi"), Actor(3002, "Brommel")}), vars::SceneA);
        scene["sceneController"] = "Prefabs/Controller";
        Load({scene});
        NSceneManager::Initialize();
        NSceneManager::ChangeToSceneWithoutTransition(3, std::nullopt, true);
        ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    }
    void TearDown() override {
        Reset();
        NarrativeWorld::TearDown();
    }
    // Clears the static state of the scene manager, random choices, shared dialogs, actor say,
    // localisation and flowchart runtime. Run at both ends of a test, it keeps a dialog or scene
    // from leaking into the next one.
    static void Reset() {
        NSceneManager::ResetForTests();
        NSceneController::RuntimeData::ResetForTests();
        QuarnRandom::ResetForTests();
        NarrativeAssets::ResetForTests();
        QuarnActorSay::ResetForTests();
        Localization::ResetForTests();
        eng::ResetFlowchartRuntimeForTests();
    }
    // One localised line as a test writes it; WriteLocalization spreads it over two records.
    struct Line {
        std::string key, text;
        std::vector<std::string> parameters;   // ActorID, POSE, EMOTION
    };
    // Keys, texts and parameters are parallel arrays: entry i of each belongs to the same line, so
    // the three have to be pushed together. For example "Brommel_Grumble" is entry 1, its text is
    // "Hmph" and its parameters are 3002, an empty pose and "Cross".
    void WriteLocalization(const std::vector<Line>& lines) {
        json keys = json::array(), values = json::array(), params = json::array();
        for (const Line& l : lines) {
            keys.push_back(l.key);
            values.push_back(l.text);
            params.push_back({{"parameters", l.parameters}});
        }
        const json language = {{"languageCode", "en"}, {"languageHeader", "English"}, {"languageEnName", "English"},
                               {"languageOrig", "English"}, {"languageDirection", "ltr"}, {"fontTTF", ""}, {"fontGtx", ""}};
        // This record holds the keys and parameters, while the texts go into the language's own
        // record below. The two are joined by the path "Lingrove/language_en", which has to be the
        // same in both.
        WriteData("Localization", {{"indexLanguage", {{"Keys", keys}, {"Language", {language}}}},
                                   {"fallbackLanguageObject", "Lingrove/language_en"},
                                   {"parametersFile", {{"keys", {"ActorID", "POSE", "EMOTION"}}, {"parameters", params}}},
                                   {"supportedLanguages", json::array()},
                                   {"selectedLanguage", 0},
                                   {"fallbackLanguage", 0}});
        WriteData("Lingrove/language_en", {{"index", 0}, {"languageCode", "en"}, {"languageHeader", "en"}, {"language", "en"},
                                           {"languageOrig", "en"}, {"languageDirection", "ltr"}, {"fontTTF", ""}, {"fontGtx", ""},
                                           {"Values", values}});
    }
    // Writes the character record and the prefab that refers to it, then returns the activity that
    // refers to the prefab. The id goes into both the prefab and the activity and must agree.
    json Actor(int id, const std::string& name) {
        WriteData("FlowvineCharacters/" + name, {{"name", name}, {"nameText", name}});
        const std::string path = "Prefabs/Actors/" + name;
        WriteData(path, {{"name", name},
                         {"components", {{{"type", "NActorActivityController"}, {"activityId", id},
                                          {"character", "FlowvineCharacters/" + name}}}}});
        json activity = Activity(id, 3, AllDay());
        activity["activityControllerPrefabPathInResources"] = path;
        return activity;
    }
    // Needs the current scene that SetUp enters. The result is null when the scene's controller
    // for that id is of another type, or when there is none.
    NActorActivityController* ActorOf(int id) {
        return dynamic_cast<NActorActivityController*>(NSceneManager::CurrentScene()->GetGeneratedActivityControllerById(id));
    }
    // A flowchart whose block "Init" holds the commands; it runs when asked.
    QuarnFlowchart* Flowchart(const std::vector<json>& commands, const json& variables = json::array()) {
        const json record = {{"name", "Talk"}, {"variables", variables}, {"blocks", {{{"name", "Init"}, {"commands", json(commands)}}}}};
        auto made = eng::FlowchartTemplate::Parse(record, "Talk");
        EXPECT_NE(made, nullptr) << record.dump();
        return made ? made->Instantiate<QuarnFlowchart>() : nullptr;
    }
    // Gives the command at that place in "Init", or null if it is not a C. The index is not
    // checked and must lie within the list.
    template <class C>
    static C* CommandAt(QuarnFlowchart* flowchart, int index) {
        return dynamic_cast<C*>(flowchart->FindBlock("Init")->CommandList()[static_cast<size_t>(index)].get());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Lines do not wait for a click unless the test asks for it, so stepping frames alone brings
    // the flowchart to the next command.
    static json ActorSay(json more) {
        more["type"] = "QuarnActorSay";
        if (!more.contains("waitForClick")) more["waitForClick"] = false;
        return more;
    }
};

// The seed is fixed, so the counts are the same on each run. For 1000 even draws the standard
// deviation is about 16, which puts the allowed 60 at nearly four deviations. Both variants come
// back with a line break at the end, even "two", which has none in the source text.
TEST_F(SayCommands, TwoMarkedVariantsAreEachSaidAboutHalfTheTime) {
    eng::Random::InitState(20240305);
    std::map<std::string, int> said;
    for (int i = 0; i < 1000; ++i) ++said[QuarnSay::StoryTextMatch("{-}one\n{-}two")];
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NEAR(said["one\n"], 500, 60);
    EXPECT_NEAR(said["two\n"], 500, 60);
    EXPECT_EQ(QuarnSay::StoryTextMatch("plain {-} text"), "plain {-} text") << "only a leading marker makes variants";
}

TEST_F(SayCommands, ActiveCustomTagsReplaceTheirSymbols) {
    auto* tag = eng::GameObject::Create("Bold")->AddComponent<eng::CustomTag>();
    tag->tagStartSymbol = "{b}";
    tag->tagEndSymbol = "{/b}";
    tag->replaceTagStartWith = "<b>";
    tag->replaceTagEndWith = "</b>";
    // This tag has no replacement for its end symbol, so "{/i}" stays in the text as written.
    auto* half = eng::GameObject::Create("Half")->AddComponent<eng::CustomTag>();
    half->tagStartSymbol = "{i}";
    half->tagEndSymbol = "{/i}";
    half->replaceTagStartWith = "<i>";
    // Symbols are replaced one by one, not as pairs: the last "{b}" becomes "<b>" although nothing
    // closes it.
    EXPECT_EQ(QuarnSay::HandleTextTags("{b}big{/b} {i}soft{/i} {b}"), "<b>big</b> <i>soft{/i} <b>");
    // A tag on an inactive object no longer counts, so the same symbols now pass through
    // unchanged.
    tag->gameObject()->SetActive(false);
    EXPECT_EQ(QuarnSay::HandleTextTags("{b}big{/b}"), "{b}big{/b}");
}

// The "+=" makes "after" count how often the flowchart got past the line. The first run needs
// frames for the text to be written. The second is checked without stepping a frame, so reaching 2
// shows that the line was skipped within ExecuteBlock; executionCount stays at 1 because a skipped
// line is not counted.
TEST_F(SayCommands, ALineShownOnceIsPassedOverTheSecondTime) {
    QuarnFlowchart* flowchart = Flowchart({{{"type", "QuarnSay"}, {"text", "Only once"}, {"showAlways", false}, {"showCount", 1},
                                            {"waitForClick", false}},
                                           {{"type", "SetVariable"}, {"variable", "after"}, {"operator", "+="}, {"value", 1}}},
                                          {{{"key", "after"}, {"type", "int"}}});
    auto* say = CommandAt<QuarnSay>(flowchart, 0);
    flowchart->ExecuteBlock("Init");
    Frames(80);
    EXPECT_EQ(flowchart->GetValue<int32_t>("after"), 1);
    EXPECT_EQ(say->executionCount, 1);
    ASSERT_NE(say->sayDialog, nullptr);
    EXPECT_EQ(say->sayDialog->StoryTextShown(), "Only once");
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(flowchart->GetValue<int32_t>("after"), 2) << "went on at once";
    EXPECT_EQ(say->executionCount, 1);
}

TEST_F(SayCommands, WithoutAnySayDialogTheLineIsPassedOverAndTheFlowchartGoesOn) {
    // The file is removed and the loaded resources are dropped as well, since a prefab already in
    // memory could otherwise still be used.
    std::filesystem::remove(folder.path() / "data" / "Prefabs" / "SayDialog.json");
    eng::Resources::UnloadAll();
    QuarnFlowchart* flowchart = Flowchart({ActorSay({{"text", "{%Zuzi_Hello%}"}, {"autoFill", true}}),
                                           {{"type", "SetVariable"}, {"variable", "after"}, {"value", 5}}},
                                          {{{"key", "after"}, {"type", "int"}}});
    flowchart->ExecuteBlock("Init");
    Frames(5);
    EXPECT_EQ(flowchart->GetValue<int32_t>("after"), 5);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no say dialog can be had"), 1);
}

// The actor's line waits its delay, half a second more after a narrator's dialog.
struct DelayCase {
    const char* activeDialog;
    // Seconds from ExecuteBlock until the line is said, with the command's own textWaitTime of 2
    // included.
    float shownAfter;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.activeDialog; }
class SayDelay : public SayCommands, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SayDelay, TheLineIsSaidOnceItsWaitIsOver) {
    // The two cases differ only in the name of the object that carries the active dialog, so the
    // extra half second depends on that name.
    eng::GameObject* before = eng::GameObject::Create(GetParam().activeDialog);
    before->AddComponent<eng::SayDialog>();
    eng::SayDialog::SetActiveSayDialog(before->GetComponent<eng::SayDialog>());
    QuarnFlowchart* flowchart = Flowchart({ActorSay({{"text", "Late"}, {"textWaitTime", 2.0}})});
    auto* say = CommandAt<QuarnActorSay>(flowchart, 0);
    flowchart->ExecuteBlock("Init");
    const float step = 0.05f;
    // Brackets the moment instead of hitting it exactly. For the narrator's 2.5 seconds the first
    // check falls at 2.4 and the second at 2.55; for the plain dialog they fall at 1.9 and 2.05.
    engine->StepFor(GetParam().shownAfter - 2 * step);
    EXPECT_EQ(say->executionCount, 0);
    engine->StepFor(3 * step);
    EXPECT_EQ(say->executionCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SayDelay,
                         ::testing::Values(DelayCase{"NarratorDialog", 2.5f}, DelayCase{"PlainDialog", 2.f}),
                         [](const auto& info) { return std::string(info.param.activeDialog); });

// The text is a localisation key, and the key's parameters supply the actor, the pose and the
// emotion. The second text has no closing percent sign and must still be recognised as a key.
TEST_F(SayCommands, AnAutoFilledLineFindsItsActorPoseAndFaceInItsKey) {
    NActorActivityController* zuzi = ActorOf(3001);
    NActorActivityController* brommel = ActorOf(3002);
    ASSERT_NE(zuzi, nullptr);
    ASSERT_NE(brommel, nullptr);
    // The states carry the names of the pose and the emotion, so the state an animator ends in
    // tells which parameter was applied. Both actors share this one controller, but each has an
    // animator of its own.
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->defaultState = "Idle";
    controller->states = {{"Idle", 1.f, true, "", {}}, {"Wave", 1.f, true, "", {}}, {"Cross", 1.f, true, "", {}}};
    // The animators have to be in place before the block runs, because the first line picks its
    // actor and pose straight away.
    for (NActorActivityController* actor : {zuzi, brommel}) {
        auto* animator = actor->gameObject()->AddComponent<eng::Animator>();
        animator->SetController(controller);
        actor->characterAnimator = eng::Ref<eng::Animator>(animator);
    }
    // The first command also asks for "Idle", which has to give way to the "Wave" of its key.
    QuarnFlowchart* flowchart = Flowchart({ActorSay({{"text", "{%Zuzi_Hello%}"}, {"autoFill", true}, {"animationName", "Idle"}}),
                                           ActorSay({{"text", "{%Brommel_Grumble}"}, {"autoFill", true}})});
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(CommandAt<QuarnActorSay>(flowchart, 0)->ctrl.Get(), zuzi);
    EXPECT_EQ(CommandAt<QuarnActorSay>(flowchart, 0)->varCommand, "Zuzi_Hello");
    EXPECT_FLOAT_EQ(zuzi->CharacterAnimator()->GetLayerWeight(1), 0.f) << "the face layers wait for the frame's end";
    Frames(1);
    EXPECT_TRUE(zuzi->CharacterAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Wave")) << "the key's pose wins";
    EXPECT_FLOAT_EQ(zuzi->CharacterAnimator()->GetLayerWeight(1), 1.f);
    // Long enough for the first line to finish without a click and for the second command to have
    // chosen its actor.
    Frames(100);
    EXPECT_EQ(CommandAt<QuarnActorSay>(flowchart, 1)->ctrl.Get(), brommel);
    // The pose is seen a frame after the actor is chosen. The second key has an empty pose, so its
    // emotion "Cross" is what shows on the base layer.
    Frames(1);
    EXPECT_TRUE(brommel->CharacterAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Cross")) << "the key's emotion";
}

// "x12" cannot be read as an actor id, so the command takes the id from the variable "who", which
// is 3002, Brommel.
TEST_F(SayCommands, AKeyWithoutAnActorFallsBackToTheIdVariable) {
    QuarnFlowchart* flowchart = Flowchart({ActorSay({{"text", "{%Nobody_Line%}"}, {"autoFill", true}, {"actorIdVariable", "who"}})},
                                          {{{"key", "who"}, {"type", "int"}, {"value", 3002}}});
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(CommandAt<QuarnActorSay>(flowchart, 0)->ctrl.Get(), ActorOf(3002));
}

TEST_F(SayCommands, TheActorStandsOnItsPointFacesFromItsOriginalScaleAndHidesTheOthers) {
    eng::GameObject* stageObject = eng::GameObject::Create("Stage");
    auto* stage = stageObject->AddComponent<NStageController>();
    eng::GameObject* right = eng::GameObject::Create("Right", stageObject);
    // The expected position is this point plus the command's offset: (4, -1, 0) and (0, 0.5, 0)
    // give (4, -0.5, 0).
    right->transform().localPosition = {4.f, -1.f, 0.f};
    right->transform().localScale = {2.f, 2.f, 1.f};
    stage->positions[ScreenAlign::Right] = eng::Ref<eng::GameObject>(right);
    // The stage is handed to the command through the game manager, not through the command's own
    // fields.
    eng::GameObject::Create("Entry")->AddComponent<NGameManager>()->stageController = eng::Ref<NStageController>(stage);
    NActorActivityController* zuzi = ActorOf(3001);
    // The expected scale starts here: (0.5, 0.8, 1) times the point's (2, 2, 1) is (1, 1.6, 1),
    // and mirroring x gives (-1, 1.6, 1). The current scale of (-3, 3, 1) must leave no trace in
    // the result.
    zuzi->originalScale = {0.5f, 0.8f, 1.f};
    zuzi->transform().localScale = {-3.f, 3.f, 1.f};   // whatever it faced before
    QuarnFlowchart* flowchart = Flowchart({ActorSay({{"actorActivity", 3001}, {"text", "Over here"}, {"positionAlign", 2},
                                                     {"turnOrientation", 2}, {"hideOther", true}, {"positionOffset", {0, 0.5, 0}}})});
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(zuzi->transform().position(), (eng::Vector3{4.f, -0.5f, 0.f}));
    EXPECT_EQ(zuzi->transform().localScale, (eng::Vector3{-1.f, 1.6f, 1.f})) << "mirrored from the original, then the point's scale";
    EXPECT_FALSE(ActorOf(3002)->gameObject()->ActiveSelf());
    EXPECT_TRUE(zuzi->gameObject()->ActiveSelf());
    Frames(100);
    // Now the actor already has the scale (-1, 1.6, 1). Working from the current scale instead of
    // the original would multiply by the point's 2 again and bring y to 3.2.
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(zuzi->transform().localScale, (eng::Vector3{-1.f, 1.6f, 1.f})) << "the same when it already faced right";
}

// The stage exists but has no points at all, so align 0 finds nothing. The actor keeps its
// position and one warning says why.
TEST_F(SayCommands, AMissingStagePointLeavesTheActorWhereItStands) {
    eng::GameObject::Create("Entry")->AddComponent<NGameManager>()->stageController =
        eng::Ref<NStageController>(eng::GameObject::Create("Stage")->AddComponent<NStageController>());
    NActorActivityController* zuzi = ActorOf(3001);
    const eng::Vector3 before = zuzi->transform().position();
    QuarnFlowchart* flowchart = Flowchart({ActorSay({{"actorActivity", 3001}, {"text", "Hm"}, {"positionAlign", 0}})});
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(zuzi->transform().position(), before);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "has no stage point 0 to stand on"), 1);
}

// The dialog's side bools after each pointer side, from both set before.
struct SideCase {
    int side;
    bool left;
    bool right;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << "side " << c.side; }
class SaySide : public SayCommands, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SaySide, SetsTheDialogsSpeakerSide) {
    // The dialog is fetched by name before the command runs, and the command later uses the same
    // object, so what is prepared on it here is what the line is shown with.
    QuarnSayDialog* dialog = NarrativeAssets::GetSayDialogue("_DefaultSay_");
    ASSERT_NE(dialog, nullptr);
    dialog->gameObject()->SetActive(true);
    // A new animator replaces the dialog's own, so the bools are changed by nothing but this test
    // and the command.
    dialog->UIAnimator = eng::Ref<eng::Animator>(dialog->gameObject()->AddComponent<eng::Animator>());
    dialog->UIAnimator->SetBool("CharLeft", true);
    dialog->UIAnimator->SetBool("CharRight", true);
    QuarnFlowchart* flowchart = Flowchart({ActorSay({{"actorActivity", 3001}, {"text", "Here"}, {"triggerFeeling", GetParam().side},
                                                     {"userNameVariable", "user"}, {"defaultNameVariable", "fallback"}})},
                                          {{{"key", "user"}, {"type", "string"}, {"value", ""}},
                                           {{"key", "fallback"}, {"type", "string"}, {"value", "Friend"}}});
    flowchart->ExecuteBlock("Init");
    // The side is set some frames after the line appears, so the bools cannot be checked right
    // after ExecuteBlock.
    Frames(4);
    EXPECT_EQ(dialog->UIAnimator->GetBool("CharLeft"), GetParam().left);
    EXPECT_EQ(dialog->UIAnimator->GetBool("CharRight"), GetParam().right);
    EXPECT_EQ(QuarnActorSay::EnabledQuarnDialog(), dialog);
    ASSERT_TRUE(dialog->nameText);
    EXPECT_EQ(dialog->nameText->text, "Friend") << "the user name is empty, so the default is shown";
}

// The sides 0 and 3 both end with neither bool set; 1 means left and 2 means right.
INSTANTIATE_TEST_SUITE_P(Table, SaySide,
                         ::testing::Values(SideCase{0, false, false}, SideCase{1, true, false}, SideCase{2, false, true},
                                           SideCase{3, false, false}),
                         [](const auto& info) { return "Side" + std::to_string(info.param.side); });

// The game's own say dialog, as shipped: its animator takes the speaker's side, and once a line has
// faded out its "close" state switches the dialog off; the next line opens it again.
TEST_F(SayCommands, TheGamesSayDialogTurnsToTheSpeakerAndClosesThroughItsAnimator) {
    // Unlike the table of sides, this test keeps the animator that comes with the dialog, because
    // closing depends on that animator's states.
    QuarnSayDialog* dialog = NarrativeAssets::GetSayDialogue("_DefaultSay_");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->UIAnimator) << "the shipped dialog carries its animator";
    // Both lines wait for a click, so the first stays up long enough for its side to be checked
    // before any tap.
    QuarnFlowchart* flowchart =
        Flowchart({ActorSay({{"actorActivity", 3001}, {"text", "Here"}, {"triggerFeeling", 1}, {"waitForClick", true}}),
                   ActorSay({{"actorActivity", 3002}, {"text", "There"}, {"triggerFeeling", 2}, {"waitForClick", true}})});
    flowchart->ExecuteBlock("Init");
    Frames(8);   // the line shows, and two frames later the dialog turns to its side
    ASSERT_EQ(dialog->StoryTextShown(), "Here");
    EXPECT_TRUE(dialog->UIAnimator->GetBool("CharLeft"));
    EXPECT_FALSE(dialog->UIAnimator->GetBool("CharRight"));
    // The input component is looked up anew for each tap instead of being kept from before the
    // line was shown.
    auto input = [&] { return dialog->gameObject()->GetComponent<eng::DialogInput>(); };
    // Taps frame by frame, since one tap need not bring up the next line. The limit of 60 turns a
    // dialog that is stuck into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 60 && dialog->StoryTextShown() != "There"; ++frame) {
        input()->Tap();
        Frames(1);
    }
    ASSERT_EQ(dialog->StoryTextShown(), "There");
    // As with the first line, the turn to the speaker's side comes a little after the text, so it
    // gets four frames.
    Frames(4);
    EXPECT_FALSE(dialog->UIAnimator->GetBool("CharLeft"));
    EXPECT_TRUE(dialog->UIAnimator->GetBool("CharRight"));
    EXPECT_EQ(dialog->UIAnimator->GetCurrentAnimatorStateInfo(0).name, "open");

    // Keeps tapping until the dialog's object is inactive. That happens after the fade, so the
    // last line's click alone is not enough.
    for (int frame = 0; frame < 60 && dialog->gameObject()->ActiveSelf(); ++frame) {
        input()->Tap();
        Frames(1);
    }
    EXPECT_FALSE(dialog->gameObject()->ActiveSelf()) << "switched off once faded";
    EXPECT_FALSE(flowchart->HasExecutingBlocks());
    // No log entry may mention "close", which would point to a state the animator could not find.
    for (const auto& e : log->Entries())
        EXPECT_EQ(e.text.find("close"), std::string::npos) << "the animator knows its states: " << e.text;

    // A second flowchart uses the dialog that was just switched off. Seeing it active and in
    // "open" again shows that closing does not leave it unusable.
    QuarnFlowchart* again = Flowchart({ActorSay({{"actorActivity", 3001}, {"text", "Back"}})});
    again->ExecuteBlock("Init");
    Frames(4);
    EXPECT_TRUE(dialog->gameObject()->ActiveSelf());
    EXPECT_EQ(dialog->StoryTextShown(), "Back");
    EXPECT_EQ(dialog->UIAnimator->GetCurrentAnimatorStateInfo(0).name, "open");
}

TEST_F(SayCommands, AConversationSaysEachLineInTurnByItsSpeaker) {
    QuarnSayDialog* dialog = NarrativeAssets::GetSayDialogue("_DefaultSay_");
    ASSERT_NE(dialog, nullptr);
    // The conversation command names no dialog, so the one the test reads from is made the active
    // one first.
    eng::SayDialog::SetActiveSayDialog(dialog);
    // "Pip:" is taken for a speaker only because a character of that name exists; the parse at the
    // end shows what happens to a name without one.
    eng::GameObject::Create("Pip")->AddComponent<eng::Character>()->nameText = "Pip";
    // The variable in the first line is filled in when the line is said, giving "Hi 2". The empty
    // line at the end adds nothing to say, so two taps bring the flowchart to SetVariable.
    QuarnFlowchart* flowchart = Flowchart({{{"type", "QuarnConversation"}, {"conversationsTexts", "Pip: Hi {$n}\nand bye\n\n"}},
                                           {{"type", "SetVariable"}, {"variable", "n"}, {"value", 9}}},
                                          {{{"key", "n"}, {"type", "int"}, {"value", 2}}});
    flowchart->ExecuteBlock("Init");
    // Thirty frames let the line be written out before the tap, and two more let the conversation
    // react to it. Tapping sooner could meet a line that is still being written.
    auto tap = [&] {
        Frames(30);
        dialog->gameObject()->GetComponent<eng::DialogInput>()->Tap();
        Frames(2);
    };
    Frames(30);
    EXPECT_EQ(dialog->StoryTextShown(), "Hi 2");
    tap();
    Frames(30);
    EXPECT_EQ(dialog->StoryTextShown(), "and bye");
    EXPECT_EQ(flowchart->GetValue<int32_t>("n"), 2) << "the block waits for the last line";
    tap();
    EXPECT_EQ(flowchart->GetValue<int32_t>("n"), 9) << "the flowchart goes on after the last line";
    // Parsing is also checked directly: three lines give three items, and the final line break
    // adds no fourth. The second line names no speaker, so its speaker is left empty.
    const auto items = eng::ConversationManager::Parse("Pip: Hi 2\nand bye\nNobody: here\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].speaker, "Pip");
    EXPECT_EQ(items[0].text, "Hi 2");
    EXPECT_EQ(items[1].speaker, "");
    EXPECT_EQ(items[2].text, "Nobody: here") << "a name no character has is part of the line";
}

}  // namespace
}  // namespace bm::test
