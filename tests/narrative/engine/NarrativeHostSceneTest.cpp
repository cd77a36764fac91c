/*
 * Plays the hosting scene the way a player meets it: opens it by navigation, presses buttons by
 * name, taps characters through the main camera and reads their lines in the say dialog. The
 * engine moves only when a test steps it, so the results of a press, a tap or a clock change are
 * checked after Step, StepFor or a bounded StepUntil. NSceneManager knows the shown scene, whose
 * controller is replaced whole on a change or reload. The wait record, the generation seed and the
 * appear dates live in static classes and outlast that controller, which is why the fixture resets
 * narrative state around a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/AnalyticsEvents.h"
#include "narrative/CameraDrag.h"
#include "narrative/NarrativeCommands.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/SayCommands.h"
#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/ActorVisualConfiguration.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActorActivityController.h"
#include "narrative/engine/NInteractionController.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneData.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/NStageController.h"
#include "narrative/engine/NarrativeHostScene.h"
#include "narrative/engine/QuarnRandom.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/flowchart/DialogInput.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Physics2D.h"
#include "services/Quarn.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// The main scene's globals over the game's designer data, a main camera where the game has it, the
// partner, and the hosting scene registered; the device clock stands on a Tuesday at 09:30.
class NarrativeHost : public SpineWorld {
protected:
    // The narrative statics are reset before the commands and the hosting scene are registered, so
    // both registrations start from a clean state. The camera and the partner are then made under
    // the globals, and the world has to settle before a test may navigate.
    void SetUp() override {
        SpineWorld::SetUp();
        ResetNarrative();
        RegisterNarrativeCommands();
        // The scene is made by code: loading it by name runs BuildNarrativeHostScene, so this must
        // come before the first LoadRootScene.
        eng::SceneManager::RegisterScene(NarrativeHostSceneController::SceneName, -1,
                                         [](eng::Scene&) { BuildNarrativeHostScene(); });
        MakeGlobals(false);
        eng::GameObject* eye = eng::GameObject::Create("Main Camera", refs->gameObject());
        eye->transform().SetPosition({0.f, 1.f, -10.f});
        camera = eye->AddComponent<eng::Camera>();
        camera->isMainCamera = true;
        partner = eng::GameObject::Create("Partner", refs->gameObject())->AddComponent<PartnerController>();
        refs->partnerController = partner;
        engine->Step();
        ASSERT_TRUE(Settle(400));
    }
    // The narrative state is dropped while the world it refers to still stands; the base fixture
    // takes that world down afterwards.
    void TearDown() override {
        ResetNarrative();
        SpineWorld::TearDown();
    }
    static void ResetNarrative() {
        NSceneManager::ResetForTests();
        NSceneController::RuntimeData::ResetForTests();
        QuarnRandom::ResetForTests();
        NarrativeAssets::ResetForTests();
        ActorConfigurationHelper::ResetForTests();
        QuarnActorSay::ResetForTests();
        eng::ResetFlowchartRuntimeForTests();
        NActivityDatabase::Unload();
    }

    // Searched anew on each call, because leaving the narrative destroys the host; a stored
    // pointer would dangle after the back button. Null means that the hosting scene is not loaded.
    NarrativeHostSceneController* Host() const { return eng::GameObject::FindObjectOfType<NarrativeHostSceneController>(); }
    bool Idle() const {
        NarrativeHostSceneController* host = Host();
        // The host can exist before it is usable. Navigation must have finished and the state
        // machine must be in its idle state, or LoadScene is refused.
        return host != nullptr && !navigation->busy && host->StateMachine()->CurrentState() == host->IdleState();
    }
    // False means the host was not idle within the 200 allowed by StepUntil, so callers assert on
    // it before touching Host().
    bool Open() {
        navigation->LoadRootScene(NarrativeHostSceneController::SceneName);
        return engine->StepUntil([this] { return Idle(); }, 200);
    }
    static bool Press(const std::string& name) {
        eng::GameObject* object = eng::GameObject::Find(name);
        // A missing object, one hidden by a parent and one without a button all give null here, so
        // Press answers false instead of crashing.
        auto* button = object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    // Gives the ids in the order the scene generated them. The result is empty both without a
    // scene and for a scene with no activities, so a test that must tell them apart also checks
    // CurrentScene().
    static std::vector<int32_t> Shown() {
        std::vector<int32_t> ids;
        if (NSceneController* scene = NSceneManager::CurrentScene())
            for (NActivityData* a : scene->generatedActivities) ids.push_back(a->id);
        return ids;
    }
    // A finger down and up on the middle of the activity's tap area, through the main camera.
    void TapOn(NActivityController& activity) {
        auto* box = activity.gameObject()->GetComponent<eng::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << activity.gameObject()->name;
        // The box offset is local to the object, so it goes through the transform first and then
        // through the camera. For an unscaled, unturned object at (2, 0) with offset (0, 1), the
        // finger lands on the screen point of world (2, 1).
        const eng::Vector3 at = box->transform().TransformPoint({box->offset.x, box->offset.y, 0.f});
        const eng::Vector3 screen = camera->WorldToScreenPoint({at.x, at.y, 0.f});
        eng::Input::InjectPointerDown(screen.x, screen.y);
        // The step between down and up lets the engine see the press before the release; injected
        // together, both would fall into the same step.
        engine->Step();
        eng::Input::InjectPointerUp(screen.x, screen.y);
        engine->Step();
    }
    // Gives an empty string without a dialog or while it is hidden, so a polling loop can call it
    // before the first line appears.
    static std::string Line() {
        eng::SayDialog* dialog = eng::SayDialog::ActiveSayDialog();
        return dialog != nullptr && dialog->gameObject()->ActiveInHierarchy() ? dialog->StoryTextShown() : std::string();
    }

    static std::string SpriteOf(NActorActivityController& actor, const std::string& name) {
        eng::SpriteRenderer* r = actor.GetParentSpriteRenderer(name);
        return r && r->sprite ? r->sprite->name : "<none>";
    }
    void TapDialog() {
        // Does nothing when no dialog is active or it has no DialogInput, so a surplus tap is
        // harmless to the loops below.
        if (eng::SayDialog* dialog = eng::SayDialog::ActiveSayDialog())
            if (auto* input = dialog->gameObject()->GetComponent<eng::DialogInput>()) input->Tap();
    }

    // Both components belong to the game objects made in SetUp; the fixture only points to them.
    eng::Camera* camera = nullptr;
    PartnerController* partner = nullptr;
};

TEST_F(NarrativeHost, OpeningFillsTheRegistryWithTheShippedScenesAndOffersAButtonForEach) {
    ASSERT_TRUE(Open());
    ASSERT_NE(NGameManager::Instance(), nullptr);
    EXPECT_EQ(NGameManager::Instance(), Host()->gameManager.Get());
    const auto& scenes = NSceneManager::Scenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_TRUE(scenes.count(3));
    EXPECT_TRUE(scenes.count(5));
    EXPECT_FALSE(log->Contains("it is left out"));
    for (const char* name : {"NarrativeSceneButton_3", "NarrativeSceneButton_5", "NarrativeBackButton"}) {
        eng::GameObject* button = eng::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->ActiveInHierarchy()) << name;
    }
    EXPECT_EQ(NSceneManager::CurrentScene(), nullptr) << "nothing is shown before the player picks a scene";
    EXPECT_EQ(partner->StateMachine().CurrentState(), &partner->HidingState());
}

TEST_F(NarrativeHost, AButtonLoadsItsSceneAndATapOnACharacterRunsInitAndSaysItsFirstLine) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Press("NarrativeSceneButton_3"));
    engine->Step();
    NSceneController* scene = NSceneManager::CurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->SceneId(), 3);
    ASSERT_EQ(scene->generatedRootObjects.size(), 1u);
    EXPECT_EQ(scene->generatedRootObjects[0]->name, "Backdrop(Clone)");
    EXPECT_FALSE(Shown().empty());
    EXPECT_FALSE(log->Contains("does not load"));
    EXPECT_FALSE(log->Contains("There's no backup activity")) << "Bramble, the meadow's VIP, is there at any hour";

    // Bramble is in the meadow, foraging or napping; the focus goes to him (no Zuzi or Brommel here).
    NActivityController* bramble = scene->GetGeneratedActivityControllerByCharacterName("Bramble");
    ASSERT_NE(bramble, nullptr);
    auto* tap = dynamic_cast<NInteractionController*>(bramble->InteractionController());
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(tap->Flowchart(), nullptr);
    TapOn(*bramble);
    EXPECT_TRUE(tap->Flowchart()->FindBlock("Init")->IsExecuting());
    // The scene's own selection decides which of Bramble's activities stands here, so the expected
    // line follows the id that was generated: 3003 greets, the other one mumbles in his sleep.
    const std::string first = bramble->Id() == 3003 ? "Oh, hello! The clover is sweet this morning."
                                                    : "Mmh... five more minutes under the oak.";
    EXPECT_TRUE(engine->StepUntil([&] { return Line() == first; }, 120)) << Line();
}

TEST_F(NarrativeHost, TheSecondButtonChangesSceneAndTheBackButtonLeavesWithEverythingItMade) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Press("NarrativeSceneButton_3"));
    engine->Step();
    // An eng::Ref turns false once its object is destroyed. A raw pointer could not show that the
    // old controller went, and reading through it afterwards would be invalid.
    const eng::Ref<NSceneController> meadow(NSceneManager::CurrentScene());
    ASSERT_TRUE(meadow);
    ASSERT_TRUE(Press("NarrativeSceneButton_5"));
    engine->Step();
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
    EXPECT_FALSE(meadow) << "the meadow's controller went once the harbour was built";
    // The default of 0 is no scene's id here, so a key that was not written fails as clearly as a
    // wrong scene.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(NSceneManager::LastLoadedSceneKey, 0), 5);

    const eng::Ref<NSceneController> harbour(NSceneManager::CurrentScene());
    ASSERT_TRUE(Press("NarrativeBackButton"));
    // Leaving takes several steps. It is over when navigation is free and the stack is back to the
    // main room alone; looking earlier could still find objects on their way out.
    ASSERT_TRUE(engine->StepUntil([this] { return !navigation->busy && StackNames() == std::vector<std::string>{"MainRoom"}; }, 200));
    EXPECT_EQ(Host(), nullptr);
    EXPECT_FALSE(harbour);
    EXPECT_EQ(eng::GameObject::Find("Activities"), nullptr);
    EXPECT_TRUE(NarrativeAssets::ActiveFlowchartKeys().empty());

    // Coming back shows the harbour again on its button.
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Press("NarrativeSceneButton_5"));
    engine->Step();
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
}

TEST_F(NarrativeHost, ButtonsDoNothingUntilTheSceneIsIdleAndUnknownIdsKeepTheSceneShown) {
    navigation->LoadRootScene(NarrativeHostSceneController::SceneName);
    // Stops in the short stretch where the host has built its states but has not reached idle,
    // which is when a request has to be turned down.
    ASSERT_TRUE(engine->StepUntil([this] { return Host() != nullptr && Host()->IdleState() != nullptr; }, 100));
    ASSERT_FALSE(Idle());
    EXPECT_FALSE(Host()->LoadScene(3)) << "still opening";
    ASSERT_TRUE(engine->StepUntil([this] { return Idle(); }, 200));
    ASSERT_TRUE(Host()->LoadScene(3));
    engine->Step();
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    const std::vector<int32_t> shown = Shown();
    // True says that the request was accepted while idle, not that the scene exists. The unknown
    // id shows up in the log only, and the scene on display keeps its controller and activities.
    EXPECT_TRUE(Host()->LoadScene(42));
    EXPECT_TRUE(log->Contains("Scene with id 42 not found."));
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);
    EXPECT_EQ(Shown(), shown);
}

TEST_F(NarrativeHost, WhileIdleTheShownSceneIsReloadedOnceTheHoursSelectionRunsOut) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Press("NarrativeSceneButton_3"));
    engine->Step();
    // Seed and controller are noted before the hour changes: the seed shows that a new selection
    // was drawn, the reference that the scene was rebuilt for it.
    const int32_t seed = NSceneController::RuntimeData::GenerationSeed();
    const eng::Ref<NSceneController> before(NSceneManager::CurrentScene());
    engine->StepFor(3.0);
    EXPECT_TRUE(before) << "within the hour nothing is reloaded";
    EXPECT_FALSE(log->Contains("reloaded for the new hour"));
    // 09:30 plus 31 minutes is just past the full hour, the point where the selection runs out. No
    // button is pressed, so the idle host has to notice this by itself during the steps that
    // follow.
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::FromMinutes(31));   // 10:01
    engine->StepFor(1.5);
    EXPECT_TRUE(log->Contains("The narrative scene is reloaded for the new hour's selection"));
    EXPECT_FALSE(before);
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);
    EXPECT_TRUE(NSceneController::RuntimeData::SeedChangedInLastLoad);
    EXPECT_NE(NSceneController::RuntimeData::GenerationSeed(), seed);
}

// Every shipped activity's template names its own activity; tappable ones carry their tap area,
// and each character's flowchart is listed and starts at "Init".
TEST_F(NarrativeHost, EveryShippedActivityTemplateBindsItsOwnActivity) {
    log->Clear();   // the fixture's item hub has no catalogues, and says so
    // This test builds activities without opening the hosting scene, so it registers the template
    // types itself before the first template is read.
    RegisterNarrativeSceneTemplateTypes();
    ASSERT_NE(NActivityDatabase::Instance(), nullptr);
    eng::GameObject* holder = eng::GameObject::Create("Activities");
    int characters = 0;
    for (const auto& scene : NActivityDatabase::Scenes()) {
        ASSERT_NE(scene->sceneController.Get(), nullptr) << scene->dataName;
        for (const eng::LazyTemplate& root : scene->sceneRootObjects) EXPECT_NE(root.Get(), nullptr) << root.Path();
        for (const auto& activity : scene->activities) {
            SCOPED_TRACE(activity->dataName);
            const std::shared_ptr<const eng::Template> prefab = activity->ActivityController();
            ASSERT_NE(prefab, nullptr);
            NActivityController* made = NActivityController::GenerateInstance(*prefab, holder);
            ASSERT_NE(made, nullptr);
            // Compares pointers: the instance must be bound to the database's own record. A
            // template that names another activity's id would fail here even if it built without
            // an error.
            EXPECT_EQ(made->Data(), activity.get());
            // Checked in both directions: a tappable activity needs its controller and its
            // collider, and one that is not tappable must have neither.
            EXPECT_EQ(made->InteractionController() != nullptr, activity->Interactable());
            EXPECT_EQ(made->gameObject()->GetComponent<eng::Collider2D>() != nullptr, activity->Interactable());
            if (auto* character = dynamic_cast<NCharacterActivityData*>(activity.get())) {
                ++characters;
                EXPECT_TRUE(activity->Interactable());
                QuarnFlowchart* flowchart = NarrativeAssets::GetActiveFlowchart(character->flowchartId);
                ASSERT_NE(flowchart, nullptr) << character->flowchartId;
                EXPECT_TRUE(flowchart->HasBlock("Init"));
                ASSERT_NE(made->InteractionController(), nullptr);
                // The tap controller and the asset list must share one flowchart; with two copies,
                // a tap would run blocks that a lookup by id does not see.
                EXPECT_EQ(made->InteractionController()->Flowchart(), flowchart);
            }
        }
    }
    // Keeps the checks above from passing idly if no activity were recognised as a character.
    EXPECT_GE(characters, 5);
    for (const auto& e : log->Entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
}

// The meadow's actor and its wait line, as the player meets them.
using Wait = NSceneController::RuntimeData::OverwrittenWaitActivity;

TEST_F(NarrativeHost, TheMeadowsActorStandsDressedOnTheStageAndAWaitLineHoldsTheSceneAcrossARestart) {
    ASSERT_TRUE(Open());
    ASSERT_NE(Quarn::CameraDrag<CameraDrag>(), nullptr) << "the hosting scene drags the game's camera";
    ASSERT_TRUE(Press("NarrativeSceneButton_3"));
    engine->Step();
    NSceneController* scene = NSceneManager::CurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(camera->fieldOfView, 55.f) << "the meadow's camera settings";
    auto* bramble = dynamic_cast<NActorActivityController*>(scene->GetGeneratedActivityControllerByCharacterName("Bramble"));
    ASSERT_NE(bramble, nullptr);
    EXPECT_EQ(SpriteOf(*bramble, "Cloth_Scarf"), "Sprites/Actors/Bramble/Scarf") << "dressed by the everyday configuration";
    EXPECT_EQ(SpriteOf(*bramble, "Cloth_hat_Wool"), "<none>") << "the winter hat waits for winter";
    // Taken before the tap, because the stage turns the actor by changing the sign of his x scale:
    // an original x of 1 becomes -1 once he faces right.
    const eng::Vector3 original = bramble->OriginalScale();

    TapOn(*bramble);
    NStageController* stage = NGameManager::StageController();
    ASSERT_NE(stage, nullptr);
    // The actor is placed by the first line of his flowchart, not by the tap itself, so his
    // position is polled for a few steps.
    ASSERT_TRUE(engine->StepUntil([&] { return bramble->transform().position() == stage->GetStagePosition(ScreenAlign::Left); }, 20))
        << "the first line puts him on the stage's left point";
    EXPECT_FLOAT_EQ(bramble->transform().localScale.x, -original.x) << "facing right";
    const std::string first = bramble->Id() == 3003 ? "Oh, hello! The clover is sweet this morning."
                                                    : "Mmh... five more minutes under the oak.";
    ASSERT_TRUE(engine->StepUntil([&] { return eng::SayDialog::ActiveSayDialog()->StoryTextShown() == first; }, 120));

    // Through his lines and the last one, asking the player to wait by the lantern: his flowchart
    // then holds the meadow to the lantern alone for half an hour, behind the transition.
    const eng::Ref<NSceneController> meadow(scene);
    for (int line = 0; line < 2; ++line) {
        // The pause gives the line time to be written out before the tap. Two rounds pass his
        // first two lines, and the third one is the request to wait.
        engine->StepFor(2.0);
        TapDialog();
    }
    ASSERT_TRUE(engine->StepUntil([] { return Line() == "Wait for me by the lantern, it gets dark soon."; }, 120)) << Line();
    EXPECT_TRUE(meadow) << "the meadow stands while he asks";
    engine->StepFor(2.0);
    TapDialog();
    // The hold is not in force right after the tap. It shows when the rebuilt scene offers the
    // lantern alone, so the list of shown ids is what gets polled.
    ASSERT_TRUE(engine->StepUntil([] { return Shown() == std::vector<int32_t>{3012}; }, 200)) << "shown: " << Shown().size();
    EXPECT_FALSE(meadow) << "the meadow was built again";
    ASSERT_NE(Wait::ActivityData(), nullptr);
    EXPECT_EQ(Wait::ActivityData()->id, 3012);
    // The wait starts at 30 minutes and the steps since then have used up a little of it, so the
    // check allows a range instead of an exact value.
    EXPECT_GT(Wait::LeftWaitTime(), eng::TimeSpan::FromMinutes(29));
    EXPECT_LE(Wait::LeftWaitTime(), eng::TimeSpan::FromMinutes(30));

    // Read again as the next run reads it, the record still holds the meadow to the lantern.
    Wait::ResetForTests();
    NSceneManager::ChangeToSceneWithoutTransition(3, std::nullopt, true);
    EXPECT_EQ(Shown(), std::vector<int32_t>{3012});
}

// Bramble back in the meadow as an actor of his own (the lantern names him too, but stands still).
bool BrambleStands() {
    NSceneController* scene = NSceneManager::CurrentScene();
    // Casting a null controller gives null again, so both no Bramble at all and the lantern
    // answering to his name count as false.
    return scene != nullptr && dynamic_cast<NActorActivityController*>(scene->GetGeneratedActivityControllerByCharacterName("Bramble"));
}
bool LanternShown() {
    NSceneController* scene = NSceneManager::CurrentScene();
    return scene != nullptr && scene->GetGeneratedActivityControllerById(3012) != nullptr;
}

TEST_F(NarrativeHost, TappingTheLanternBringsBrambleBackAndTheMeadowKeepsItsOwnActivitiesAcrossARestart) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Press("NarrativeSceneButton_3"));
    engine->Step();
    NSceneController* scene = NSceneManager::CurrentScene();
    ASSERT_NE(scene, nullptr);
    NActivityController* bramble = scene->GetGeneratedActivityControllerByCharacterName("Bramble");
    ASSERT_NE(bramble, nullptr);
    TapOn(*bramble);
    // Through his lines, one tap each, until his wait line holds the meadow to the lantern.
    for (int line = 0; line < 4 && Shown() != std::vector<int32_t>{3012}; ++line) {
        // Waits for a line to tap on or for the hold itself. The test above needed 3 taps to get
        // there, so the limit of 4 rounds leaves one to spare, and the loop ends as soon as the
        // lantern stands alone.
        engine->StepUntil([] { return !Line().empty() || Shown() == std::vector<int32_t>{3012}; }, 120);
        engine->StepFor(2.0);
        TapDialog();
        // Gives the rebuild time to finish after the last line, so that the loop does not go round
        // again and tap into a scene that is being replaced.
        engine->StepUntil([] { return Shown() == std::vector<int32_t>{3012}; }, 60);
    }
    ASSERT_EQ(Shown(), std::vector<int32_t>{3012});
    ASSERT_NE(Wait::ActivityData(), nullptr);

    // The lantern takes taps like the meadow's characters: Bramble answers from beside it.
    NActivityController* lantern = NSceneManager::CurrentScene()->GetGeneratedActivityControllerById(3012);
    ASSERT_NE(lantern, nullptr);
    ASSERT_NE(lantern->InteractionController(), nullptr);
    // Taken while the lantern stands alone, so that its end marks the rebuild which follows the
    // conversation.
    const eng::Ref<NSceneController> held(NSceneManager::CurrentScene());
    engine->StepFor(1.0);
    // Narrows the search for errors at the end to the lantern's part: the tap, the end of the wait
    // and the rebuild.
    log->Clear();
    TapOn(*lantern);
    ASSERT_TRUE(engine->StepUntil([] { return Line() == "There you are! I followed the lantern's glow all the way back."; }, 120))
        << Line();
    EXPECT_NE(Wait::ActivityData(), nullptr) << "the wait holds while he speaks";
    engine->StepFor(2.0);
    TapDialog();

    // His flowchart ends the wait, takes the lantern's window back and builds the meadow again.
    ASSERT_TRUE(engine->StepUntil([&] { return !held && NSceneManager::CurrentScene() != nullptr && !Shown().empty(); }, 200));
    EXPECT_EQ(Wait::ActivityData(), nullptr);
    // The saved copy must be emptied along with the one in memory, or the next run would hold the
    // meadow to the lantern again.
    EXPECT_FALSE(Wait::SavedData().has_value()) << "the record is empty";
    EXPECT_EQ(Wait::LeftWaitTime(), eng::TimeSpan::Zero());
    EXPECT_FALSE(NActivitiesAppearDates::IsDateSet(3012)) << "the lantern's window goes with the wait";
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 3);
    EXPECT_FALSE(LanternShown());
    EXPECT_TRUE(BrambleStands()) << "shown: " << Shown().size();
    for (const auto& e : log->Entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;

    // Read again as the next run reads it, the meadow keeps its own activities.
    Wait::ResetForTests();
    NSceneManager::ChangeToSceneWithoutTransition(3, std::nullopt, true);
    EXPECT_EQ(Wait::ActivityData(), nullptr);
    EXPECT_FALSE(LanternShown());
    EXPECT_TRUE(BrambleStands());
}

// An actor's record finds the actor the shown scene made for it, and nothing while no scene shows
// it: before any scene, for an activity the hour keeps away, and once the scene has changed.
TEST_F(NarrativeHost, AnActorRecordFindsTheActorTheShownSceneMadeForIt) {
    ASSERT_TRUE(Open());
    // The lookup returns the general activity type; the cast gives null for an unknown id as well
    // as for a record that is not an actor's, and the assertions below catch both.
    auto* bench = dynamic_cast<NActorActivityData*>(NActivityDatabase::GetActivityById(3001));
    auto* picnic = dynamic_cast<NActorActivityData*>(NActivityDatabase::GetActivityById(3005));
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(picnic, nullptr);
    EXPECT_EQ(bench->ActorActivityController(), nullptr) << "no scene is shown yet";
    ASSERT_TRUE(Press("NarrativeSceneButton_3"));
    engine->Step();
    NSceneController* meadow = NSceneManager::CurrentScene();
    ASSERT_NE(meadow, nullptr);
    NActorActivityController* actor = bench->ActorActivityController();
    ASSERT_NE(actor, nullptr) << "the bench stands in the meadow at any hour";
    // The record must lead to the very instance the scene generated, not to an equal copy, since a
    // command given through the record has to move the actor on screen.
    EXPECT_EQ(actor, meadow->GetGeneratedActivityControllerById(3001));
    EXPECT_EQ(actor->Data(), bench);
    // At the fixture's 09:30 the picnic is locked, so its record exists in the database while no
    // controller was made for it.
    EXPECT_EQ(picnic->ActorActivityController(), nullptr) << "the picnic waits for lunchtime";

    NSceneManager::ChangeToSceneWithoutTransition(5, std::nullopt, true);
    ASSERT_NE(NSceneManager::CurrentScene(), nullptr);
    EXPECT_EQ(NSceneManager::CurrentScene()->SceneId(), 5);
    // The record belongs to the database and outlives the meadow, so asking it again is valid,
    // while the pointers in actor and meadow must not be used after the change. Null shows that
    // the record looks in the scene shown now and does not hold on to the actor it found before.
    EXPECT_EQ(bench->ActorActivityController(), nullptr) << "the harbour has no bench";
}

}  // namespace
}  // namespace bm::test
