/*
 * Follows the room's reward bubble from its first appearance through a video, the claim and its
 * return a day later. Each test builds a bubble over the shared rewards world, moves the device
 * clock or steps frames, and answers the faked video request by hand. The stored record is read
 * back as text to check the reload time, and destroying one bubble and building another stands for
 * a restart. Moving the clock alone updates nothing on screen, so frames are stepped after it.
 */
#include <gtest/gtest.h>

#include "economy/rewards/RewardsPopup.h"
#include "framework/clock/NTimeManager.h"
#include "platform/core/DeviceClock.h"
#include "rooms/bubble/BubbleTapReward.h"
#include "tests/economy/RewardsTestSupport.h"
#include "tests/framework/clock/ClockAheadCases.h"

namespace bm::test {
namespace {

// The room's bubble over the game's data, with every wearable unlocked and owned but the hair "hair-bob".
// The game clock stands at 2024-03-05 09:30 UTC.
class Bubble : public RewardsWorld {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the two calls after it change the world it
        // builds.
        RewardsWorld::SetUp();
        UnlockAllSubcategories();
        // With one wearable left unowned, the reward of a claim is certain and can be checked by
        // name.
        OwnAllWearablesBut({"hair-bob"});
    }
    BubbleTapReward* Make() {
        eng::GameObject* object = eng::GameObject::Create("Bubble");
        object->AddComponent<eng::RectTransform>();
        auto* component = object->AddComponent<BubbleTapReward>();
        component->canvasGroup = object->AddComponent<eng::CanvasGroup>();
        eng::GameObject* moving = eng::GameObject::Create("Moving", object);
        component->bubble = moving->AddComponent<eng::RectTransform>();
        component->pointA = eng::GameObject::Create("A", object)->AddComponent<eng::RectTransform>();
        component->pointB = eng::GameObject::Create("B", object)->AddComponent<eng::RectTransform>();
        // Point A stays at the origin, so the sway covers x from 0 to 400.
        component->pointB->gameObject()->transform().SetPosition({400.f, 0.f, 0.f});
        component->rewardsManager = rewards;
        // The references are all in place before this, and the record is loaded before Init
        // decides whether the bubble shows.
        component->LoadData();
        component->Init();
        return component;
    }
    static std::string Stored() {
        return SaveManager::GetPersistentVariable<std::string>(*eng::Guid::Parse("74e7bb54-54c3-4ded-b0da-80ca4ce62c70"),
                                                               std::string("?"));
    }
    static void AdvanceClock(double hours) { eng::DeviceClock::Advance(eng::TimeSpan::FromHours(hours)); }
};

TEST_F(Bubble, AFirstVisitShowsTheBubbleAtOnceWhenAVideoIsAvailable) {
    BubbleTapReward* bubble = Make();
    // A first visit writes the earliest possible date as its reload time, which has long passed,
    // so the bubble may show at once.
    EXPECT_EQ(Stored(), R"({"version":"1.0","_reloadTime":"0001-01-01 00:00:00.0000000"})");
    EXPECT_TRUE(bubble->IsActive());
    EXPECT_TRUE(bubble->bubble->gameObject()->ActiveSelf());
    EXPECT_EQ(bubble->canvasGroup->alpha, 1.f);
    EXPECT_TRUE(bubble->canvasGroup->interactable);
}

TEST_F(Bubble, WithoutAVideoTheBubbleStaysInvisibleUntilALaterCheckFindsOne) {
    videos.available = false;
    BubbleTapReward* bubble = Make();
    EXPECT_TRUE(bubble->IsActive());
    EXPECT_EQ(bubble->canvasGroup->alpha, 0.f);
    EXPECT_FALSE(bubble->canvasGroup->interactable);
    videos.available = true;
    Frames(20 * 29);   // 29 s: no check yet
    EXPECT_EQ(bubble->canvasGroup->alpha, 0.f);
    // This makes 31 s in all, so the next check for a video falls between 29 and 31 s.
    Frames(20 * 2);
    EXPECT_EQ(bubble->canvasGroup->alpha, 1.f);
}

TEST_F(Bubble, AClaimKeepsTheBubbleAwayUntilTheSameTimeNextDayAcrossRestarts) {
    BubbleTapReward* bubble = Make();
    AdvanceClock(0.5);   // 10:00
    bubble->ShowVideo();
    videos.Answer(true);
    EXPECT_FALSE(bubble->IsActive());
    // The set-up frames moved the clock by less than a second.
    EXPECT_EQ(Stored().rfind(R"({"version":"1.0","_reloadTime":"2024-03-06 10:00:00.)", 0), 0u) << Stored();
    EXPECT_TRUE(Item("hair-bob")->GetAmount() > 0);
    ASSERT_NE(dynamic_cast<RewardsPopup*>(popups->Top()), nullptr);

    // The old bubble is removed, and a frame passes, before its successor is built, so that the
    // new one can know of the claim only through the record.
    eng::Destroy(bubble->gameObject());
    Frames(1);
    BubbleTapReward* again = Make();   // the next visit reads the record again
    // 23.9 hours fall just short of the day and the further 0.2 pass it. The 25 frames, 1.25 s,
    // give the bubble time to notice.
    AdvanceClock(23.9);
    Frames(25);
    EXPECT_FALSE(again->IsActive());
    AdvanceClock(0.2);
    Frames(25);
    EXPECT_TRUE(again->IsActive());
}

class BubbleClockPutRight : public Bubble, public ::testing::WithParamInterface<clocktest::ClockAheadCase> {};

TEST_P(BubbleClockPutRight, ComesBackAtMostADayAfterTheClockIsPutRight) {
    clocktest::MoveDeviceClock(GetParam().ahead);
    BubbleTapReward* bubble = Make();
    bubble->ShowVideo();
    videos.Answer(true);
    ASSERT_FALSE(bubble->IsActive());
    eng::Destroy(bubble->gameObject());
    Frames(1);

    clocktest::MoveDeviceClock(-GetParam().ahead);
    BubbleTapReward* again = Make();
    // Read after the new bubble has loaded, so any correction made for the clock is already in it.
    // From here the record may not move, or the wait would keep growing.
    const std::string held = Stored();
    AdvanceClock(23.9);
    Frames(25);
    EXPECT_FALSE(again->IsActive());
    EXPECT_EQ(Stored(), held) << "the held time stays put";
    AdvanceClock(0.2);
    Frames(25);
    EXPECT_TRUE(again->IsActive());
}
INSTANTIATE_TEST_SUITE_P(Table, BubbleClockPutRight, clocktest::ClockAheadCases(), clocktest::ClockAheadName);

TEST_F(Bubble, TwoQuickTapsAskForOneVideo) {
    BubbleTapReward* bubble = Make();
    bubble->ShowVideo();
    bubble->ShowVideo();
    EXPECT_EQ(videos.requests, (std::vector<std::string>{"BubbleTapReward"}));
    // The first request is still unanswered, and this lock is what swallows the second tap.
    EXPECT_TRUE(bubble->IsLockedByAds());
}

TEST_F(Bubble, AnUnwatchedVideoGrantsNothingAndTheBubbleStays) {
    BubbleTapReward* bubble = Make();
    bubble->ShowVideo();
    videos.Answer(false);
    EXPECT_FALSE(bubble->IsLockedByAds());
    EXPECT_TRUE(bubble->IsActive());
    EXPECT_EQ(Item("hair-bob")->GetAmount(), 0);
    EXPECT_EQ(popups->NavigationStackCount(), 0);
    // The refused answer released the lock, so a new tap must lead to a second request.
    bubble->ShowVideo();
    EXPECT_EQ(videos.requests.size(), 2u);
}

TEST_F(Bubble, TheBubbleBobsAndSwaysBetweenItsPoints) {
    BubbleTapReward* bubble = Make();
    Frames(20 * 10);   // 10 s: a quarter of the 40 s sway
    const float x = bubble->bubble->gameObject()->transform().position().x;
    // At a quarter of the full there-and-back sway the bubble is half way across, at x 200, give
    // or take 10.
    EXPECT_NEAR(x, 400.f * 0.5f, 10.f);
    EXPECT_LE(std::fabs(bubble->bubble->anchoredPosition.y), 100.f);
}

}  // namespace
}  // namespace bm::test
