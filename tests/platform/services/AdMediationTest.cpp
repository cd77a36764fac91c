#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/AdMediation.h"

namespace eng {
namespace {

// Every answer of the service, in order.
class Mediation : public ::testing::Test {
protected:
    void SetUp() override {
        AdMediation::ResetForTests();
        AdMediation::SetVideoSeconds(2.f);
        subscriptions.push_back(AdMediation::OnVideoRewarded().Subscribe(
            [this](const AdPlacementInfo& p) { heard.push_back("reward " + p.placementName); }));
        subscriptions.push_back(AdMediation::OnVideoClosed().Subscribe([this] { heard.push_back("closed"); }));
        subscriptions.push_back(AdMediation::OnVideoShowFailed().Subscribe(
            [this](const AdError& e) { heard.push_back("failed " + e.description); }));
    }
    void TearDown() override { AdMediation::ResetForTests(); }

    Engine engine{Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    std::vector<std::string> heard;
    std::vector<Subscription> subscriptions;
};

TEST_F(Mediation, AVideoPlaysOnTheSteppedClockThenRewardsAndCloses) {
    AdMediation::ConfigurePlacement({"Currency_Soft", "Soft", 40});
    AdMediation::ShowRewardedVideo("Currency_Soft");
    EXPECT_TRUE(AdMediation::IsVideoPlaying());
    engine.StepFor(1.9);
    EXPECT_TRUE(heard.empty());
    engine.StepFor(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward Currency_Soft", "closed"}));
    EXPECT_FALSE(AdMediation::IsVideoPlaying());
}

TEST_F(Mediation, AnUnconfiguredPlacementPlaysAsTheDefaultVideo) {
    AdMediation::ShowRewardedVideo("Anything");
    engine.StepFor(2.1);
    EXPECT_EQ(heard.front(), "reward DefaultRewardedVideo");
}

struct OutcomeCase {
    const char* name;
    AdVideoOutcome outcome;
    std::vector<std::string> heard;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
class Outcomes : public Mediation, public ::testing::WithParamInterface<OutcomeCase> {};
TEST_P(Outcomes, EndAsTheServiceWasTold) {
    AdMediation::SetNextVideoOutcome(GetParam().outcome);
    AdMediation::ShowRewardedVideo("DoubleReward");
    engine.StepFor(10.0);
    EXPECT_EQ(heard, GetParam().heard) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(Table, Outcomes,
                         ::testing::Values(OutcomeCase{"closed early", AdVideoOutcome::ClosedWithoutReward, {"closed"}},
                                           OutcomeCase{"fails", AdVideoOutcome::FailsToShow, {"failed The video could not be shown"}},
                                           OutcomeCase{"never answers", AdVideoOutcome::NeverAnswers, {}}));

TEST_F(Mediation, OfferwallCreditIsReportedOnceOnTheNextQuery) {
    std::vector<int> credits;
    subscriptions.push_back(AdMediation::OnOfferwallCredit().Subscribe([&](int amount) { credits.push_back(amount); }));
    AdMediation::AddOfferwallCredit(30);
    AdMediation::QueryOfferwallCredits();
    AdMediation::QueryOfferwallCredits();
    engine.Step();
    EXPECT_EQ(credits, std::vector<int>{30});
}

}  // namespace
}  // namespace eng
