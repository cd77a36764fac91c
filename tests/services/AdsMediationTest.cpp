/*
 * Tests the wrapper around the ad mediation service by reading back what the simulated service
 * recorded: its calls in order, metadata, consent, segment and user id. Most requests go in
 * through the facade, while some go straight to the wrapper to get past the facade's own checks.
 * What start-up reads, such as the age, the consent text or the subscription check, is usually put
 * in place before MakeAds. The service's state is static, so a test that plays a second launch
 * calls ResetForTests and adds a new AdsManager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "framework/save/SaveManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using bm::AdsManager;
using eng::AdMediation;

class Mediation : public servicestest::AdsWorld {
protected:
    // What the wrapper reported at the end of each video, third argument included.
    void ListenToEnds() {
        // Uses the wrapper, so the tests call it after MakeAds. The subscription is kept in a
        // member to last as long as the test.
        ends = mediation->onVideoAdHasEnded.Subscribe(
            [this](bm::AdPlacement, bool completed, std::string name, std::optional<bm::AdErrorInfo> error) {
                reports.push_back({name, completed, error.has_value()});
            });
    }
    struct Report {
        std::string placementName;
        bool completed = false;
        // Keeps only whether an error came with the report, not its content.
        bool error = false;
    };
    // Compares whole entries, because the lines looked for are as short as "true 1" and could turn
    // up inside a longer one.
    bool HasLine(std::string_view text) const {
        for (const eng::LogEntry& e : log->Entries())
            if (e.text == text) return true;
        return false;
    }
    std::vector<Report> reports;
    // Declared after reports and therefore destroyed before it, so the vector outlives the
    // subscription whose callback writes to it.
    eng::Subscription ends;
};

// --- Rewarded videos ---------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    eng::AdVideoOutcome outcome;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class RewardAndClose : public Mediation, public ::testing::WithParamInterface<OrderCase> {};

// The service may send the reward before or after the close. Both orders have to lead to the same
// single report.
TEST_P(RewardAndClose, AreReportedOnceAQuarterSecondAfterTheLaterOneWithTheRequestedPlacement) {
    MakeAds();
    ListenToEnds();
    // Minus one means that the event never came; the assertions below then stop the test, since
    // there would be no later event to measure from.
    double rewardedAt = -1.0, closedAt = -1.0;
    auto r = AdMediation::OnVideoRewarded().Subscribe([&](const eng::AdPlacementInfo&) { rewardedAt = eng::Time::UnscaledTime(); });
    auto c = AdMediation::OnVideoClosed().Subscribe([&] { closedAt = eng::Time::UnscaledTime(); });
    AdMediation::SetNextVideoOutcome(GetParam().outcome);
    // A value other than full volume, so that giving back the player's own level can be told from
    // setting it to 1.
    eng::AudioListener::volume = 0.8f;

    facade->ShowVideoAd(Record(), "Currency_Ticket");
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.f);
    PlayOut();

    ASSERT_GE(rewardedAt, 0.0);
    ASSERT_GE(closedAt, 0.0);
    ASSERT_EQ(answers.size(), 1u);
    const double later = std::max(rewardedAt, closedAt);
    // The wait runs from whichever event came second: with a reward at 10.0 s and a close at 10.2
    // s the answer is due at about 10.45 s. The tolerance leaves room for the answer to fall on a
    // whole engine step.
    EXPECT_NEAR(answers[0].at - later, 0.25, 0.051);
    EXPECT_TRUE(answers[0].completed);
    EXPECT_EQ(answers[0].reward.PlacementName, "Currency_Ticket");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].placementName, "Currency_Ticket");
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.8f);
    EXPECT_EQ(events->Count("AdPlacement_Video"), 1);
    EXPECT_EQ(events->Param("AdPlacement_Video", "Status"), "Completed");
    EXPECT_EQ(events->Param("AdPlacement_Video", "StatusID"), "1");
    EXPECT_EQ(events->Param("AdWatched", "placement"), "Currency_Ticket");
    EXPECT_EQ(AdMediation::SegmentLevel(), 2);   // the facade's segment after the report
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardAndClose,
                         ::testing::Values(OrderCase{"RewardThenClose", eng::AdVideoOutcome::Rewarded},
                                           OrderCase{"CloseThenReward", eng::AdVideoOutcome::RewardedAfterClose}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mediation, NoVideoReadyIsAnsweredAtOnceAsNotReadyWithoutMuting) {
    MakeAds();
    ListenToEnds();
    AdMediation::SetVideoAvailable(false);
    facade->ShowVideoAd(Record(), "DoubleReward");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    ASSERT_EQ(reports.size(), 1u);
    // The wrapper reports a fixed name here instead of the requested placement, which is how a
    // listener can tell this case from a video that was shown.
    EXPECT_EQ(reports[0].placementName, AdsManager::NotReadyName);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 1.f);
    EXPECT_EQ(AdMediation::ShownVideos(), 0);
    PlayOut();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Mediation, AShowFailureAnswersNotCompletedWithTheErrorAndRestoresTheVolume) {
    MakeAds();
    ListenToEnds();
    eng::AudioListener::volume = 0.6f;
    // Set to a fixed orientation beforehand, so the AutoRotation found below has to come from the
    // handling of the failure.
    eng::Screen::SetOrientation(eng::ScreenOrientation::LandscapeLeft);
    AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::FailsToShow);
    facade->ShowVideoAd(Record(), "DoubleReward");
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.f);
    Frames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].placementName, "DoubleReward");
    EXPECT_TRUE(reports[0].error);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.6f);
    EXPECT_EQ(eng::Screen::orientation(), eng::ScreenOrientation::AutoRotation);
    EXPECT_TRUE(log->Contains("IronSourceVideoFailedEnd"));
}

TEST_F(Mediation, AVideoClosedWithoutARewardIsReportedNotCompletedOnce) {
    MakeAds();
    ListenToEnds();
    AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::ClosedWithoutReward);
    facade->ShowVideoAd(Record(), "DoubleReward");
    // This outcome closes the video halfway through. The check falls 0.1 s after that, while the
    // 0.25 s wait for a late reward is still running: the sound is back but nothing has been
    // answered.
    engine->StepFor(AdMediation::VideoSeconds() / 2.f + 0.1);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 1.f) << "the close gives the sound back at once";
    EXPECT_TRUE(answers.empty()) << "a reward may still follow the close";
    PlayOut();
    // A second run, to show that the delayed report does not fire again.
    PlayOut();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].completed);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].placementName, "DoubleReward");
    EXPECT_FALSE(reports[0].error);
    EXPECT_EQ(events->Param("AdPlacement_Video", "Status"), "Cancelled");
    EXPECT_EQ(events->Count("AdRevenue"), 0);
}

TEST_F(Mediation, ARequestWhileAVideoPlaysKeepsTheShownVideosPlacementName) {
    MakeAds();
    ListenToEnds();
    // Goes to the wrapper directly, because the facade would refuse the second request itself. The
    // wrapper must not let that request overwrite the name it keeps for the running video.
    mediation->ShowVideo("DoubleReward");
    Frames(3);
    mediation->ShowVideo("BubbleTapReward");
    PlayOut();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].placementName, "DoubleReward");
    EXPECT_TRUE(reports[0].completed);
    EXPECT_EQ(AdMediation::ShownVideos(), 1);
}

TEST_F(Mediation, AvailabilityIsAnnouncedOnlyWhenItComesBack) {
    MakeAds();
    std::vector<bool> heard;
    auto listener = mediation->onAdAvaible.Subscribe([&](bool a) { heard.push_back(a); });
    engine->StepFor(1.1);   // the first poll, a second after creation, sees a ready video
    EXPECT_EQ(heard, std::vector<bool>{true});
    AdMediation::SetVideoAvailable(false);
    // Long enough for the poll to run and note the loss without announcing it.
    engine->StepFor(AdsManager::AvailabilityPollSeconds + 0.1);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "losing the video raises nothing";
    AdMediation::SetVideoAvailable(true);   // the service's own callback
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    engine->StepFor(AdsManager::AvailabilityPollSeconds + 0.1);
    // The poll and the service's callback keep separate track. The poll last saw no video, so when
    // it finds one it announces it again although the callback has already done so: one from the
    // first poll, one from the callback and one from this poll make three.
    EXPECT_EQ(heard.size(), 3u) << "the poll announces the change it had not seen";
}

// --- Child-directed settings, consent and the user id ----------------------------------------------

const std::vector<std::string> kMinorKeys = {
    "AdMob_MaxContentRating", "HyprMX_ageRestricted", "is_deviceid_optout", "is_child_directed", "do_not_sell",
    "AdColony_COPPA", "AdColony_APP_Child_Directed", "AdMob_TFCD", "AdMob_TFUA", "Google_Family_Self_Certified_SDKS",
    "AppLovin_AgeRestrictedUser", "Chartboost_Coppa", "DT_IsChild", "Meta_Mixed_Audience", "Mintegral_COPPA",
    "Pangle_COPPA", "tapjoy_coppa", "Tapjoy_optOutAdvertisingID", "VantorAds_coppa", "Vungle_coppa",
    "Facebook_IS_CacheFlag"};

// Works on its own copy of the list. The keys that remain keep their order, which matters because
// the result is compared with the recorded keys in sequence.
std::vector<std::string> Without(std::vector<std::string> keys, const std::vector<std::string>& drop) {
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [&](const std::string& k) { return std::find(drop.begin(), drop.end(), k) != drop.end(); }),
               keys.end());
    return keys;
}

// The call right after the "is_child_directed" metadata.
std::string CallAfterChildDirected() {
    const std::vector<std::string> calls = AdMediation::Calls();
    // The bound is written as i + 1 < size so that an empty list is handled without the unsigned
    // size wrapping round, and so that a match always has a call after it to return.
    for (size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].starts_with("metadata is_child_directed=")) return calls[i + 1];
    return "<none>";
}

TEST_F(Mediation, AMinorGetsChildDirectedSettingsNoConsentNoUserIdAndNoInterstitialOrOfferwall) {
    // Stored before MakeAds, because the settings are sent while the service is being started.
    eng::PlayerPrefs::SetInt("PlayerAge", 12);
    MakeAds();
    // Compares whole lists, so a missing key, an extra key or a changed order fails.
    EXPECT_EQ(AdMediation::MetaDataKeys(), kMinorKeys);
    EXPECT_EQ(AdMediation::MetaData("is_child_directed"), "true");
    // This key takes 1 or 0 where the child-directed flag takes true or false.
    EXPECT_EQ(AdMediation::MetaData("Pangle_COPPA"), "1");
    EXPECT_EQ(CallAfterChildDirected(), "consent false");
    EXPECT_EQ(AdMediation::SegmentName(), "minorUsers");
    EXPECT_FALSE(AdMediation::UserId().has_value());
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("ADID"));

    std::vector<bool> closed;
    facade->ShowInterstitial([&](bool c) { closed.push_back(c); }, "Pause");
    facade->LoadInterstitial(nullptr, nullptr, nullptr);
    bool opened = false;
    facade->ShowOfferwall([&] { opened = true; });
    // Gives a delayed call time to turn up before the recorded calls are searched.
    engine->StepFor(4.0);
    EXPECT_EQ(closed, std::vector<bool>{false});
    // Not being answered would not be enough: for a minor the service must not be asked for an
    // interstitial at all, not even to load one.
    for (const std::string& call : AdMediation::Calls()) EXPECT_FALSE(call.find("Interstitial") != std::string::npos) << call;
    for (const std::string& call : eng::OfferwallService::Calls()) EXPECT_FALSE(call.starts_with("createPlacement")) << call;
    EXPECT_FALSE(opened);
}

TEST_F(Mediation, AnAdultGetsAdultSettingsAndAFreshUserIdEveryLaunch) {
    eng::PlayerPrefs::SetInt("PlayerAge", 30);
    // A leftover from an earlier launch, which start-up has to overwrite and not send on as the
    // user id.
    eng::PlayerPrefs::SetString("ADID", "left over");
    MakeAds();
    // The same list as a minor's, in the same order, less the three keys that are sent for minors
    // only.
    EXPECT_EQ(AdMediation::MetaDataKeys(),
              Without(kMinorKeys, {"HyprMX_ageRestricted", "is_deviceid_optout", "Google_Family_Self_Certified_SDKS"}));
    for (const std::string& key : AdMediation::MetaDataKeys())
        if (key != "AdMob_MaxContentRating" && key != "Facebook_IS_CacheFlag" && key != "Pangle_COPPA") {
            EXPECT_EQ(AdMediation::MetaData(key), "false") << key;
        }
    EXPECT_EQ(AdMediation::MetaData("Pangle_COPPA"), "0");
    EXPECT_TRUE(CallAfterChildDirected().starts_with("consent ")) << CallAfterChildDirected();
    EXPECT_EQ(AdMediation::SegmentName(), "adultUsers");
    EXPECT_EQ(AdMediation::SegmentLevel(), 1);
    // The fallback tells a key that is still there from one that was deleted.
    EXPECT_EQ(eng::PlayerPrefs::GetString("ADID", "<absent>"), "");
    ASSERT_TRUE(AdMediation::UserId().has_value());
    const std::string first = *AdMediation::UserId();
    // Four groups of 4, 4, 12 and 8 digits joined by hyphens.
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(\d{4}-\d{4}-\d{12}-\d{8})"))) << first;

    // Clears what the service has recorded, so the id read next can only come from the new
    // AdsManager.
    AdMediation::ResetForTests();   // the next launch
    eng::GameObject::Create("Again")->AddComponent<AdsManager>();
    ASSERT_TRUE(AdMediation::UserId().has_value());
    EXPECT_TRUE(std::regex_match(*AdMediation::UserId(), std::regex(R"(\d{4}-\d{4}-\d{12}-\d{8})")));
    EXPECT_NE(*AdMediation::UserId(), first);
}

// Before the age gate has stored an age the player is a child to the ad service: child-directed
// from the first call, no consent, no user id; once an age is stored the service hears the player's
// own flags, and a stored child's age keeps them child-directed.
struct AgeLaterCase {
    const char* name;
    int age;          // stored after the start; 0: none
    bool adultLater;  // the service set up again as an adult's
};
void PrintTo(const AgeLaterCase& c, std::ostream* os) { *os << c.name; }
class AgeLater : public Mediation, public ::testing::WithParamInterface<AgeLaterCase> {};

TEST_P(AgeLater, ChildDirectedUntilTheAgeIsKnown) {
    const AgeLaterCase& c = GetParam();
    // Takes away any stored age, so the service starts as it would before the age gate.
    eng::PlayerPrefs::DeleteKey("PlayerAge");
    MakeAds();
    const std::vector<std::string> atStart = AdMediation::Calls();
    const auto init = std::find_if(atStart.begin(), atStart.end(), [](const std::string& call) { return call.starts_with("init "); });
    ASSERT_NE(init, atStart.end());
    // Searches only the calls made before init. Getting init back means that the flag was not
    // found among them, which would be too late for the service.
    const auto childDirected = std::find(atStart.begin(), init, "metadata is_child_directed=true");
    EXPECT_NE(childDirected, init) << "child-directed before the service starts";
    EXPECT_EQ(AdMediation::MetaDataKeys(), kMinorKeys);
    EXPECT_EQ(CallAfterChildDirected(), "consent false");
    EXPECT_FALSE(AdMediation::UserId().has_value());
    EXPECT_EQ(AdMediation::SegmentName(), "minorUsers");
    // Thirty frames without an age must not cause the settings to be sent again as an adult's.
    Frames(30);
    EXPECT_EQ(AdMediation::MetaData("is_child_directed"), "true") << "nothing set up again while no age is stored";
    EXPECT_FALSE(AdMediation::UserId().has_value());

    if (c.age > 0) eng::PlayerPrefs::SetInt("PlayerAge", c.age);
    else eng::PlayerPrefs::SetInt("SomethingElse", 1);   // a store change that is not an age
    // The change is noticed while the game runs, so it gets two frames instead of a new launch.
    Frames(2);
    EXPECT_EQ(AdMediation::MetaData("is_child_directed"), c.adultLater ? "false" : "true");
    EXPECT_EQ(AdMediation::UserId().has_value(), c.adultLater);
    EXPECT_EQ(AdMediation::SegmentName(), c.adultLater ? "adultUsers" : "minorUsers");
    // Exactly one line for a stored age, a child's as well as an adult's, and none when another
    // key was stored.
    EXPECT_EQ(log->Count("[ads] the age is known"), c.age > 0 ? 1 : 0);
    if (c.adultLater) {
        EXPECT_TRUE(std::regex_match(*AdMediation::UserId(), std::regex(R"(\d{4}-\d{4}-\d{12}-\d{8})")));
        // An adult's answer depends on the consent status, so only the fact that one was sent is
        // checked here.
        EXPECT_TRUE(AdMediation::Consent().has_value());
    } else {
        // An empty optional is not equal to false, so this also shows that a refusal was really
        // sent and not merely left out.
        EXPECT_EQ(AdMediation::Consent(), false);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AgeLater,
                         ::testing::Values(AgeLaterCase{"AnAdult", 30, true}, AgeLaterCase{"AChild", 12, false},
                                           AgeLaterCase{"NoAgeYet", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mediation, TheServiceStartsWithThePlatformsKeyWithoutLoggingItAndOnlyTheVideoAndInterstitialUnits) {
    MakeAds();
    EXPECT_EQ(AdMediation::AppKey(), "d3b8e071");
    EXPECT_EQ(AdMediation::InitializedUnits(), (std::vector<eng::AdUnit>{eng::AdUnit::RewardedVideo, eng::AdUnit::Interstitial}));
    EXPECT_FALSE(log->Contains("d3b8e071"));
    const std::vector<std::string> calls = AdMediation::Calls();
    const auto init = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("init "); });
    ASSERT_NE(init, calls.end());
    // Counts back from init, so these two calls have to come directly before it and in this order.
    EXPECT_EQ(*(init - 1), "metadata Facebook_IS_CacheFlag=IMAGE");
    EXPECT_EQ(*(init - 2), "clientSideCallbacks true");
    // Creating the component only asks the service to start; the flag turns true a frame later,
    // when the service reports that it is ready.
    EXPECT_FALSE(AdsManager::Initialized());
    Frames(1);
    EXPECT_TRUE(AdsManager::Initialized());

    AdMediation::ResetForTests();
    // The key is chosen while the component is being created, so the platform can be set back
    // straight afterwards, before the check.
    eng::Application::SetPlatform(eng::RuntimePlatform::IPhonePlayer);
    eng::GameObject::Create("OtherPlatform")->AddComponent<AdsManager>();
    eng::Application::SetPlatform(eng::RuntimePlatform::Android);
    EXPECT_EQ(AdMediation::AppKey(), "c1e07b94");
}

enum class Status { Unknown, NotRequired, Required, Obtained };
struct ConsentCase {
    const char* name;
    std::optional<std::string> additional;   // the stored additional-consent text; none: absent
    Status status;
    std::optional<bool> consent;             // none: no consent call
    const char* logLine;                     // nullptr: none expected
};
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentDecision : public Mediation, public ::testing::WithParamInterface<ConsentCase> {
protected:
    // Brings the simulated consent form to the wanted status before the service starts. Unknown is
    // the state when nothing has been asked, and Required is a form that was shown but not
    // answered. Obtained needs the form to be open first, because only then is there a consent
    // button to press.
    static void Reach(Status status) {
        using eng::ConsentManagement;
        switch (status) {
            case Status::Unknown: return;
            case Status::NotRequired:
                ConsentManagement::SetRegionAnswer(eng::ConsentStatus::NotRequired);
                ConsentManagement::LoadAndShowConsentFormIfRequired(nullptr);
                return;
            case Status::Required: ConsentManagement::LoadAndShowConsentFormIfRequired(nullptr); return;
            case Status::Obtained:
                ConsentManagement::LoadAndShowConsentFormIfRequired(nullptr);
                ConsentManagement::PressConsent();
                return;
        }
    }
};

TEST_P(ConsentDecision, ComesFromTheConsentedProvidersOrTheFormsStatus) {
    const ConsentCase& c = GetParam();
    Reach(c.status);
    // Deleted first, so that a case without a text tests an absent key and not one left from
    // earlier.
    eng::PlayerPrefs::DeleteKey("IABTCF_AddtlConsent");
    if (c.additional) eng::PlayerPrefs::SetString("IABTCF_AddtlConsent", *c.additional);
    MakeAds();
    EXPECT_EQ(AdMediation::Consent(), c.consent);
    // When no consent call is made, the next thing recorded after is_child_directed is the
    // metadata key that follows it, do_not_sell.
    const std::string expectedCall =
        c.consent ? std::string("consent ") + (*c.consent ? "true" : "false") : std::string("metadata do_not_sell=false");
    EXPECT_EQ(CallAfterChildDirected(), expectedCall);
    // Checks all four possible lines, so the expected one has to be there and the other three must
    // not be.
    for (const std::string line : {"true 1", "false 1", "true 0", "false 0"}) {
        EXPECT_EQ(HasLine(line), c.logLine != nullptr && line == c.logLine) << line;
    }
}

// A text with a provider list decides by itself: "2~1.2878.3" holds the id 2878 and gives true
// although the form is only Required, while "2~12878" gives false because the id has to match
// whole. The version before the tilde has to be 1 or 2, so "3~x" leads to no call. When the text
// is absent, empty or has a single part, the form's status decides: Obtained and NotRequired give
// true, Required and Unknown give false. The number in the log line is 1 for an absent or empty
// text and 0 for a single part.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentDecision,
    ::testing::Values(ConsentCase{"ProviderListed", "2~1.2878.3", Status::Required, true, nullptr},
                      ConsentCase{"ProviderListedVersionOne", "1~2878", Status::Unknown, true, nullptr},
                      ConsentCase{"ProviderMissing", "2~1.3", Status::Obtained, false, nullptr},
                      ConsentCase{"OnlyAWholeIdCounts", "2~12878", Status::Obtained, false, nullptr},
                      ConsentCase{"AnotherVersionMakesNoCall", "3~x", Status::Obtained, std::nullopt, nullptr},
                      ConsentCase{"AbsentObtained", std::nullopt, Status::Obtained, true, "true 1"},
                      ConsentCase{"EmptyNotRequired", "", Status::NotRequired, true, "true 1"},
                      ConsentCase{"EmptyRequired", "", Status::Required, false, "false 1"},
                      ConsentCase{"EmptyUnknown", "", Status::Unknown, false, "false 1"},
                      ConsentCase{"OnePartObtained", "2", Status::Obtained, true, "true 0"},
                      ConsentCase{"OnePartRequired", "2", Status::Required, false, "false 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mediation, TheConsentFormsAnswerReachesTheServiceAtTheNextLaunch) {
    eng::ConsentManagement::LoadAndShowConsentFormIfRequired(nullptr);
    // Opening the options is not an agreement, so the first launch sends a refusal.
    eng::ConsentManagement::PressManageOptions();
    MakeAds();
    EXPECT_EQ(AdMediation::Consent(), false);
    // The reset comes before the new answer is given, so the true found at the end can only have
    // been sent by the second AdsManager.
    AdMediation::ResetForTests();
    eng::ConsentManagement::ShowPrivacyOptionsForm(nullptr);
    eng::ConsentManagement::PressConsent();
    eng::GameObject::Create("NextLaunch")->AddComponent<AdsManager>();
    EXPECT_EQ(AdMediation::Consent(), true);
}

// --- Impressions ---------------------------------------------------------------------------------

struct ImpressionCase {
    const char* name;
    // Empty when the service names no revenue for the impression.
    std::optional<double> revenue;
    // The same revenue as the text expected in the analytics event.
    std::string value;
};
void PrintTo(const ImpressionCase& c, std::ostream* os) { *os << c.name; }

class Impressions : public Mediation, public ::testing::WithParamInterface<ImpressionCase> {};

TEST_P(Impressions, AreReportedToAnalyticsAttributionAndTheCountWithTheirRevenue) {
    int counted = 0;
    AdsManager::SetImpressionCounter([&] { ++counted; });
    eng::AdImpression impression;
    impression.adNetwork = "network_a";
    impression.instanceName = "Bidding A";
    impression.instanceId = "17";
    impression.auctionId = "auction-9";
    impression.revenue = GetParam().revenue;
    AdMediation::SetImpression(impression);
    // The reward amount differs from the revenue on purpose, so that a mix-up of the two would
    // show.
    AdMediation::ConfigurePlacement({"DoubleReward", "Soft", 40});
    MakeAds();
    facade->ShowVideoAd(Record(), "DoubleReward");
    PlayOut();

    ASSERT_EQ(events->Count("ad_impression"), 1);
    // Compares the whole set of parameters, so one too many fails as well as one missing.
    EXPECT_EQ(events->Last("ad_impression"), (servicestest::RecordedEvents::Parameters{
                                                 {"ad_platform", "ironSource"},
                                                 {"ad_source", "network_a"},
                                                 {"ad_unit_name", "Bidding A"},
                                                 {"ad_format", "rewarded_video"},
                                                 {"currency", "USD"},
                                                 {"value", GetParam().value}}));
    EXPECT_EQ(counted, 1);
    const auto revenues = eng::Attribution::AdRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].mediationPlatform, "IronSource");
    EXPECT_EQ(revenues[0].currency, "USD");
    // An impression without revenue is still passed on, with 0.
    EXPECT_DOUBLE_EQ(revenues[0].revenue, GetParam().revenue.value_or(0.0));
    EXPECT_EQ(revenues[0].adUnitId, "17");
    EXPECT_EQ(revenues[0].impressionId, "auction-9");
    EXPECT_EQ(revenues[0].placementName, "DoubleReward");
    // The end report's revenue is the video's, never the 40 of its reward.
    EXPECT_EQ(events->Param("AdRevenue", "Micros"), GetParam().revenue ? "12500" : "0");
    EXPECT_TRUE(log->Contains("QA::Ad_Platform: network_a Unit_Name: Bidding A"));
}

INSTANTIATE_TEST_SUITE_P(Revenue, Impressions,
                         ::testing::Values(ImpressionCase{"WithRevenue", 0.0125, "0.0125"},
                                           ImpressionCase{"WithoutRevenue", std::nullopt, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mediation, AnImpressionWithoutARecordReportsNothing) {
    int counted = 0;
    AdsManager::SetImpressionCounter([&] { ++counted; });
    // The video plays as usual but its impression carries no data. The player's reward must not
    // depend on that, so the answer still comes back completed.
    AdMediation::SetImpression(std::nullopt);
    MakeAds();
    facade->ShowVideoAd(Record(), "DoubleReward");
    PlayOut();
    EXPECT_EQ(events->Count("ad_impression"), 0);
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(eng::Attribution::AdRevenues().empty());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].completed);
}

// --- Interstitials and the service's offerwall ------------------------------------------------------

TEST_F(Mediation, InterstitialAnswersReachTheFacadesOneShotCallbacks) {
    MakeAds();
    std::vector<std::string> heard;
    facade->SetInterstitialClickAction([&] { heard.push_back("clicked"); });
    // All the callbacks write to one list, which lets the test check their order. Both this call
    // and ShowInterstitial pass a close callback, yet a single "closed" is expected.
    facade->LoadInterstitial([&] { heard.push_back("loaded"); }, [&] { heard.push_back("opened"); },
                             [&](bool c) { heard.push_back(c ? "closed" : "failed"); });
    Frames(2);
    EXPECT_TRUE(facade->IsInterstitialAvaible());
    facade->ShowInterstitial([&](bool c) { heard.push_back(c ? "closed" : "failed"); }, "Pause");
    // Showing uses up the loaded interstitial at once, before a frame has passed.
    EXPECT_FALSE(facade->IsInterstitialAvaible());
    Frames(2);
    AdMediation::ClickInterstitial();
    // Changed while the interstitial is open, so the AutoRotation below shows that closing it
    // resets the orientation.
    eng::Screen::SetOrientation(eng::ScreenOrientation::LandscapeLeft);
    engine->StepFor(AdMediation::VideoSeconds() + 0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opened", "clicked", "closed"}));
    EXPECT_EQ(eng::Screen::orientation(), eng::ScreenOrientation::AutoRotation);
    EXPECT_TRUE(log->Contains("InterstitialAdShowSucceededEvent"));
    EXPECT_TRUE(log->Contains("InterstitialAdClosedEvent"));
    EXPECT_TRUE(log->Contains("Ads, ShowInsterstitial"));
}

TEST_F(Mediation, InterstitialFailuresCloseWithTheError) {
    MakeAds();
    std::vector<std::pair<bool, bool>> closed;   // (reward, error)
    auto listener = mediation->onInterstitialClosed.Subscribe(
        [&](bool reward, std::optional<bm::AdErrorInfo> e) { closed.push_back({reward, e.has_value()}); });
    AdMediation::SetInterstitialAvailable(false);
    mediation->LoadInterstitial();
    Frames(2);
    mediation->ShowInsterstitial("Pause");
    Frames(2);
    // A failed load and a failed show both arrive through the close event, each without a reward
    // and with an error, so a listener needs only this one event to stop waiting.
    EXPECT_EQ(closed, (std::vector<std::pair<bool, bool>>{{false, true}, {false, true}}));
    EXPECT_TRUE(log->Contains("InterstitialAdLoadFailedEvent"));
    EXPECT_TRUE(log->Contains("InterstitialAdShowFailedEvent"));
}

TEST_F(Mediation, TheServicesOwnOfferwallAnswersThroughItsCreditEvent) {
    AdMediation::AddOfferwallCredit(35);
    MakeAds();
    std::vector<std::pair<int, bool>> credits;
    auto listener = mediation->onOfferwallCreditAvaible.Subscribe(
        [&](int amount, bool completed, std::optional<bm::AdErrorInfo>) { credits.push_back({amount, completed}); });
    engine->StepFor(1.2);   // the credits are asked for a second after creation
    mediation->ShowOfferwall();   // the unit was never initialised
    Frames(1);
    // The first pair is the waiting credit. The second is the answer to ShowOfferwall, which fails
    // at once with nothing earned and therefore leaves the total at 35.
    EXPECT_EQ(credits, (std::vector<std::pair<int, bool>>{{35, true}, {0, false}}));
    EXPECT_EQ(mediation->TotalCreditRewarded(), 35);
}

// --- The test suite -------------------------------------------------------------------------------

TEST_F(Mediation, TheTestSuiteOpensOnlyOnASubscribedQADeviceOnceTheServiceStarted) {
    // Records the messages meant for the player so that the test can read them; it is taken out
    // again at the end because it is set for the whole program.
    auto ui = std::make_shared<eng::HeadlessNativeUi>();
    eng::NativeUi::Set(ui);
    // Holds back the end of the start-up, so that the refusal before it can be seen.
    AdMediation::SetInitializationCompletes(false);
    // The check answers whether the device is subscribed and fills in the cheat uses by reference.
    // It is set before MakeAds because the service has to hear of the test suite while it starts.
    AdsManager::SetSubscriptionCheck([](std::map<std::string, int32_t>& cheats) {
        cheats["ñwarblequip"] = 1;
        return true;
    });
    MakeAds();
    EXPECT_EQ(AdMediation::MetaData("is_test_suite"), "enable");
    EXPECT_TRUE(bm::SaveManager::GetGlobalVar<bool>("is_test_suite", false));
    AdsManager::OpenTestSuite();
    EXPECT_EQ(AdMediation::TestSuiteLaunches(), 0);
    EXPECT_TRUE(log->Contains("OpenTestSuite: Ironsource isn't initialized"));
    ASSERT_FALSE(ui->Calls().empty());
    EXPECT_EQ(ui->Calls().back().text, "Ironsource isn't initialized");

    // Raised by hand in place of the held-back start-up; the same call that was refused above now
    // opens the suite.
    AdMediation::OnInitializationCompleted().Invoke();
    AdsManager::OpenTestSuite();
    EXPECT_EQ(AdMediation::TestSuiteLaunches(), 1);
    eng::NativeUi::Set(nullptr);
}

TEST_F(Mediation, WithoutASubscriptionTheTestSuiteStaysShutAndTheCheatUsesAreListed) {
    auto ui = std::make_shared<eng::HeadlessNativeUi>();
    eng::NativeUi::Set(ui);
    MakeAds();
    // Lets the service finish starting, so the refusal below is due to the subscription and not to
    // the start-up.
    Frames(1);
    EXPECT_FALSE(AdMediation::MetaData("is_test_suite").has_value());
    bm::SaveManager::SetGlobalVar<bool>("is_test_suite", true);   // set by anything but the subscription
    // The stored flag alone must not open the suite: the subscription is what counts.
    AdsManager::OpenTestSuite();
    EXPECT_EQ(AdMediation::TestSuiteLaunches(), 0);
    EXPECT_TRUE(log->Contains("OpenTestSuite: the playerpref CEMS dont exist"));
    EXPECT_EQ(ui->Calls().back().text, "Ironsource isn't in debug mode");

    // With this key present the refusal goes further than before and logs each cheat with its
    // number of uses, as the check filled them in.
    eng::PlayerPrefs::SetString("CEMS", R"({"gems":2})");
    AdsManager::SetSubscriptionCheck([](std::map<std::string, int32_t>& cheats) {
        cheats["gems"] = 2;
        return false;
    });
    AdsManager::OpenTestSuite();
    EXPECT_EQ(AdMediation::TestSuiteLaunches(), 0);
    EXPECT_TRUE(log->Contains("The cheat \"gems\" has been redeemed 2 time(s)"));
    eng::NativeUi::Set(nullptr);
}

TEST_F(Mediation, PauseAndResumeReachTheService) {
    MakeAds();
    engine->Pause(true);
    engine->Pause(false);
    const std::vector<std::string> calls = AdMediation::Calls();
    const auto paused = std::find(calls.begin(), calls.end(), "applicationPause true");
    ASSERT_NE(paused, calls.end());
    // The search begins at the pause, so the resume has to come after it.
    EXPECT_NE(std::find(paused, calls.end(), "applicationPause false"), calls.end());
}

}  // namespace
