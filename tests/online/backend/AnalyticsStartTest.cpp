/*
 * Checks what analytics tells the backend once it has started: the user properties, the appStart
 * event with its two durations, and the events that bypass the queue. StartAnalytics brings up a
 * manager with analytics as its only optional service and returns once OnOpenApp has arrived, so
 * each test counts on from one event. Clock offset, locale and stored preferences are read along
 * the way and must be set before the step that uses them.
 */
#include <gtest/gtest.h>

#include "framework/save/SaveManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/services/DeviceLocale.h"
#include "tests/online/backend/BackendTestSupport.h"

namespace {

using bm::FirebaseManager;
using Names = std::vector<std::string>;

class AnalyticsStart : public onlinetest::BackendWorld {
protected:
    // The locale is static state that would outlast the test, so it is reset here along with the
    // world.
    void TearDown() override {
        eng::DeviceLocale::ResetForTests();
        BackendWorld::TearDown();
    }
    void StartAnalytics() {
        manager = Manager(false);
        ASSERT_TRUE(Started());
        ASSERT_TRUE(Received(1));
    }
    // User state is kept per device on the backend and arrives apart from the events, so tests
    // wait for a value before they rely on it.
    devbackend::Analytics::User User() { return Intake().UserOf(device); }
    FirebaseManager* manager = nullptr;
};

struct ZoneCase {
    const char* name;
    double offsetHours;
    std::string text;
};
// Lets GoogleTest print the case's name in place of its raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class UserProperties : public AnalyticsStart, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(UserProperties, AreSetAtTheStartOfAnalytics) {
    // Offset and locale have to be in place before the start, which is when the properties are
    // set.
    eng::DeviceClock::SetUtcOffset(eng::TimeSpan::FromHours(GetParam().offsetHours));
    eng::DeviceLocale::SetFromTag("es-ES");
    StartAnalytics();
    // The remaining values are read only after the session timeout has arrived.
    ASSERT_TRUE(Until([&] { return User().sessionTimeoutSeconds.has_value(); }));
    const auto user = User();
    EXPECT_EQ(user.collectionEnabled, true);
    EXPECT_EQ(user.userId, "");
    EXPECT_EQ(user.sessionTimeoutSeconds, 1800);
    EXPECT_EQ(user.properties.at("sign_up_method"), "Google");
    EXPECT_EQ(user.properties.at("userTimeZone"), GetParam().text);
    EXPECT_EQ(user.properties.at("Language"), "es-ES");
}

// The text carries a sign only when the zone is behind: -3 gives -03:00:00, while 5.5 gives
// 05:30:00 without a plus.
INSTANTIATE_TEST_SUITE_P(Table, UserProperties,
                         ::testing::Values(ZoneCase{"Behind", -3, "-03:00:00"}, ZoneCase{"HalfHourAhead", 5.5, "05:30:00"},
                                           ZoneCase{"Utc", 0, "00:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsStart, TheAppStartEventTellsTheLoadingTimeAndTheTimeSinceTheLastSession) {
    eng::PlayerPrefs::SetString(FirebaseManager::ApplicationQuitPauseKey,
                                (eng::DateTime::Now() - eng::TimeSpan::FromMinutes(10)).ToString());
    StartAnalytics();
    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(2));
    // Computed just before the event so that both see the same device time; anything that moves
    // the clock in between breaks the exact comparison below.
    const double expectedLoading = (eng::DateTime::Now() - manager->startingAppTime).TotalSeconds();
    manager->AppStartEvent();
    ASSERT_TRUE(Received(2));
    const auto event = Intake().Events().back();
    EXPECT_EQ(event.name, "appStart");
    EXPECT_EQ(event.ParameterNames(), (Names{"timeStamp", "Level", "userID", "loadingTime", "time_since_last_session"}));
    EXPECT_DOUBLE_EQ(std::stod(*event.Parameter("loadingTime")), expectedLoading);
    // The stored time lies 600 seconds before the start, so the span is those 600 plus the loading
    // time. The second of slack allows for the two spans not beginning at the same reading of the
    // clock.
    EXPECT_NEAR(std::stod(*event.Parameter("time_since_last_session")), 600 + expectedLoading, 1.0);
    EXPECT_TRUE(log->Contains("appStart"));
}

TEST_F(AnalyticsStart, AnUnreadableLastSessionCountsAsNow) {
    eng::PlayerPrefs::SetString(FirebaseManager::ApplicationQuitPauseKey, "not a time");
    StartAnalytics();
    manager->AppStartEvent();
    ASSERT_TRUE(Received(2));
    // Text that cannot be parsed gives a span of zero, not one counted from some default date.
    EXPECT_DOUBLE_EQ(std::stod(*Intake().Events().back().Parameter("time_since_last_session")), 0.0);
}

TEST_F(AnalyticsStart, DirectEventsSkipTheQueueAndTheCommonParametersButNotTheMinorRule) {
    StartAnalytics();
    FirebaseManager::SendEvent("Score", "points", 2.5f);
    FirebaseManager::EventLogin();
    FirebaseManager::GroupJoin("Guild");
    FirebaseManager::SetUserProperty("Tier", "gold");
    // Four events: OnOpenApp and the three direct ones. The user property is no event and gets its
    // own wait below.
    ASSERT_TRUE(Received(4));
    const auto events = Intake().Events();
    EXPECT_EQ(Received(), (Names{"OnOpenApp", "Score", "login", "join_group"}));
    EXPECT_EQ(events[1].ParameterNames(), (Names{"points"}));
    EXPECT_EQ(events[1].Parameter("points"), "2.5");
    EXPECT_EQ(events[2].ParameterNames(), Names{});
    EXPECT_EQ(events[3].Parameter("group_id"), "Guild");
    ASSERT_TRUE(Until([&] { return User().properties.count("Tier") == 1; }));

    // From here the player is a minor, and the age is looked up again at each call, so all five
    // calls below must leave no trace.
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 12);
    FirebaseManager::SendEvent("Score", "points", 1.f);
    FirebaseManager::EventLogin();
    FirebaseManager::GroupJoin("Guild");
    FirebaseManager::SetUserProperty("Tier", "lead");
    FirebaseManager::SendEvents("Queued");
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 30);
    FirebaseManager::SendEvents("Marker");
    // Events arrive in order, so one sent for the minor would stand before Marker. Five in total
    // means the earlier four plus Marker.
    ASSERT_TRUE(Until([&] { return Received().back() == "Marker"; }));
    EXPECT_EQ(Received().size(), 5u);
    EXPECT_EQ(User().properties.at("Tier"), "gold");
}

}  // namespace
