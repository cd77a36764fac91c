/*
 * Runs the offerwall and the ads facade against a simulated service that records calls and gives
 * preset answers. A show goes from connecting to creating a placement and requesting its content,
 * and the facade's callback tells how it ended. Earned currency travels the other way: a balance
 * answer is compared with the stored one, and the gain is offered to subscribers, who name the
 * item to be paid. Answers arrive over the following frames, so tests step the engine before they
 * check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/inventory/InventoryItemData.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using eng::OfferwallService;

// A currency item that keeps its amount in memory.
class Wallet : public bm::InventoryItemData {
public:
    int32_t GetAmount() override { return amount; }
    void SetAmount(int32_t newAmount) override { amount = newAmount; }
    // Starting at 10 rather than 0 makes a payment that overwrites the amount look different from
    // one that adds to it.
    int32_t amount = 10;
};

// Matching the start of the recorded call keeps the count independent of anything that follows the
// name.
int CallsStartingWith(const std::string& start) {
    const std::vector<std::string> calls = OfferwallService::Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(start); }));
}

class Offerwall : public servicestest::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        MakeAds();
    }
    // The extra 0.2 s puts the clock safely past the delay, but the answer may still need a few
    // frames.
    void Connect() { engine->StepFor(bm::TapJoyOfferwall::ConnectDelaySeconds + 0.2); }
    // The facade's open callback counts its calls.
    void Show() {
        facade->ShowOfferwall([this] { ++opened; });
    }
    int opened = 0;
};

TEST_F(Offerwall, ConnectsAfterThreeSecondsWithItsKeyAndStoresTheBalance) {
    OfferwallService::SetBalance(120);
    // Stops 0.2 s short of the delay. The 0.4 s step below then ends 0.2 s after it, so the
    // connection is pinned to that window.
    engine->StepFor(bm::TapJoyOfferwall::ConnectDelaySeconds - 0.2);
    EXPECT_EQ(CallsStartingWith("connect"), 0);
    engine->StepFor(0.4);
    const auto settings = eng::Resources::LoadJson(bm::TapJoyOfferwall::SettingsPath);
    ASSERT_TRUE(settings);
    const std::string key = (*settings)["sdkKey"].get<std::string>();
    EXPECT_EQ(key.size(), 60u);
    EXPECT_TRUE(OfferwallService::ConnectedWithKey(key));
    // The key must stay out of the log, even when connecting succeeds.
    EXPECT_FALSE(log->Contains(key));
    Frames(3);
    EXPECT_TRUE(log->Contains("Connect Success"));
    // The fallback of -1 tells a missing key from a stored balance of 0.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::TapJoyOfferwall::BalanceKey, -1), 120);
}

TEST_F(Offerwall, AConnectFailureIsOnlyLoggedAndNotRetried) {
    OfferwallService::SetConnectAnswer(OfferwallService::Answer::Fails);
    Connect();
    // Ten more seconds are several times the connect delay, so a retry on the same timer would
    // show up as a second call.
    engine->StepFor(10.0);
    EXPECT_EQ(CallsStartingWith("connect"), 1);
    EXPECT_TRUE(log->Contains("Connect Failed"));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(bm::TapJoyOfferwall::BalanceKey));
}

TEST_F(Offerwall, AMinorsRequestReachesNothing) {
    // The age is stored before connecting, so it is in place for every later step. The request
    // then stops before a placement is made, and the callback stays silent.
    eng::PlayerPrefs::SetInt("PlayerAge", 11);
    Connect();
    Show();
    Frames(5);
    EXPECT_EQ(CallsStartingWith("createPlacement"), 0);
    EXPECT_EQ(CallsStartingWith("requestContent"), 0);
    EXPECT_EQ(opened, 0);
}

TEST_F(Offerwall, TheSecondShowReusesThePlacement) {
    Connect();
    Show();
    Frames(2);
    EXPECT_TRUE(log->Contains("OPEN OFFERWALL 2"));
    EXPECT_TRUE(log->Contains(":::: Show offerwall immediately ::::"));
    EXPECT_TRUE(OfferwallService::ContentShowing());
    EXPECT_EQ(opened, 1);
    // The first content has to be closed so that the second show starts with nothing on screen.
    OfferwallService::Dismiss();
    Show();
    Frames(2);
    EXPECT_TRUE(log->Contains("OPEN OFFERWALL 1"));
    // The placement is made once, but its content is requested on each show.
    EXPECT_EQ(CallsStartingWith("createPlacement"), 1);
    EXPECT_EQ(CallsStartingWith("requestContent"), 2);
    EXPECT_EQ(opened, 2);
}

// One way a request can end. The expected count of callbacks and the log line belong together,
// since a failed request still raises the callback while empty content does not.
struct RequestCase {
    const char* name;
    bool canCreate;
    OfferwallService::Content content;
    int opened;
    const char* line;
};
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class OfferwallRequests : public Offerwall, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(OfferwallRequests, AnswerTheFacadeOnlyWhenTheRequestWasAnswered) {
    const RequestCase& c = GetParam();
    Connect();
    // The answers are changed after connecting, so the connection works as usual and just the
    // placement and its content are affected.
    OfferwallService::SetCanCreatePlacements(c.canCreate);
    OfferwallService::SetContentAnswer(c.content);
    Show();
    Frames(4);
    EXPECT_EQ(opened, c.opened);
    EXPECT_TRUE(log->Contains(c.line)) << c.line;
    EXPECT_FALSE(OfferwallService::ContentShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfferwallRequests,
    ::testing::Values(RequestCase{"FailedRequestStillRaisesLoaded", true, OfferwallService::Content::Fails, 1,
                                  "Request failed for offerwall_unit"},
                      RequestCase{"NoContentRaisesNothing", true, OfferwallService::Content::NoContent, 0,
                                  "No content available for offerwall_unit"},
                      RequestCase{"NoPlacementRaisesNothing", false, OfferwallService::Content::Available, 0,
                                  "CANT CONNECT TO OFFERWALL"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offerwall, EarnedCurrencyComesBackWithTheBalanceAndIsPaidOnce) {
    auto soft = std::make_shared<Wallet>();
    auto listener = facade->onOfferwallCreditAvaible.Subscribe(
        [&](bm::ToolAdsManager::OfferwallPayment pay, int amount) { pay(soft.get(), amount); });
    Connect();
    // These frames let the first balance arrive and be stored before anything is earned, so the
    // later gain is measured from it.
    Frames(3);
    Show();
    Frames(2);
    OfferwallService::Earn(50);
    OfferwallService::PlayVideo(true);
    OfferwallService::Dismiss();   // a finished video asks for the balance
    Frames(3);
    // The wallet held 10 and gains the 50 earned. The event carries the gain, not the new total.
    EXPECT_EQ(soft->GetAmount(), 60);
    EXPECT_EQ(events->Count("Ad_Offerwall"), 1);
    EXPECT_EQ(events->Last("Ad_Offerwall"), (servicestest::RecordedEvents::Parameters{{"RewardAmount", "50"}}));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::TapJoyOfferwall::BalanceKey, -1), 50);

    // Regaining focus asks for the balance again. It is still 50, the same as the stored value, so
    // the difference is 0 and nothing is paid.
    engine->Focus(false);
    engine->Focus(true);   // the balance again: nothing new was earned
    Frames(3);
    EXPECT_EQ(soft->GetAmount(), 60);
    offerwall->onOfferwallCreditAvaible.Invoke(0);   // nothing to pay
    EXPECT_EQ(events->Count("Ad_Offerwall"), 1);

    OfferwallService::Earn(7);
    engine->Focus(false);
    engine->Focus(true);
    Frames(3);
    // The balance is now 57 against a stored 50, so 7 is paid: 60 + 7. Paying the whole balance
    // would give 117.
    EXPECT_EQ(soft->GetAmount(), 67);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::TapJoyOfferwall::BalanceKey, -1), 57);
}

TEST_F(Offerwall, AVideoThatDidNotFinishAsksForNoBalanceOnDismissAndActionsAreCompleted) {
    Connect();
    Show();
    Frames(2);
    // Connecting has already asked for the balance, so the check compares with this count instead
    // of with zero.
    const int before = CallsStartingWith("getCurrencyBalance");
    OfferwallService::PlayVideo(false);
    OfferwallService::AskPurchase("pack_1");
    OfferwallService::AskReward("gems", 3);
    OfferwallService::Dismiss();
    Frames(2);
    EXPECT_EQ(CallsStartingWith("getCurrencyBalance"), before);
    // The purchase and the reward request must both be completed, even though the game itself
    // grants nothing for them here.
    EXPECT_EQ(OfferwallService::CompletedRequests().size(), 2u);
    EXPECT_FALSE(offerwall->videoCompleted);
}

}  // namespace
