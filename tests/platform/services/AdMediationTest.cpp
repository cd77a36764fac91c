/*
 * Drives the ad mediation service through its static interface and checks what it reports and what
 * it records. The fixture's subscriptions turn rewards, closes and show failures into strings in
 * one shared list, so a test compares the answers and their order at once. A test asks for a
 * video, steps the engine's clock past the video's length and then reads that list. The service's
 * state is static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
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
        // The 1.9, 2.1 and 10 second waits in the tests are measured against this length.
        AdMediation::SetVideoSeconds(2.f);
        subscriptions.push_back(AdMediation::OnVideoRewarded().Subscribe(
            [this](const AdPlacementInfo& p) { heard.push_back("reward " + p.placementName); }));
        subscriptions.push_back(AdMediation::OnVideoClosed().Subscribe([this] { heard.push_back("closed"); }));
        subscriptions.push_back(AdMediation::OnVideoShowFailed().Subscribe(
            [this](const AdError& e) { heard.push_back("failed " + e.description); }));
    }
    void TearDown() override { AdMediation::ResetForTests(); }

    // Declared before the subscriptions, so it is destroyed after them.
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
    // The first wait stops 0.1 s short of the end and this one goes 0.1 s past it (1.9 + 0.2 =
    // 2.1), so the check doesn't hang on the exact frame.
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
// GoogleTest finds this by its name and signature and prints the case's name when a test fails.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
class Outcomes : public Mediation, public ::testing::WithParamInterface<OutcomeCase> {};
TEST_P(Outcomes, EndAsTheServiceWasTold) {
    AdMediation::SetNextVideoOutcome(GetParam().outcome);
    AdMediation::ShowRewardedVideo("DoubleReward");
    // Five times the video's length: a reward after the close has time to come, and an empty list
    // means silence, not a wait that was too short.
    engine.StepFor(10.0);
    EXPECT_EQ(heard, GetParam().heard) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(Table, Outcomes,
                         ::testing::Values(OutcomeCase{"closed early", AdVideoOutcome::ClosedWithoutReward, {"closed"}},
                                           OutcomeCase{"rewarded after the close", AdVideoOutcome::RewardedAfterClose,
                                                       {"closed", "reward DefaultRewardedVideo"}},
                                           OutcomeCase{"fails", AdVideoOutcome::FailsToShow, {"failed The video could not be shown"}},
                                           OutcomeCase{"never answers", AdVideoOutcome::NeverAnswers, {}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes only letters, digits and underscores in a case
                             // name, so "closed early" becomes "closed_early".
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(Mediation, OfferwallCreditIsReportedOnceOnTheNextQuery) {
    std::vector<std::string> credits;
    subscriptions.push_back(AdMediation::OnOfferwallCredited().Subscribe(
        [&](const std::map<std::string, std::string>& values) { credits.push_back(values.at("credits")); }));
    AdMediation::AddOfferwallCredit(30);
    // Two queries before a single frame: the credit of 30 must come in one report, with nothing
    // left for the second query.
    AdMediation::QueryOfferwallCredits();
    AdMediation::QueryOfferwallCredits();
    engine.Step();
    EXPECT_EQ(credits, std::vector<std::string>{"30"});
}

TEST_F(Mediation, AnOpenedVideoReportsItsImpressionAndTheGamesCallsAreRecordedInOrder) {
    std::vector<std::string> impressions;
    subscriptions.push_back(AdMediation::OnImpressionDataReady().Subscribe([&](const std::optional<AdImpression>& i) {
        impressions.push_back(i ? i->adUnit + " " + i->placement : "none");
    }));
    AdMediation::SetMetaData("is_child_directed", "false");
    AdMediation::SetConsent(true);
    AdMediation::SetMetaData("is_child_directed", "true");
    AdMediation::Init("secret-key", {AdUnit::RewardedVideo});
    AdMediation::ShowRewardedVideo("DoubleReward");
    EXPECT_TRUE(impressions.empty());
    engine.Step();
    EXPECT_EQ(impressions, std::vector<std::string>{"rewarded_video DoubleReward"});
    // The init entry names the ad unit but leaves out the app key, and setting the same metadata
    // key twice gives two entries.
    EXPECT_EQ(AdMediation::Calls(),
              (std::vector<std::string>{"metadata is_child_directed=false", "consent true", "metadata is_child_directed=true",
                                        "init rewardedVideo", "showRewardedVideo DoubleReward"}));
    EXPECT_EQ(AdMediation::MetaData("is_child_directed"), "true");
    EXPECT_EQ(AdMediation::MetaDataKeys(), std::vector<std::string>{"is_child_directed"});
    EXPECT_EQ(AdMediation::AppKey(), "secret-key");
    AdMediation::SetImpression(std::nullopt);
    // Lets the first video end before the next is asked for.
    engine.StepFor(2.1);
    AdMediation::ShowRewardedVideo("DoubleReward");
    engine.Step();
    // With no impression set the event still fires, carrying an empty optional.
    EXPECT_EQ(impressions.back(), "none");
}

}  // namespace
}  // namespace eng
