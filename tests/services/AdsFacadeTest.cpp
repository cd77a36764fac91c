/*
 * Follows requests made to the ads facade through to their answers, over a simulated mediation
 * service. A test chooses how the service will behave, makes the request, steps the engine and
 * then checks the answers kept by Record(), the loader, the sound and the analytics events. The
 * rule behind most of the tests is that a request is answered exactly once, however the video
 * ends. The rest cover interstitials, placement amounts and the availability event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using bm::PlacementReward;
using bm::ToolAdsManager;

class AdsFacade : public servicestest::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        MakeAds();
        // A handler subscribed twice by this second start would show up in the tests' exact counts
        // of answers and events.
        quarn->InitManagers();   // the root object may start its services twice
    }
};

TEST_F(AdsFacade, AWatchedVideoAnswersOnceWithTheRequestedNameInPlaceOfTheDefault) {
    // An unconfigured placement is shown as the service's default rewarded video.
    facade->ShowVideoAd(Record(), "Currency_Ticket");
    EXPECT_TRUE(loader->ActiveSelf());
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.f);   // the game is muted while it plays
    // Ends 0.1 s after the video's length, inside the 0.25 s wait; the next 0.3 s bring it to
    // about 0.4 s and past the wait.
    engine->StepFor(eng::AdMediation::VideoSeconds() + 0.1);
    EXPECT_TRUE(answers.empty()) << "the end is reported 0.25 s after the close";
    engine->StepFor(0.3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].completed);
    EXPECT_EQ(answers[0].reward.PlacementName, "Currency_Ticket");
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 1.f);
    EXPECT_EQ(events->Param("AdPlacement_Video", "Status"), "Completed");
    EXPECT_EQ(events->Param("AdPlacement_Video", "StatusID"), "1");
    EXPECT_EQ(events->Param("AdWatched", "placement"), "Currency_Ticket");
    EXPECT_EQ(eng::AdMediation::SegmentName(), "adultUsers");
    // Runs on after the answer to show that no second one follows.
    PlayOut();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdsFacade, AVideoThatIsNotReadyAnswersFalseOnceAndIsReportedCancelled) {
    eng::AdMediation::SetVideoAvailable(false);
    facade->ShowVideoAd(Record(), "DoubleReward");
    // No step has been run, so the answer has to come from within the request itself.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    // The reward is left blank: the requested name is not handed back when nothing was watched.
    EXPECT_EQ(answers[0].reward.PlacementName, "");
    EXPECT_EQ(answers[0].reward.Amount, 0.0);
    EXPECT_EQ(events->Param("AdPlacement_Video", "Status"), "Cancelled");
    EXPECT_EQ(events->Param("AdPlacement_Video", "StatusID"), "0");
    EXPECT_EQ(events->Param("AdPlacement_Video", "Error"), "0");
    // This event stands for a video watched to its reward, so a cancelled request must not raise
    // it.
    EXPECT_EQ(events->Count("AdWatched"), 0);
    PlayOut();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdsFacade, AVideoClosedWithoutARewardAnswersFalseAndHidesTheLoader) {
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::ClosedWithoutReward);
    facade->ShowVideoAd(Record(), "DoubleReward");
    PlayOut();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    EXPECT_FALSE(loader->ActiveSelf());
    // A request left pending would cause later ones to be refused.
    EXPECT_FALSE(facade->HasPendingVideo());
    EXPECT_EQ(events->Param("AdPlacement_Video", "Status"), "Cancelled");
}

TEST_F(AdsFacade, AFailedShowIsReportedAsAnErrorAndAnsweredFalse) {
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::FailsToShow);
    facade->ShowVideoAd(Record(), "DoubleReward");
    // Two steps are enough for a failure to be answered; there is no video to sit through.
    engine->Step();
    engine->Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    EXPECT_EQ(events->Param("AdPlacement_Video", "Status"), "Error");
    EXPECT_EQ(events->Param("AdPlacement_Video", "StatusID"), "-1");
    EXPECT_EQ(events->Param("AdPlacement_Video", "Error"), "The video could not be shown");
}

TEST_F(AdsFacade, AServiceThatNeverAnswersIsAnsweredFalseAtTheTimeOut) {
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::NeverAnswers);
    // The limit is shortened to 10 s: at 9.5 s there is still no answer, and at 10.5 s there has
    // to be one.
    facade->answerTimeoutSeconds = 10.f;
    facade->ShowVideoAd(Record(), "DoubleReward");
    engine->StepFor(9.5);
    EXPECT_TRUE(answers.empty());
    engine->StepFor(1.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    EXPECT_FALSE(loader->ActiveSelf());
}

TEST_F(AdsFacade, ASecondRequestWhileAVideoPlaysIsAnsweredFalseAndTheFirstKeepsItsAnswer) {
    std::vector<servicestest::VideoAnswer> second;
    facade->ShowVideoAd(Record(), "DoubleReward");
    Frames(3);
    // Has its own recorder, so its answer cannot be mistaken for the first request's. The 0.0
    // merely fills the time field, which is not checked.
    facade->ShowVideoAd([&](PlacementReward r, bool c) { second.push_back({r, c, 0.0}); }, "BubbleTapReward");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FALSE(second[0].completed);
    EXPECT_TRUE(answers.empty());
    PlayOut();
    EXPECT_EQ(second.size(), 1u);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].completed);
    EXPECT_EQ(answers[0].reward.PlacementName, "DoubleReward");
    EXPECT_EQ(events->Param("AdPlacement_Video", "PlacementName"), "DoubleReward");
    // The refused request leaves no event behind, and the one event belongs to the video that was
    // shown.
    EXPECT_EQ(events->Count("AdPlacement_Video"), 1);
    EXPECT_EQ(eng::AdMediation::ShownVideos(), 1);
}

TEST_F(AdsFacade, WithoutAMediationWrapperTheRequestIsAnsweredFalseAtOnce) {
    facade->_adsManager = nullptr;
    facade->ShowVideoAd(Record(), "DoubleReward");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    EXPECT_FALSE(facade->HasPendingVideo());
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_FALSE(facade->IsAdAvaible());
    EXPECT_EQ(eng::AdMediation::ShownVideos(), 0);
}

TEST_F(AdsFacade, AMinorsInterstitialAnswersFalseAtOnce) {
    // Set after the services were made and with no step before the request, so the new age has to
    // count at once.
    eng::PlayerPrefs::SetInt("PlayerAge", 12);
    std::vector<bool> closed;
    facade->ShowInterstitial([&](bool c) { closed.push_back(c); }, "Pause");
    EXPECT_EQ(closed, std::vector<bool>{false});
    facade->ShowInterstitial(nullptr, "Pause");   // nothing to answer: nothing happens
    Frames(5);
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(AdsFacade, AnAdultsInterstitialRunsItsOneShotCallbacks) {
    int loaded = 0, shown = 0;
    std::vector<bool> closed;
    // Both this call and ShowInterstitial pass a close callback that writes to the same list. A
    // single entry at the end shows that only one of them ran.
    facade->LoadInterstitial([&] { ++loaded; }, [&] { ++shown; }, [&](bool c) { closed.push_back(c); });
    Frames(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(facade->IsInterstitialAvaible());
    facade->ShowInterstitial([&](bool c) { closed.push_back(c); }, "Pause");
    PlayOut();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(AdsFacade, GetRewardVideoAdAnswersTheConfiguredAmountOrMinusOne) {
    eng::AdMediation::ConfigurePlacement({"CurrencyAds", "Soft", 1500}, true);
    EXPECT_EQ(facade->GetRewardVideoAd("CurrencyAds"), 1500);
    // A placement the service does not know has the amount -1, yet it still counts as available
    // below.
    EXPECT_EQ(facade->GetRewardVideoAd("Unknown"), -1);
    EXPECT_FALSE(facade->IsAdCappedAvailable("CurrencyAds"));
    EXPECT_TRUE(facade->IsAdCappedAvailable("Unknown"));
}

TEST_F(AdsFacade, TheAvailabilityEventPassesTheWrappersReport) {
    std::vector<bool> heard;
    auto listener = facade->onVideoAdAvaible.Subscribe([&](bool a) { heard.push_back(a); });
    // Losing the video is not passed on, so the list holds only the true that comes from the next
    // line.
    eng::AdMediation::SetVideoAvailable(false);
    eng::AdMediation::SetVideoAvailable(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(facade->IsAdAvaible());
}

}  // namespace
