/*
 * Checks the main room's tap-reward bubble from the reading of its saved record to the tap that
 * asks for a video. The fixture registers a fake video service once the room world is up, and the
 * record is read back as raw text. The first test builds the scene and runs the room itself, to
 * look at the bubble between loading and idle; the others start from BuildRoom.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/rewards/RewardedVideoAds.h"
#include "platform/ui/Button.h"
#include "rooms/bubble/BubbleTapReward.h"
#include "tests/economy/RewardsTestSupport.h"
#include "tests/rooms/RoomTestSupport.h"

namespace bm::roomstest {
namespace {

constexpr const char* kBubbleRecord = "User:BubbleReward";

// The main room as its scene builds it, with rewarded videos that wait for the test's answer.
// The game clock stands at 2024-03-05 09:30 UTC.
class MainRoomBubble : public RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        RewardedVideoAds::Register(&videos);
    }
    void TearDown() override {
        // The fake is a member of this fixture, so the registered pointer must be cleared before
        // the fixture is destroyed.
        RewardedVideoAds::Register(nullptr);
        RoomWorld::TearDown();
    }
    BubbleTapReward* SceneBubble() const { return eng::GameObject::FindObjectOfType<BubbleTapReward>(); }
    // The "?" fallback tells a record that was never written from one stored as empty text.
    static std::string Stored() { return SaveManager::GetPersistentVariable<std::string>(kBubbleRecord, std::string("?")); }

    test::FakeVideos videos;
};

TEST_F(MainRoomBubble, LoadingReadsTheBubblesRecordAndOpeningSendsItAcrossTheRoom) {
    BuildMainRoomScene();
    room = eng::GameObject::FindObjectOfType<MainRoomController>();
    ASSERT_NE(room, nullptr);
    BubbleTapReward* bubble = SceneBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(static_cast<RoomBubbleReward*>(bubble), room->BubbleTapReward());
    room->Init();
    ASSERT_TRUE(engine->StepUntil([this] { return room->StateMachine()->CurrentState() == room->OpeningState(); }, 200));
    EXPECT_EQ(Stored(), R"({"version":"1.0","_reloadTime":"0001-01-01 00:00:00.0000000"})");
    EXPECT_FALSE(bubble->IsActive()) << "its timer waits for the opening";
    ASSERT_TRUE(engine->StepUntil([this] { return room->IsIdle(); }, 200));
    EXPECT_TRUE(bubble->IsActive());
    EXPECT_TRUE(bubble->bubble->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(bubble->canvasGroup->alpha, 1.f);
    // An eighth of the round trip is a quarter of one crossing: 800 units in 20 s is 40 a second,
    // so 5 s lead from -400 to -200.
    engine->StepFor(5.0);   // from the sway's left end (-400) an eighth of its 40 s there and back
    EXPECT_NEAR(bubble->bubble->gameObject()->transform().position().x, -200.f, 10.f);
}

TEST_F(MainRoomBubble, AClaimStoredForTomorrowKeepsTheBubbleAwayInTheOpenedRoom) {
    // Exactly 24 hours after the fixture's clock, and stored before the room is built because
    // loading reads it.
    SaveManager::SetPersistentVariable<std::string>(kBubbleRecord,
                                                    R"({"version":"1.0","_reloadTime":"2024-03-06 09:30:00.0000000"})");
    ASSERT_TRUE(BuildRoom());
    ASSERT_NE(SceneBubble(), nullptr);
    EXPECT_FALSE(SceneBubble()->IsActive());
    EXPECT_FALSE(SceneBubble()->bubble->gameObject()->ActiveSelf());
}

TEST_F(MainRoomBubble, TappingTheBubbleTwiceAsksForOneVideo) {
    ASSERT_TRUE(BuildRoom());
    eng::GameObject* button = eng::GameObject::Find("BubbleButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<eng::Button>(), nullptr);
    button->GetComponent<eng::Button>()->Press();
    // The first request is still unanswered here, so this press must add nothing to the list.
    button->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(videos.requests, std::vector<std::string>{RewardedVideoAds::TapRewardPlacement});
}

}  // namespace
}  // namespace bm::roomstest
