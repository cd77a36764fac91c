/*
 * Plays pointer events into a loaded game and checks how WorldTapInput, its trigger and the
 * partner react. Press, Move and Release each inject one event and step the engine one frame, so
 * an assertion sees that event already handled. Results are read from the trigger's journal, the
 * input's current state and the partner's arms and rig. The later tests use the same world for the
 * camera switcher, the animation relays and the partner's moods, and send no pointer events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "partner/controller/PartnerController.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/input/WorldTapInput.h"
#include "partner/input/WorldTapTrigger.h"
#include "partner/rig/ArmsController.h"
#include "partner/rig/RigController.h"
#include "partner/scene/AnimationEventRelays.h"
#include "partner/scene/VirtualCamerasController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// Writes down the calls the input makes on it, in order.
class JournalTrigger : public WorldTapTrigger {
public:
    // Not owned. The overrides use it without a null check, so it has to be set before the input
    // can reach the trigger; SetUp does so right after adding the component.
    std::vector<std::string>* journal = nullptr;
    bool clearOnDown = false;
    void SetFirstTapped(bool v) override {
        journal->push_back(v ? "first-tapped" : "not-first-tapped");
        // The base still gets the value, while the other three overrides replace the base
        // behaviour.
        WorldTapTrigger::SetFirstTapped(v);
    }
    void Tap() override { journal->push_back("tap"); }
    void PointerDown() override {
        journal->push_back("down");
        if (clearOnDown) standIsFirstTapped = false;
    }
    void PointerUp() override { journal->push_back("up"); }
};

// The loaded game with a camera at (0, 0, -10) over a 1080 x 1920 screen, the partner (arms
// within x -1..1, y -1..2, and an active rig) and a trigger box at the world origin, under the
// screen's centre.
class WorldTap : public SpineWorld {
protected:
    // The base set-up comes first because the rest builds on its world. The closing Step runs one
    // frame with everything wired, before a test sends its first event.
    void SetUp() override {
        SpineWorld::SetUp();
        eng::Screen::SetResolution(1080, 1920);
        MakeGlobals();
        GlobalGameStateManager::SetInitialized(true);
        eng::GameObject* cam = eng::GameObject::Create("Camera");
        cam->transform().SetPosition({0.f, 0.f, -10.f});
        camera = cam->AddComponent<eng::Camera>();
        partnerObject = eng::GameObject::Create("Partner");
        partner = partnerObject->AddComponent<PartnerController>();
        partner->armsController = partnerObject->AddComponent<ArmsController>();
        partner->rigController = partnerObject->AddComponent<RigController>();
        partner->rigController->SetIsActive(true);
        refs->partnerController = partner;
        eng::GameObject* box = eng::GameObject::Create("Stand");
        // Layer 2 must match the input's targetLayer below, a bit mask: 1 << 2 is 4, which has bit
        // 2 alone set. Change one without the other and the presses no longer reach the box.
        box->AddComponent<eng::BoxCollider>()->layer = 2;
        trigger = box->AddComponent<JournalTrigger>();
        trigger->journal = &journal;
        input = eng::GameObject::Create("Input")->AddComponent<WorldTapInput>();
        input->mainCamera = camera;
        input->targetLayer = 1 << 2;
        input->airDragTrailRenderer = eng::GameObject::Create("Trail")->AddComponent<eng::TrailRenderer>();
        engine->Step();
    }
    // The flag is set on the class and not on an object of this test, so it is put back before the
    // next test starts.
    void TearDown() override {
        GlobalGameStateManager::SetInitialized(false);
        SpineWorld::TearDown();
    }
    void Press(float x, float y) {
        eng::Input::InjectPointerDown(x, y);
        engine->Step();
    }
    void Move(float x, float y) {
        eng::Input::InjectPointerMove(x, y);
        engine->Step();
    }
    void Release(float x, float y) {
        eng::Input::InjectPointerUp(x, y);
        engine->Step();
    }
    State* Current() const { return input->StateMachine().CurrentState(); }

    std::vector<std::string> journal;
    eng::Camera* camera = nullptr;
    eng::GameObject* partnerObject = nullptr;
    PartnerController* partner = nullptr;
    JournalTrigger* trigger = nullptr;
    WorldTapInput* input = nullptr;
};

// The press is at the screen's centre, 1080 / 2 and 1920 / 2, over the box. The pointer then moves
// by 4 and 3 pixels, sqrt(16 + 9) = 5, and the tap still counts, so the limit itself is included.
TEST_F(WorldTap, APressAndReleaseWithinFivePixelsTapsTheTrigger) {
    Press(540.f, 960.f);
    EXPECT_EQ(Current(), &input->ReadyState());
    Move(544.f, 963.f);   // 5 px exactly
    Release(544.f, 963.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first-tapped", "down", "tap", "up"}));
    EXPECT_EQ(Current(), &input->StandByState());
}

TEST_F(WorldTap, MovingSixPixelsReleasesTheTriggerAndDragsWithoutATap) {
    Press(540.f, 960.f);
    Move(542.f, 960.f);
    EXPECT_FALSE(partner->ArmsController()->IsFingerEngaged()) << "a pressed trigger keeps the finger";
    EXPECT_TRUE(partner->RigController()->IsLooking());
    // Just 4 pixels on from the last move, but 546 - 540 = 6 since the press. The distance counts
    // from the press, so small moves add up to a drag.
    Move(546.f, 960.f);
    EXPECT_EQ(Current(), &input->DragState());
    Move(550.f, 960.f);
    EXPECT_TRUE(partner->ArmsController()->IsFingerEngaged()) << "the partner grabs the dragging finger";
    Release(550.f, 960.f);
    // A single up and no tap: the release after a drag does not notify the trigger a second time.
    EXPECT_EQ(journal, (std::vector<std::string>{"first-tapped", "down", "up"}));
    EXPECT_EQ(Current(), &input->StandByState());
    EXPECT_FALSE(partner->ArmsController()->IsFingerEngaged());
}

// The same press and release as a plain tap, except that the flag falls inside PointerDown. The
// missing tap and up show that the input looks at the flag again after the press.
TEST_F(WorldTap, ATriggerThatClearsItsFlagOnPressGetsNeitherTapNorRelease) {
    trigger->clearOnDown = true;
    Press(540.f, 960.f);
    Release(540.f, 960.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first-tapped", "down"}));
}

TEST_F(WorldTap, APressOnEmptySpaceLetsThePartnerGrabTheFinger) {
    // With the stand inactive no trigger is hit. A move of one pixel is then enough to engage the
    // finger, while a pressed trigger holds it back even after two.
    trigger->gameObject()->SetActive(false);
    Press(540.f, 960.f);
    Move(541.f, 960.f);
    EXPECT_TRUE(partner->ArmsController()->IsFingerEngaged());
    Release(541.f, 960.f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(WorldTap, APressOverTheInterfaceStartsNothing) {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    eng::GameObject* panel = eng::GameObject::Create("Panel", canvas);
    // Centred on the canvas, the panel spans x 440..640 and y 860..1060. The press at (540, 960)
    // falls inside it and the one at y 1500 well above, so the canvas around the panel does not
    // block input.
    panel->AddComponent<eng::RectTransform>()->sizeDelta = {200.f, 200.f};
    panel->AddComponent<eng::Image>();
    Press(540.f, 960.f);
    EXPECT_EQ(Current(), &input->StandByState());
    Release(540.f, 960.f);
    Press(540.f, 1500.f);   // above the panel
    EXPECT_EQ(Current(), &input->ReadyState());
}

TEST_F(WorldTap, NothingRunsBeforeTheGameDataHasLoaded) {
    // SetUp has already run a frame with the flag on, so this also shows that the input reads it
    // afresh and does not remember the earlier value.
    GlobalGameStateManager::SetInitialized(false);
    Press(540.f, 960.f);
    Release(540.f, 960.f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Current(), &input->StandByState());
}

TEST_F(WorldTap, TheWorldPointUnderThePointerLiesOnThePlaneZeroForACameraOnTheAxis) {
    // The right edge of the screen at half height: 540 pixels right of the centre, hence a
    // positive world x, while the raw position stays in pixels with z 0.
    Move(1080.f, 960.f);
    const eng::Vector3 w = input->ScreenToWorldInputMousePosition();
    EXPECT_NEAR(w.z, 0.f, 1e-4f);
    EXPECT_GT(w.x, 0.f);
    EXPECT_EQ(input->rawCurrentInputMousePosition, (eng::Vector3{1080.f, 960.f, 0.f}));
}

TEST_F(WorldTap, SwitchingVirtualCamerasKeepsOneActiveAndIgnoresAnIndexOutOfRange) {
    auto* switcher = eng::GameObject::Create("Cameras")->AddComponent<VirtualCamerasController>();
    for (const char* name : {"A", "B", "C"})
        switcher->cameras.push_back(eng::GameObject::Create(name)->AddComponent<eng::VirtualCamera>());
    auto active = [&] {
        std::vector<bool> out;
        for (auto* c : switcher->cameras) out.push_back(c->gameObject()->ActiveSelf());
        return out;
    };
    switcher->Switch(1);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(eng::VirtualCamera::Live(), switcher->cameras[1]);
    // Three cameras make 0..2 the valid indexes. 3 is ignored and B stays on, whereas -1 further
    // down switches all of them off.
    switcher->Switch(3);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
    switcher->Switch(-1);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
}

TEST_F(WorldTap, EatingRelaysDriveTheFoodAndTheCelebration) {
    auto* relay = partnerObject->AddComponent<EatingAnimationEvents>();
    relay->partnerController = partner;
    relay->biteParticleSystem = partnerObject->AddComponent<eng::ParticleSystem>();
    GameEvent start;
    GameEvent end;
    std::vector<std::string> sent;
    auto a = start.Subscribe([&] { sent.push_back("start"); });
    auto b = end.Subscribe([&] { sent.push_back("end"); });
    relay->startCelebrateGameEvent = &start;
    relay->endCelebrateGameEvent = &end;
    relay->LastBite();   // no food: only the particles
    EXPECT_TRUE(relay->biteParticleSystem->isPlaying());
    relay->StartEatingCelebrate();
    EXPECT_EQ(partner->StateMachine().CurrentState(), &partner->EatingCelebrateState());
    relay->EndEatingCelebrate();
    EXPECT_EQ(partner->StateMachine().CurrentState(), &partner->EatingIdleState());
    EXPECT_EQ(sent, (std::vector<std::string>{"start", "end"}));
    auto* gardening = partnerObject->AddComponent<GardeningAnimationEvents>();
    gardening->partnerController = partner;
    gardening->puff = relay->biteParticleSystem;
    // The puff is the same particle system LastBite started. It has to be stopped first, or the
    // check below would see it playing whatever SpawnWaterCan did.
    relay->biteParticleSystem->Stop();
    gardening->SpawnWaterCan();   // no can handed over yet
    EXPECT_FALSE(gardening->puff->isPlaying());
}

// Onboarding whose end the test decides by setting finished; the steps do nothing.
class Onboarding : public OnboardingService {
public:
    bool finished = false;
    bool IsFinished() const override { return finished; }
    void Init() override {}
    void FinishDressUpStep() override {}
    void TriggerWelcomeStep() override {}
};

class NoTasksDone : public DailyTasksService {
public:
    void Init() override {}
};

TEST_F(WorldTap, BeforeTheOnboardingEndsThePartnerIsHappyWhateverTheTasks) {
    Onboarding onboarding;
    NoTasksDone tasks;
    // Points at a local, so it is cleared before the test returns; otherwise the tear-down would
    // run with a dangling pointer.
    refs->onboardingManager = &onboarding;
    auto* body = partnerObject->AddComponent<eng::Animator>();
    partner->animator = body;
    partner->dailyTasksManager = &tasks;
    partner->Show();
    EXPECT_TRUE(body->GetTrigger("MoodHappy"));
    EXPECT_FALSE(body->GetTrigger("MoodSad"));
    // The tasks stay as they were; the end of the onboarding alone turns the mood. UpdateMood also
    // has to clear the earlier trigger, or both moods would be set at once.
    onboarding.finished = true;
    partner->UpdateMood();
    EXPECT_FALSE(body->GetTrigger("MoodHappy"));
    EXPECT_TRUE(body->GetTrigger("MoodSad"));
    refs->onboardingManager = nullptr;
}

TEST_F(WorldTap, TheDressUpFaceIsHappyUntilTheOnboardingEndsAndWearReactionsReachBothAnimators) {
    Onboarding onboarding;
    refs->onboardingManager = &onboarding;
    auto* body = partnerObject->AddComponent<eng::Animator>();
    // The face has its own animator on a child object, so each check tells which of the two a
    // trigger reached.
    eng::GameObject* faceObject = eng::GameObject::Create("Face", partnerObject);
    auto* face = faceObject->AddComponent<eng::Animator>();
    partner->animator = body;
    partner->faceAnimatorController = faceObject->AddComponent<FaceAnimatorController>();
    partner->faceAnimatorController->animator = face;
    partner->OnEnterCustomization();
    EXPECT_TRUE(body->GetTrigger("CustomizationIdle"));
    EXPECT_TRUE(face->GetTrigger("MoodHappy"));
    EXPECT_FALSE(face->GetTrigger("CustomizationIdle"));
    partner->TriggerWearReaction(DressupAnimationType::Tail);
    partner->TriggerWearReaction(static_cast<DressupAnimationType>(9));   // keeps the tail
    EXPECT_TRUE(body->GetTrigger("DressupTail") && face->GetTrigger("DressupTail"));
    onboarding.finished = true;
    partner->OnEnterCustomization();
    EXPECT_FALSE(body->GetTrigger("DressupTail")) << "entering resets the last reaction on the body";
    EXPECT_TRUE(face->GetTrigger("CustomizationIdle"));
    refs->onboardingManager = nullptr;
}

}  // namespace
}  // namespace bm::test
