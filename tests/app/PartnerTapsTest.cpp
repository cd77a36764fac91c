#include <gtest/gtest.h>

#include <string>

#include "framework/clock/NTimeManager.h"
#include "narrative/conversations/ConversationsManager.h"
#include "narrative/conversations/ConversationsQuarnFlowchart.h"
#include "narrative/conversations/ConversationsSceneController.h"
#include "partner/bubble/BubbleController.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/controller/PartnerController.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "tests/app/SteppedDevice.h"

namespace bm::app {
namespace {

using DevicePartner = test::NewPlayerInTheMainRoom;

PartnerController* Partner() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<PartnerController*>(refs->Partner()) : nullptr;
}

std::string BodyState(const PartnerController& partner) {
    return partner.Animator() != nullptr ? partner.Animator()->GetCurrentAnimatorStateInfo().name : std::string();
}

// A world tap on the middle of the region's trigger, as a finger would.
void TapRegion(eng::Engine& engine, const std::string& region) {
    eng::GameObject* trigger = eng::GameObject::Find(region + "Trigger");
    ASSERT_NE(trigger, nullptr);
    const auto* box = trigger->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const eng::Vector3 at = eng::Camera::main()->WorldToScreenPoint(box->transform().position() + box->center);
    eng::Input::InjectPointerDown(at.x, at.y);
    engine.Step();
    eng::Input::InjectPointerUp(at.x, at.y);
}

std::string FaceState(const PartnerController& partner) {
    const FaceAnimatorController* face = partner.FaceAnimatorController();
    return face != nullptr && face->Animator() != nullptr ? face->Animator()->GetCurrentAnimatorStateInfo().name : std::string();
}

// The game as the device runs it on a new save: once the built-in player is back in the main room
// from the dress-up scene, the test takes its place. The first day's conversation is over (as for a
// player who talked today), so the bubble offers none, and each tap on the partner's head, torso and
// legs through the screen plays its reaction.
TEST_F(DevicePartner, EachTapOnThePartnerInTheMainRoomPlaysItsReactionWithoutAnError) {
    ASSERT_TRUE(reached);
    eng::Engine& engine = Engine();
    PartnerController* partner = Partner();
    ASSERT_NE(partner, nullptr);
    // Its references are all set in the game.
    EXPECT_NE(partner->FaceController(), nullptr);
    EXPECT_NE(partner->SkinController(), nullptr);
    auto* conversations = dynamic_cast<ConversationsManager*>(GlobalGameStateManager::References()->Conversations());
    ASSERT_NE(conversations, nullptr);
    ConversationDay* today = conversations->GetAvailableConversationDay();
    ASSERT_NE(today, nullptr);
    today->StartDate(NTimeManager::CurrentTime());
    today->EndDate(NTimeManager::CurrentTime());
    conversations->UpdateConversationDay(*today);
    ASSERT_TRUE(engine.StepUntil([&] { return !partner->BubbleController()->IsActive(); }, 30 * 3));

    for (const char* region : {"Head", "Torso", "Legs"}) {
        SCOPED_TRACE(region);
        const std::string reaction = std::string("Tap") + region;
        // A tap counts while the partner idles in its mood.
        ASSERT_TRUE(engine.StepUntil(
            [&] {
                return partner->StateMachine().CurrentState() == &partner->MoodIdleState() &&
                       !BodyState(*partner).starts_with("Tap");
            },
            30 * 10));
        TapRegion(engine, region);
        ASSERT_TRUE(engine.StepUntil([&] { return BodyState(*partner) == reaction; }, 10)) << BodyState(*partner);
        EXPECT_EQ(FaceState(*partner), reaction);
    }
    QuitTheGame();
    EXPECT_EQ(log->Count("no scene named"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

// While the bubble offers the first day's conversation, a tap on the partner opens it: the
// conversations scene loads as the root scene and plays the day.
TEST_F(DevicePartner, ATapWhileTheBubbleOffersAConversationOpensIt) {
    ASSERT_TRUE(reached);
    eng::Engine& engine = Engine();
    PartnerController* partner = Partner();
    ASSERT_NE(partner, nullptr);
    ASSERT_TRUE(engine.StepUntil([&] { return partner->BubbleController()->IsConversationAvailable(); }, 30 * 3));
    ASSERT_TRUE(engine.StepUntil([&] { return partner->StateMachine().CurrentState() == &partner->MoodIdleState(); }, 30 * 10));
    TapRegion(engine, "Torso");
    ConversationsSceneController* scene = nullptr;
    ASSERT_TRUE(engine.StepUntil(
        [&] {
            scene = eng::GameObject::FindObjectOfType<ConversationsSceneController>();
            return scene != nullptr && scene->StateMachine()->CurrentState() == scene->ShowingConvoState();
        },
        30 * 5));
    const SceneNavigationManager* navigation = GlobalGameStateManager::References()->SceneNavigation();
    ASSERT_EQ(navigation->scenesStack.size(), 1u) << "loaded as the root scene";
    EXPECT_EQ(navigation->scenesStack.back().sceneName, "Conversations");
    EXPECT_EQ(scene->ShowingConvoState()->Flowchart()->Name(), "Day_1");
    EXPECT_NE(BodyState(*partner), "TapTorso") << "the tap was the conversation's";
    QuitTheGame();
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace bm::app
