/*
 * Checks that the start-up hook limits the engine's user tracking from the stored age and opt-out,
 * and that two smaller reporting pieces count or log what they are told. The table test stores the
 * preferences and registers the hook before loading a first scene, because the limit is expected
 * to change only with that load. The other tests call their components directly and read back a
 * stored counter or the captured log.
 */
#include <gtest/gtest.h>

#include "online/CCPA.h"
#include "online/privacy/DisableAnalyticsOnStartup.h"
#include "online/privacy/FacebookTracking.h"
#include "online/privacy/SKANValueUpdater.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/SceneManager.h"
#include "tests/online/OnlineTestSupport.h"

namespace {

using bm::CCPA;
using eng::EngineAnalytics;
using eng::PlayerPrefs;

struct StartCase {
    const char* name;
    int age;
    int gdprOut;
    bool limited;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class AnalyticsStartSwitch : public onlinetest::OnlineWorld, public ::testing::WithParamInterface<StartCase> {
protected:
    void TearDown() override {
        // OnlineWorld's own reset does not cover start-up registrations, so they are dropped here;
        // otherwise this case's hook could still be registered in the next one.
        eng::RuntimeInitialize::ClearForTests();
        OnlineWorld::TearDown();
    }
};

// Registered once; the engine runs it after the first scene of each start has loaded.
TEST_P(AnalyticsStartSwitch, LimitsTheEnginesTrackingOnlyForAMinor) {
    PlayerPrefs::SetInt(CCPA::PlayerAgeKey, GetParam().age);
    PlayerPrefs::SetInt(CCPA::GDPROutKey, GetParam().gdprOut);
    bm::DisableAnalyticsOnStartup::Register();
    // A repeated registration must leave the outcome below unchanged.
    bm::DisableAnalyticsOnStartup::Register();
    eng::SceneManager::RegisterScene("First", 0, [](eng::Scene&) { eng::GameObject::Create("Something"); });
    // Storing the preferences and registering must not limit tracking by themselves, so a later
    // true can only come from the load.
    EXPECT_FALSE(EngineAnalytics::LimitUserTracking());
    auto load = eng::SceneManager::LoadSceneAsync("First", eng::LoadSceneMode::Single);
    ASSERT_TRUE(engine->StepUntil([&] { return load->isDone(); }, 10));
    EXPECT_EQ(EngineAnalytics::LimitUserTracking(), GetParam().limited);
    // The other switches are not this one's business.
    EXPECT_TRUE(EngineAnalytics::Enabled());
}

// OptedOutAdult shares the age of 30 with Adult, so its expected limit comes from the opt-out of 1
// alone; Child reaches the same result by its age of 12.
INSTANTIATE_TEST_SUITE_P(Table, AnalyticsStartSwitch,
                         ::testing::Values(StartCase{"Adult", 30, 0, false}, StartCase{"Child", 12, 0, true},
                                           StartCase{"OptedOutAdult", 30, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class AnalyticsPieces : public onlinetest::OnlineWorld {};

TEST_F(AnalyticsPieces, EveryReportedAdImpressionIsCounted) {
    EXPECT_EQ(PlayerPrefs::GetInt(bm::SKANValueUpdater::AdsWatchedKey, 0), 0);
    for (int i = 0; i < 3; ++i) bm::SKANValueUpdater::AdWatched();
    EXPECT_EQ(PlayerPrefs::GetInt(bm::SKANValueUpdater::AdsWatchedKey, 0), 3);
}

TEST_F(AnalyticsPieces, TheSocialNetworkCallbacksOnlyLog) {
    auto* tracking = eng::GameObject::Create("FB")->AddComponent<bm::FacebookTracking>();
    eng::GameObject::Create("Vantor")->AddComponent<bm::VantorAnalyticsManager>();
    engine->Step();
    EXPECT_TRUE(log->Entries().empty());   // its start does nothing
    tracking->OnInit();
    tracking->OnHide(true);
    // The whole list is compared, so an extra, missing or reordered line fails the test.
    std::vector<std::string> lines;
    for (const auto& e : log->Entries()) lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"FB INITIALIZED AND analitics will be activated", "FB INITIALIZED",
                                               "NO idea WTF with this"}));
}

}  // namespace
