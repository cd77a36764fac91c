/*
 * Sends custom events through the analytics helper and compares two results: what the engine's
 * analytics recorded as sent, and what was written to the log. Each table row sets the switch and
 * a name, then gives the expected log text and sent events. The analytics state is global, so it
 * is cleared around each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/utils/AnalyticsHelper.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineAnalytics.h"

using bm::AnalyticsHelper;
using eng::EngineAnalytics;

namespace {

struct HelperCase {
    bool enabled;
    std::string name;
    std::optional<std::string> expectedLog;   // none: nothing logged at all
    std::vector<std::string> expectedSent;
};
void PrintTo(const HelperCase& c, std::ostream* os) { *os << "\"" << c.name << "\"" << (c.enabled ? " enabled" : " disabled"); }

class AnalyticsHelperEvent : public ::testing::TestWithParam<HelperCase> {
protected:
    // Cleared before as well as after, so that events sent by other tests in the same process
    // cannot leak into a case.
    void SetUp() override { EngineAnalytics::ClearForTests(); }
    void TearDown() override {
        log->Stop();
        EngineAnalytics::ClearForTests();
    }

    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
};

TEST_P(AnalyticsHelperEvent, SendsAndLogsTheResultOnlyWhileAnalyticsIsOn) {
    const HelperCase& c = GetParam();
    EngineAnalytics::SetEnabled(c.enabled);
    AnalyticsHelper::CustomEvent(c.name);

    EXPECT_EQ(EngineAnalytics::SentEvents(), c.expectedSent);
    const auto entries = log->Entries();
    // No expected text means an empty log, which differs from expecting a line for an empty name:
    // that line is " - InvalidData".
    if (!c.expectedLog) {
        EXPECT_TRUE(entries.empty());
        return;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, eng::LogLevel::Log);
    EXPECT_EQ(entries[0].text, *c.expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsHelperEvent,
    ::testing::Values(HelperCase{true, "LevelUp", "LevelUp - Ok", {"LevelUp"}},
                      // The engine refuses it; the helper still reports what the engine said.
                      HelperCase{true, "", " - InvalidData", {}},
                      // A name is data, never a format.
                      HelperCase{true, "{0} {}", "{0} {} - Ok", {"{0} {}"}},
                      HelperCase{false, "LevelUp", std::nullopt, {}},
                      HelperCase{false, "", std::nullopt, {}}));

// The expected log lines presuppose that results are logged, so switching this constant off stops
// the build here.
static_assert(AnalyticsHelper::DebugResult);

}  // namespace
