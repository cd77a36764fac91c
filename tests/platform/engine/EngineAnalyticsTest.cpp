/*
 * Pins down the static analytics facade: what a call to send an event returns, what ends up in the
 * record of sent events, and how the four switches relate. The facade's state is static and
 * outlives a test, so tests that change it go through a fixture that clears it on both sides. A
 * parameterized table covers each pairing of switch and name, and single tests cover the start
 * state, the independence of the switches, the reset and the record's size limit. The last test
 * sends from several threads while another flips the switch, and compares the record with the
 * results the senders saw.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/EngineAnalytics.h"

using eng::AnalyticsResult;
using eng::EngineAnalytics;

namespace {

class Analytics : public ::testing::Test {
protected:
    // Clearing before the test protects it from switches and events left by code that ran outside
    // this fixture; clearing after it keeps its own from reaching the next test.
    void SetUp() override { EngineAnalytics::ClearForTests(); }
    void TearDown() override { EngineAnalytics::ClearForTests(); }
};

struct EventCase {
    bool enabled;
    std::string name;
    AnalyticsResult expected;
    bool recorded;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The quotes keep
// the empty name visible in a failure message.
void PrintTo(const EventCase& c, std::ostream* os) { *os << "\"" << c.name << "\"" << (c.enabled ? " enabled" : " disabled"); }

class AnalyticsEvent : public Analytics, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEvent, ResultAndRecordFollowTheSwitchAndTheName) {
    const EventCase& c = GetParam();
    EngineAnalytics::SetEnabled(c.enabled);
    EXPECT_EQ(EngineAnalytics::CustomEvent(c.name), c.expected);
    // SetUp emptied the record, so the whole of it can be compared: exactly this one name, or
    // nothing for a refused event.
    const std::vector<std::string> expectedSent = c.recorded ? std::vector<std::string>{c.name} : std::vector<std::string>{};
    EXPECT_EQ(EngineAnalytics::SentEvents(), expectedSent);
}

INSTANTIATE_TEST_SUITE_P(Table, AnalyticsEvent,
                         ::testing::Values(EventCase{true, "LevelUp", AnalyticsResult::Ok, true},
                                           EventCase{true, "", AnalyticsResult::InvalidData, false},
                                           EventCase{false, "LevelUp", AnalyticsResult::AnalyticsDisabled, false},
                                           // The switch is checked before the name.
                                           EventCase{false, "", AnalyticsResult::AnalyticsDisabled, false}));

TEST(AnalyticsResultText, NamesEveryResult) {
    EXPECT_EQ(eng::ToString(AnalyticsResult::Ok), "Ok");
    EXPECT_EQ(eng::ToString(AnalyticsResult::AnalyticsDisabled), "AnalyticsDisabled");
    EXPECT_EQ(eng::ToString(AnalyticsResult::InvalidData), "InvalidData");
}

TEST_F(Analytics, StartsEnabledWithoutLimitedTracking) {
    EXPECT_TRUE(EngineAnalytics::Enabled());
    EXPECT_TRUE(EngineAnalytics::DeviceStatsEnabled());
    EXPECT_TRUE(EngineAnalytics::PerformanceReportingEnabled());
    EXPECT_FALSE(EngineAnalytics::LimitUserTracking());
    EXPECT_TRUE(EngineAnalytics::SentEvents().empty());
}

TEST_F(Analytics, OnlyEventsSentWhileEnabledAreRecordedInOrder) {
    EngineAnalytics::CustomEvent("A");
    EngineAnalytics::SetEnabled(false);
    // Refused while the switch is off and not kept for later: switching back on does not bring it
    // into the record.
    EngineAnalytics::CustomEvent("B");
    EngineAnalytics::SetEnabled(true);
    EngineAnalytics::CustomEvent("C");
    EXPECT_EQ(EngineAnalytics::SentEvents(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(Analytics, LimitedTrackingIsItsOwnSwitch) {
    EngineAnalytics::SetLimitUserTracking(true);
    EXPECT_TRUE(EngineAnalytics::LimitUserTracking());
    EXPECT_TRUE(EngineAnalytics::Enabled());
    // Limiting tracking only sets its flag; events are still accepted and the main switch stays
    // on.
    EXPECT_EQ(EngineAnalytics::CustomEvent("Shop"), AnalyticsResult::Ok);

    // The two switches now move in opposite directions to the steps above, which a shared flag
    // could not pass.
    EngineAnalytics::SetEnabled(false);
    EngineAnalytics::SetLimitUserTracking(false);
    EXPECT_FALSE(EngineAnalytics::LimitUserTracking());
    EXPECT_FALSE(EngineAnalytics::Enabled());
}

TEST_F(Analytics, DeviceStatsAndPerformanceReportsAreSwitchesOfTheirOwn) {
    EngineAnalytics::SetDeviceStatsEnabled(false);
    EXPECT_FALSE(EngineAnalytics::DeviceStatsEnabled());
    EXPECT_TRUE(EngineAnalytics::PerformanceReportingEnabled());
    EXPECT_TRUE(EngineAnalytics::Enabled());
    EXPECT_EQ(EngineAnalytics::CustomEvent("Shop"), AnalyticsResult::Ok);

    EngineAnalytics::SetPerformanceReportingEnabled(false);
    EngineAnalytics::SetDeviceStatsEnabled(true);
    EXPECT_FALSE(EngineAnalytics::PerformanceReportingEnabled());
    EXPECT_TRUE(EngineAnalytics::DeviceStatsEnabled());
}

TEST_F(Analytics, ClearForTestsRestoresTheStartState) {
    // Every switch is first moved off its start value and an event is recorded, so a reset that
    // forgot one of them would show.
    EngineAnalytics::CustomEvent("A");
    EngineAnalytics::SetEnabled(false);
    EngineAnalytics::SetDeviceStatsEnabled(false);
    EngineAnalytics::SetPerformanceReportingEnabled(false);
    EngineAnalytics::SetLimitUserTracking(true);
    EngineAnalytics::ClearForTests();
    EXPECT_TRUE(EngineAnalytics::Enabled());
    EXPECT_TRUE(EngineAnalytics::DeviceStatsEnabled());
    EXPECT_TRUE(EngineAnalytics::PerformanceReportingEnabled());
    EXPECT_FALSE(EngineAnalytics::LimitUserTracking());
    EXPECT_TRUE(EngineAnalytics::SentEvents().empty());
}

TEST_F(Analytics, TheRecordKeepsOnlyTheLatestEvents) {
    const size_t extra = 5;
    // With a limit of N this sends e0 to e(N+4). The oldest five, e0 to e4, must fall out, which
    // leaves e5 at the front and e(N+4) at the back.
    for (size_t i = 0; i < EngineAnalytics::kMaxRecordedEvents + extra; ++i)
        EngineAnalytics::CustomEvent("e" + std::to_string(i));
    const auto sent = EngineAnalytics::SentEvents();
    // Stops the test here on a wrong size, because front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(sent.size(), EngineAnalytics::kMaxRecordedEvents);
    EXPECT_EQ(sent.front(), "e" + std::to_string(extra));
    EXPECT_EQ(sent.back(), "e" + std::to_string(EngineAnalytics::kMaxRecordedEvents + extra - 1));
}

TEST_F(Analytics, EventsFromManyThreadsAreEachRecordedOnceWhileTheSwitchFlips) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    // How many events are accepted depends on timing, so the senders count their own Ok results
    // and the record is compared with that count. This needs a record limit of at least 4 * 200 =
    // 800, or accepted events could drop out.
    std::atomic<int> ok{0};
    std::atomic<bool> senderDone{false};
    std::vector<std::thread> senders;
    // Each sender takes t by value, because the loop moves it on while the threads run. ok is
    // taken by reference and outlives them, since they are joined below.
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([t, &ok] {
            for (int i = 0; i < kPerThread; ++i)
                if (EngineAnalytics::CustomEvent("t" + std::to_string(t) + "-" + std::to_string(i)) == AnalyticsResult::Ok)
                    ++ok;
        });
    std::thread flipper([&senderDone] {
        bool on = true;
        while (!senderDone) EngineAnalytics::SetEnabled(on = !on);
        EngineAnalytics::SetEnabled(true);
    });
    // The order matters: the flag goes up only after the last sender is done, so flips continue
    // throughout the sending, and the flipper loops until it sees the flag, so joining it earlier
    // would hang.
    for (auto& s : senders) s.join();
    senderDone = true;
    flipper.join();

    const auto sent = EngineAnalytics::SentEvents();
    EXPECT_EQ(static_cast<int>(sent.size()), ok.load());
    // Each thread's events keep their order.
    for (int t = 0; t < kThreads; ++t) {
        // The dash closes the thread number, so "t1-" would not match "t10-3" if the thread count
        // grew.
        const std::string prefix = "t" + std::to_string(t) + "-";
        // Starting at -1 lets index 0 pass. The strict comparison catches repeats as well as
        // swaps: a second "t2-7" would compare 7 with 7 and fail.
        int last = -1;
        for (const auto& e : sent) {
            if (e.rfind(prefix, 0) != 0) continue;
            const int i = std::stoi(e.substr(prefix.size()));
            EXPECT_GT(i, last);
            last = i;
        }
    }
}

}  // namespace
