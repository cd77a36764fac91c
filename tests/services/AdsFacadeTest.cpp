#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/save/SaveManager.h"
#include "framework/utils/AnalyticsEvents.h"
#include "platform/engine/Audio.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/AdMediation.h"
#include "services/ads/ToolAdsManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using bm::PlacementReward;
using bm::ToolAdsManager;

// The analytics front as the facade reaches it: each event with its parameters.
class Events : public bm::AnalyticsEvents::Sender {
public:
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sent;
    void SendEvent(std::string_view name) override { sent.push_back({std::string(name), {}}); }
    void SendEvent(std::string_view name, const bm::AnalyticsData& data) override {
        std::vector<std::pair<std::string, std::string>> values;
        for (const auto& [k, v] : data) values.emplace_back(k, v.Text());
        sent.push_back({std::string(name), values});
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& e : sent) n += e.first == name ? 1 : 0;
        return n;
    }
    std::string Param(std::string_view name, std::string_view key) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == name)
                for (const auto& [k, v] : it->second)
                    if (k == key) return v;
        return "<none>";
    }
};

struct Answer {
    PlacementReward reward;
    bool completed = false;
};

class AdsFacade : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        eng::AdMediation::ResetForTests();
        events = std::make_shared<Events>();
        bm::AnalyticsEvents::Register(events);
        MakeRoot();
        eng::GameObject* object = eng::GameObject::Create("Ads", quarn->gameObject());
        mediation = object->AddComponent<bm::AdsManager>();
        offerwall = object->AddComponent<bm::TapJoyOfferwall>();
        facade = object->AddComponent<ToolAdsManager>();
        facade->_adsManager = mediation;
        facade->_offerwallManager = offerwall;
        loader = eng::GameObject::Create("Loader", object);
        loader->SetActive(false);
        facade->loaderObject = loader;
        quarn->adsManager = facade;
        quarn->InitManagers();
        quarn->InitManagers();   // the root object may start its services twice
    }
    void TearDown() override {
        bm::AnalyticsEvents::Register(nullptr);
        eng::AdMediation::ResetForTests();
        eng::AudioListener::volume = 1.f;
        ServicesWorld::TearDown();
    }
    ToolAdsManager::VideoEndCallback Record() {
        return [this](PlacementReward reward, bool completed) { answers.push_back({std::move(reward), completed}); };
    }
    void PlayOut() { engine->StepFor(eng::AdMediation::VideoSeconds() + 0.5); }

    std::shared_ptr<Events> events;
    bm::AdsManager* mediation = nullptr;
    bm::TapJoyOfferwall* offerwall = nullptr;
    ToolAdsManager* facade = nullptr;
    eng::GameObject* loader = nullptr;
    std::vector<Answer> answers;
};

TEST_F(AdsFacade, AWatchedVideoAnswersOnceWithTheRequestedNameInPlaceOfTheDefault) {
    // An unconfigured placement is shown as the service's default rewarded video.
    facade->ShowVideoAd(Record(), "Currency_Ticket");
    EXPECT_TRUE(loader->ActiveSelf());
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.f);   // the game is muted while it plays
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
    PlayOut();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdsFacade, AVideoThatIsNotReadyAnswersFalseOnceAndIsReportedCancelled) {
    eng::AdMediation::SetVideoAvailable(false);
    facade->ShowVideoAd(Record(), "DoubleReward");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    EXPECT_EQ(answers[0].reward.PlacementName, "");
    EXPECT_EQ(answers[0].reward.Amount, 0.0);
    EXPECT_EQ(events->Param("AdPlacement_Video", "Status"), "Cancelled");
    EXPECT_EQ(events->Param("AdPlacement_Video", "StatusID"), "0");
    EXPECT_EQ(events->Param("AdPlacement_Video", "Error"), "0");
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
    EXPECT_FALSE(facade->HasPendingVideo());
    EXPECT_EQ(events->Param("AdPlacement_Video", "Status"), "Cancelled");
}

TEST_F(AdsFacade, AFailedShowIsReportedAsAnErrorAndAnsweredFalse) {
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::FailsToShow);
    facade->ShowVideoAd(Record(), "DoubleReward");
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
    facade->answerTimeoutSeconds = 10.f;
    facade->ShowVideoAd(Record(), "DoubleReward");
    engine->StepFor(9.5);
    EXPECT_TRUE(answers.empty());
    engine->StepFor(1.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    EXPECT_FALSE(loader->ActiveSelf());
}

TEST_F(AdsFacade, ASecondRequestWhileOneIsPendingAnswersTheFirstFalse) {
    std::vector<Answer> first;
    facade->ShowVideoAd([&](PlacementReward r, bool c) { first.push_back({r, c}); }, "DoubleReward");
    facade->ShowVideoAd(Record(), "BubbleTapReward");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].completed);
    PlayOut();
    EXPECT_EQ(first.size(), 1u);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].completed);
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
    EXPECT_EQ(facade->GetRewardVideoAd("Unknown"), -1);
    EXPECT_FALSE(facade->IsAdCappedAvailable("CurrencyAds"));
    EXPECT_TRUE(facade->IsAdCappedAvailable("Unknown"));
}

TEST_F(AdsFacade, TheAvailabilityEventPassesTheWrappersReport) {
    std::vector<bool> heard;
    auto listener = facade->onVideoAdAvaible.Subscribe([&](bool a) { heard.push_back(a); });
    eng::AdMediation::SetVideoAvailable(false);
    eng::AdMediation::SetVideoAvailable(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(facade->IsAdAvaible());
}

}  // namespace
