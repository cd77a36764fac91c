/*
 * Checks the partner's state machine through what it leaves behind: triggers and floats on the
 * body and face animators, arm flags, scale, particles and calls on fake services. The fixture
 * wires a partner by hand and runs one frame; a test then enters an activity, calls operations on
 * the partner and reads the results. Some effects are immediate, while others need the engine
 * stepped to just before and just after a moment in time. Tables of parameters cover the moods and
 * the tap reactions.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "partner/controller/PartnerController.h"
#include "partner/bubble/BubbleController.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/rig/ArmsController.h"
#include "partner/rig/RigController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm::test {
namespace {

// Turns a parameter name into the animator's hash, the form in which the conversation state
// reports the talk it is playing.
int32_t H(const char* name) { return eng::Animator::StringToHash(name); }

class Tasks : public DailyTasksService {
public:
    int done = 0;
    int total = 3;
    // Tests raise these two events themselves after changing `done`, standing in for a service
    // that announces progress.
    eng::Event<> completed;
    eng::Event<> updated;
    void Init() override {}
    int DailyTasksCount() const override { return done; }
    int DailyTotalTasks() const override { return total; }
    eng::Subscription SubscribeTaskComplete(std::function<void()> cb) override { return completed.Subscribe(std::move(cb)); }
    eng::Subscription SubscribeDataUpdated(std::function<void()> cb) override { return updated.Subscribe(std::move(cb)); }
};

// Counts what the activity asks of its food.
class Food : public WorldInteractiveFood {
public:
    // Keeps the calls in order, so a test can check both which ones arrived and how often.
    std::vector<std::string> calls;
    void AttachToPartner(eng::Transform&) override { calls.push_back("attach"); }
    void Detach() override { calls.push_back("detach"); }
    void Bite() override { calls.push_back("bite"); }
};

class Can : public WaterCan {
public:
    int shows = 0;
    void Show() override { ++shows; }
};

// The partner with its two animators (a body controller whose default state plays 1 s and moves
// to "RandomIdle", 2 s long), arms, rig, bubble and squash, and three tasks a day.
class PartnerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine comes first, because the game objects created below live in it.
        engine = std::make_unique<eng::Engine>();
        object = eng::GameObject::Create("Partner");
        model = eng::GameObject::Create("Model", object);
        auto controller = std::make_shared<eng::AnimatorController>();
        controller->defaultState = "Idle";
        controller->states = {{"Idle", 1.f, false, "RandomIdle", {}}, {"RandomIdle", 2.f, false, "Idle", {}}};
        body = object->AddComponent<eng::Animator>();
        body->SetController(controller);
        eng::GameObject* faceObject = eng::GameObject::Create("Face", object);
        face = faceObject->AddComponent<eng::Animator>();
        auto* faceRelay = faceObject->AddComponent<FaceAnimatorController>();
        // The face relay needs its animator assigned by hand, as do the partner's parts below.
        faceRelay->animator = face;
        partner = object->AddComponent<PartnerController>();
        partner->animator = body;
        partner->faceAnimatorController = faceRelay;
        partner->armsController = object->AddComponent<ArmsController>();
        partner->rigController = object->AddComponent<RigController>();
        partner->bubbleController = object->AddComponent<BubbleController>();
        partner->bubbleController->conversations = &waitingConversation;
        partner->squashJuiceEffect = object->AddComponent<SquashJuiceEffect>();
        // Swells to 1.1 wide and 0.9 high, then returns to normal size over a quarter of a second.
        // A scale other than one shortly after a tap therefore means that the squash is playing.
        partner->squashJuiceEffect->scaleSequence = {{1.1f, 0.9f, 1.f}, {1.f, 1.f, 1.f}};
        partner->squashJuiceEffect->duration = 0.25f;
        partner->partnerObject = &object->transform();
        partner->modelGroup = model;
        partner->dailyTasksManager = &tasks;
        partner->topPoofParticleSystem = eng::GameObject::Create("Top", object)->AddComponent<eng::ParticleSystem>();
        partner->bottomPoofParticleSystem = eng::GameObject::Create("Bottom", object)->AddComponent<eng::ParticleSystem>();
        engine->Step();
    }
    // The partner holds plain addresses of `tasks` and `waitingConversation`. Both are fixture
    // members and outlive the engine that is destroyed here, so those addresses stay valid for as
    // long as the partner exists.
    void TearDown() override { engine.reset(); }

    bool OnBoth(const char* name) const { return body->GetTrigger(name) && face->GetTrigger(name); }
    // Not the opposite of OnBoth: a trigger set on one animator alone makes both helpers return
    // false, so a half-applied reaction fails either check.
    bool OnNeither(const char* name) const { return !body->GetTrigger(name) && !face->GetTrigger(name); }
    State* Current() const { return partner->StateMachine().CurrentState(); }
    ArmsController& ArmsOf() const { return *partner->ArmsController(); }
    // Order: ignore finger grab left, right, then ignore pin left, right. Cooking idle, for
    // example, reads true, true, false, false.
    std::vector<bool> ArmFlags() const {
        const ArmsController& a = ArmsOf();
        return {a.isIgnoringGrabFingerLeftHand, a.isIgnoringGrabFingerRightHand, a.isIgnoringPinLeftHand,
                a.isIgnoringPinRightHand};
    }

    Tasks tasks;
    // A conversation always waits, so the bubble stays up through the mood idle's status check.
    struct WaitingConversation : ConversationsService {
        void Init() override {}
        bool ShouldShowConversationBubble() const override { return true; }
    } waitingConversation;
    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* object = nullptr;
    eng::GameObject* model = nullptr;
    eng::Animator* body = nullptr;
    eng::Animator* face = nullptr;
    PartnerController* partner = nullptr;
};

TEST_F(PartnerWorld, StartsInTheEmptyInitialStateAndReentersTheCurrentStateWhenEnabled) {
    EXPECT_EQ(Current(), &partner->InitState());
    partner->OnEnterCooking();
    // Cleared by hand so that the trigger found after enabling can only come from entering the
    // state a second time.
    body->ResetTrigger("CookingIdle");
    partner->SetEnabled(false);
    partner->SetEnabled(true);
    EXPECT_EQ(Current(), &partner->CookingState());
    EXPECT_TRUE(body->GetTrigger("CookingIdle")) << "enabling exits and enters the cooking state again";
    // The re-entry goes through the state machine as a real change, so the cooking state becomes
    // its own predecessor.
    EXPECT_EQ(partner->StateMachine().PreviousState(), &partner->CookingState());
}

TEST_F(PartnerWorld, EnteringTheRoomPlaysARandomIdleThenTheMoodOnceNinetyPercentHasPlayed) {
    partner->OnEnterRoom();
    EXPECT_EQ(Current(), &partner->MoodIdleState());
    EXPECT_TRUE(OnBoth("RandomIdle"));
    const float index = body->GetFloat("RandomIdleIndex");
    EXPECT_GE(index, 0.f);
    EXPECT_LE(index, 8.f);
    // Equal to its own truncated value, so the index is a whole number as well as lying between 0
    // and 8.
    EXPECT_EQ(index, static_cast<float>(static_cast<int>(index)));
    EXPECT_TRUE(OnNeither("MoodSad"));
    // The idle state plays 1 s, then "RandomIdle" 2 s: the mood comes at 1.8 s into it.
    engine->StepFor(1.0 + 1.7);
    EXPECT_TRUE(OnNeither("MoodSad"));
    engine->StepFor(0.2);
    EXPECT_TRUE(OnBoth("MoodSad"));
    EXPECT_FALSE(partner->MoodIdleState().firstTimeExecuted);
}

struct MoodCase {
    int done;
    const char* mood;
};
// Found by googletest when it prints a parameter, so a failing case is named by its task count and
// not by raw bytes.
void PrintTo(const MoodCase& c, std::ostream* os) { *os << c.done << " tasks done"; }
class MoodFromTasks : public PartnerWorld, public ::testing::WithParamInterface<MoodCase> {};

TEST_P(MoodFromTasks, FollowsTheDaysCompletedTasks) {
    // Set before Show, because the mood is worked out on entering the mood idle. Show applies it
    // at once, with no random idle first, so no frames are stepped.
    tasks.done = GetParam().done;
    partner->Init();
    partner->Show();
    // Goes through the three moods, so a case fails if its own mood is missing or if another one
    // is set beside it.
    for (const char* m : {"MoodSad", "MoodNeutral", "MoodHappy"})
        EXPECT_EQ(OnBoth(m), std::string(m) == GetParam().mood) << m;
}
// With three tasks a day, 0 done is sad, 1 and 2 are neutral and 3 is happy. Four exceeds the
// total and must still count as happy.
INSTANTIATE_TEST_SUITE_P(Table, MoodFromTasks,
                         ::testing::Values(MoodCase{0, "MoodSad"}, MoodCase{1, "MoodNeutral"},
                                           MoodCase{2, "MoodNeutral"}, MoodCase{3, "MoodHappy"},
                                           MoodCase{4, "MoodHappy"}));

TEST_F(PartnerWorld, ATaskDoneRefreshesTheMoodOnlyInTheMoodIdle) {
    partner->Init();
    partner->Show();
    ASSERT_TRUE(OnBoth("MoodSad"));
    tasks.done = 3;
    // Three of three tasks are now done, so the refresh has to replace sad with happy. If the old
    // trigger were left set, both moods would be pending on the animators together.
    tasks.completed.Invoke();
    EXPECT_TRUE(OnNeither("MoodSad")) << "the remembered mood is reset first";
    EXPECT_TRUE(OnBoth("MoodHappy"));
    partner->OnEnterCooking();
    EXPECT_TRUE(OnNeither("MoodHappy")) << "leaving the mood idle resets the mood";
    tasks.done = 0;
    // Zero tasks would mean sad, but the partner is cooking by now, so the event must leave the
    // mood triggers alone.
    tasks.updated.Invoke();
    EXPECT_TRUE(OnNeither("MoodSad"));
}

TEST_F(PartnerWorld, ATapWithTheBubbleShowingOpensTheConversationsAndSquashes) {
    // The tap opens the conversations only if their scene is registered; an empty scene is enough
    // for that. The next test leaves it out and gets the tap reaction instead.
    eng::SceneManager::RegisterScene(BubbleController::ConversationsScene, -1, [](eng::Scene&) {});
    partner->Show();
    ASSERT_TRUE(partner->BubbleController()->IsActive());
    partner->TapHead();
    EXPECT_TRUE(OnNeither("TapHead"));
    // The squash changes the scale as frames pass, so one step is needed before the scale can
    // differ from one.
    engine->Step();
    EXPECT_NE(object->transform().localScale, eng::Vector3::one()) << "the squash plays";
}

TEST_F(PartnerWorld, WithoutTheConversationsSceneATapWithTheBubbleShowingPlaysItsReaction) {
    partner->Show();
    ASSERT_TRUE(partner->BubbleController()->IsActive());
    partner->TapHead();
    EXPECT_TRUE(OnBoth("TapHead"));
}

struct TapCase {
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*tap)(PartnerController&);
    const char* parameter;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.parameter; }
class TapInMoodIdle : public PartnerWorld, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapInMoodIdle, SetsItsReactionOnBothAnimatorsWithoutSquash) {
    partner->Show();
    // With the bubble showing, a tap can go to the conversations instead. Hiding it leaves the
    // reaction as the expected outcome.
    partner->BubbleController()->SetActive(false);
    GetParam().tap(*partner);
    EXPECT_TRUE(OnBoth(GetParam().parameter));
    // The frame is stepped so that a squash, had one started, would show in the scale checked
    // next.
    engine->Step();
    EXPECT_EQ(object->transform().localScale, eng::Vector3::one());
}
INSTANTIATE_TEST_SUITE_P(Table, TapInMoodIdle,
                         ::testing::Values(TapCase{[](PartnerController& p) { p.TapHead(); }, "TapHead"},
                                           TapCase{[](PartnerController& p) { p.TapTorso(); }, "TapTorso"},
                                           TapCase{[](PartnerController& p) { p.TapLegs(); }, "TapLegs"}));

TEST_F(PartnerWorld, ATapInAnotherStateOnlySquashes) {
    // Cooking stands for a state without tap reactions: the animators are left alone and the
    // squash is the sole response.
    partner->OnEnterCooking();
    partner->TapLegs();
    EXPECT_TRUE(OnNeither("TapLegs"));
    engine->Step();
    EXPECT_NE(object->transform().localScale, eng::Vector3::one());
}

TEST_F(PartnerWorld, OperationsBoundToAStateDoNothingElsewhere) {
    // The partner is still in its initial state, where these four calls must be ignored and not
    // remembered. The zero indexes and unset triggers below show that.
    partner->SetPhotoBoothPose(4);
    partner->SetPhotoBoothFace(5);
    partner->PlayCookingStep(1);
    partner->TriggerWearReaction(DressupAnimationType::Shoes);
    EXPECT_EQ(body->GetFloat("PhotoBoothIndex"), 0.f);
    EXPECT_EQ(face->GetFloat("PhotoBoothIndex"), 0.f);
    EXPECT_TRUE(OnNeither("CookingStep1"));
    EXPECT_TRUE(OnNeither("DressupShoes"));
    partner->OnEnterPhotobooth();
    // Pose and face share one parameter name but go to different animators, so 4 must reach the
    // body and 5 the face without either overwriting the other.
    partner->SetPhotoBoothPose(4);
    partner->SetPhotoBoothFace(5);
    EXPECT_EQ(body->GetFloat("PhotoBoothIndex"), 4.f);
    EXPECT_EQ(face->GetFloat("PhotoBoothIndex"), 5.f);
    // Entered again while already in the photo booth: the state still runs its entry and puts both
    // indexes back to 0.
    partner->OnEnterPhotobooth();
    EXPECT_EQ(body->GetFloat("PhotoBoothIndex"), 0.f) << "entering resets the pose";
    EXPECT_EQ(face->GetFloat("PhotoBoothIndex"), 0.f);
}

TEST_F(PartnerWorld, FiveTalksPlayEachTalkOnceInCyclicOrder) {
    partner->OnEnterConversations();
    PartnerConversationsState& talk = partner->ConversationsState();
    EXPECT_TRUE(OnBoth("ConversationIdle"));
    // The starting talk is read rather than assumed. An index of 3 gives first = 4, and the
    // expected order is then 4, 5, 1, 2, 3.
    const int first = talk.TalkIndex() % 5 + 1;
    std::vector<int32_t> seen;
    for (int i = 0; i < 5; ++i) {
        talk.PlayTalk();
        seen.push_back(talk.CurrentParameter());
        EXPECT_EQ(ArmFlags()[0], true);
    }
    const char* names[] = {"ConversationTalk01", "ConversationTalk02", "ConversationTalk03", "ConversationTalk04",
                           "ConversationTalk05"};
    // Wraps past the end of the names. With first = 4, i = 0 picks entry 3, "ConversationTalk04",
    // and i = 2 picks (3 + 2) % 5 = 0, "ConversationTalk01".
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], H(names[(first - 1 + i) % 5])) << i;
    EXPECT_EQ(std::count_if(std::begin(names), std::end(names), [this](const char* n) { return OnBoth(n); }), 1)
        << "each talk resets the one before";
    // Talking makes the left hand ignore the finger grab; going back to idle must lift that again.
    talk.PlayIdle();
    EXPECT_FALSE(ArmFlags()[0]);
}

TEST_F(PartnerWorld, CookingStepsMoveThroughTheirTriggersAndPins) {
    partner->OnEnterCooking();
    EXPECT_EQ(ArmFlags(), (std::vector<bool>{true, true, false, false}));
    for (int step = 1; step <= 3; ++step) {
        partner->PlayCookingStep(step);
        // The string built here lives until the whole call expression ends, so the pointer from
        // c_str stays valid while OnBoth uses it.
        EXPECT_TRUE(OnBoth(("CookingStep" + std::to_string(step)).c_str()));
        EXPECT_EQ(ArmFlags(), (std::vector<bool>{true, true, true, true}));
    }
    // Step 3 was the last one played, so the trigger of step 2 must have been reset on the way.
    EXPECT_TRUE(OnNeither("CookingStep2"));
    // Step 0 stands for the cooking idle: it clears the last step, sets the idle trigger and frees
    // the pins, while the finger grabs stay ignored as on entry.
    partner->PlayCookingStep(0);
    EXPECT_TRUE(OnNeither("CookingStep3"));
    EXPECT_TRUE(OnBoth("CookingIdle"));
    EXPECT_EQ(ArmFlags(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(PartnerWorld, GardeningSpawnAndWateringReturnToIdleOnTime) {
    partner->OnEnterGardeningActivity();
    // Brackets the end of the spawn: still running at 2.4 s, idle by 2.6 s. Watering is bracketed
    // in the same way below, between 2.7 s and 2.9 s.
    engine->StepFor(2.4);
    EXPECT_EQ(Current(), &partner->GardeningSpawnState());
    engine->StepFor(0.2);
    EXPECT_EQ(Current(), &partner->GardeningIdleState());
    partner->StartWatering({1.f, 0.f, 1.f});
    engine->StepFor(2.7);
    EXPECT_EQ(Current(), &partner->GardeningWateringState());
    engine->StepFor(0.2);
    EXPECT_EQ(Current(), &partner->GardeningIdleState());
}

TEST_F(PartnerWorld, TheWaterStreamGrowsAndEndsAQuarterSecondAfterItStops) {
    eng::GameObject* canObject = eng::GameObject::Create("Can");
    auto* can = canObject->AddComponent<Can>();
    can->lineRenderer = canObject->AddComponent<eng::LineRenderer>();
    can->particleSystem = eng::GameObject::Create("Splash", canObject)->AddComponent<eng::ParticleSystem>();
    can->waterStartPoint = &eng::GameObject::Create("Spout", canObject)->transform();
    // One unit above the ground and one unit away from the watering target used below, so the
    // stream has a start and an end that can be told apart.
    can->waterStartPoint->SetPosition({0.f, 1.f, 0.f});
    partner->SetWaterCan(can);
    partner->OnEnterGardeningActivity();
    partner->StopGardeningRinse();   // before a rinse: nothing shows
    partner->StartWatering({1.f, 0.f, 0.f});
    engine->Step();
    // Watering alone draws nothing; the line gets its points once the rinse starts.
    EXPECT_EQ(can->lineRenderer->positionCount(), 0);
    partner->StartGardeningRinse();
    engine->StepFor(0.6);
    // An assertion and not an expectation, because the point at index 9 is read below and needs
    // all ten to exist.
    ASSERT_EQ(can->lineRenderer->positionCount(), 10);
    EXPECT_TRUE(can->particleSystem->isPlaying()) << "the splash starts once the stream is grown";
    const eng::Vector3 last = can->lineRenderer->GetPosition(9);
    EXPECT_NEAR(last.x, 1.f, 1e-3f);
    EXPECT_NEAR(last.y, 0.f, 1e-3f);
    partner->StopGardeningRinse();
    // The stream must still be drawn 0.2 s after the stop and be gone at 0.3 s, which brackets the
    // quarter second. Line and splash end together.
    engine->StepFor(0.2);
    EXPECT_TRUE(can->lineRenderer->enabled());
    engine->StepFor(0.1);
    EXPECT_FALSE(can->lineRenderer->enabled());
    EXPECT_FALSE(can->particleSystem->isPlaying());
}

TEST_F(PartnerWorld, EatingTwiceWithoutNewFoodDetachesAndStaysEating) {
    auto* food = eng::GameObject::Create("Food")->AddComponent<Food>();
    partner->OnEnterOldEatingActivity();
    // With no food focused, the request is dropped and the partner stays in the eating idle.
    partner->StartEating();
    EXPECT_EQ(Current(), &partner->EatingIdleState()) << "nothing queued";
    partner->FocusFood(food);
    partner->StartEating();
    EXPECT_EQ(Current(), &partner->EatingState());
    // The food is already being eaten and no other was focused, so this call leads to a single
    // detach. The state stays the same and the food remains the current one.
    partner->StartEating();
    EXPECT_EQ(Current(), &partner->EatingState());
    EXPECT_EQ(food->calls, (std::vector<std::string>{"detach"}));
    EXPECT_EQ(partner->CurrentFood(), food);
    partner->DetachFood();
    // There is no current food after the detach, so the bite must do nothing. The two calls
    // together add one entry to the list, taking it from 1 to 2.
    partner->BiteFood();
    EXPECT_EQ(partner->CurrentFood(), nullptr);
    EXPECT_EQ(food->calls.size(), 2u);
}

TEST_F(PartnerWorld, HidingPuffsTheModelAwayAndShowBringsItBack) {
    partner->Hide();
    // The model alone is switched off. The puff systems are children of the partner and not of the
    // model, so they can still play while it is hidden.
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(partner->TopPoofParticleSystem()->isPlaying());
    EXPECT_FALSE(partner->BubbleController()->IsActive());
    partner->Show();
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_TRUE(partner->BubbleController()->IsActive());
}

TEST_F(PartnerWorld, TheShadowFollowsTheHipsKeepingItsHeight) {
    eng::GameObject* hips = eng::GameObject::Create("Hips", object);
    eng::GameObject* shadow = eng::GameObject::Create("Shadow");
    // The shadow has its own height before it is handed to the partner. With the hips at 2, 3, 4
    // it must end at 2, -0.5, 4: x and z follow the hips, y stays.
    shadow->transform().SetPosition({0.f, -0.5f, 0.f});
    partner->hipsBone = &hips->transform();
    partner->shadow = &shadow->transform();
    hips->transform().SetPosition({2.f, 3.f, 4.f});
    engine->Step();
    EXPECT_EQ(shadow->transform().position(), (eng::Vector3{2.f, -0.5f, 4.f}));
}

}  // namespace
}  // namespace bm::test
