#include <gtest/gtest.h>

#include <string>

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

std::string FaceState(const PartnerController& partner) {
    const FaceAnimatorController* face = partner.FaceAnimatorController();
    return face != nullptr && face->Animator() != nullptr ? face->Animator()->GetCurrentAnimatorStateInfo().name : std::string();
}

// The game as the device runs it on a new save: once the built-in player is back in the main room
// from the dress-up scene, the test takes its place and taps the partner's head, torso and legs
// through the screen, as a finger would.
TEST_F(DevicePartner, EachTapOnThePartnerInTheMainRoomPlaysItsReactionWithoutAnError) {
    ASSERT_TRUE(reached);
    eng::Engine& engine = Engine();
    PartnerController* partner = Partner();
    ASSERT_NE(partner, nullptr);
    // Its references are all set in the game.
    EXPECT_NE(partner->FaceController(), nullptr);
    EXPECT_NE(partner->SkinController(), nullptr);

    for (const char* region : {"Head", "Torso", "Legs"}) {
        SCOPED_TRACE(region);
        const std::string reaction = std::string("Tap") + region;
        // A tap counts while the partner idles in its mood. The first day's conversation is
        // offered, but with no conversations scene yet the tap stays the partner's.
        ASSERT_TRUE(engine.StepUntil(
            [&] {
                return partner->StateMachine().CurrentState() == &partner->MoodIdleState() &&
                       !BodyState(*partner).starts_with("Tap");
            },
            30 * 10));
        EXPECT_TRUE(partner->BubbleController()->IsConversationAvailable()) << "a new player has a conversation waiting";
        eng::GameObject* trigger = eng::GameObject::Find(std::string(region) + "Trigger");
        ASSERT_NE(trigger, nullptr);
        const auto* box = trigger->GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const eng::Vector3 at = eng::Camera::main()->WorldToScreenPoint(box->transform().position() + box->center);
        eng::Input::InjectPointerDown(at.x, at.y);
        engine.Step();
        eng::Input::InjectPointerUp(at.x, at.y);
        ASSERT_TRUE(engine.StepUntil([&] { return BodyState(*partner) == reaction; }, 10)) << BodyState(*partner);
        EXPECT_EQ(FaceState(*partner), reaction);
    }
    QuitTheGame();
    EXPECT_EQ(log->Count("no scene named"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace bm::app
