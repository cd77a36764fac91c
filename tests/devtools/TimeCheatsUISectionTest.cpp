#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devtools/TimeCheatsUISection.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "platform/engine/GameObject.h"

namespace {

using bm::NTimeManager;
using bm::TimeCheatsUISection;
using eng::TimeSpan;

// A time panel that has had its first frame, with its results collected.
class TimePanel : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        panel = eng::GameObject::Create("TimeSection")->AddComponent<TimeCheatsUISection>();
        panel->onResultChanged.Add([this](const std::string& r) { results.push_back(r); });
        engine->Step();
    }
    TimeCheatsUISection* panel = nullptr;
    std::vector<std::string> results;
};

struct ShiftCase {
    const char* name;
    const char* days;
    const char* hours;
    bool applied;
    TimeSpan expected;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class TimeShift : public TimePanel, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(TimeShift, SetsTheOffsetFromTheFieldsOrLeavesItAlone) {
    const TimeSpan earlier = TimeSpan::FromMinutes(7);
    NTimeManager::OverwriteCurrentTime(earlier);
    panel->daysInputField = GetParam().days;
    panel->hoursInputField = GetParam().hours;
    panel->OnOverwriteHoursButtonClick();
    if (GetParam().applied) {
        EXPECT_EQ(NTimeManager::OverwrittenTime(), GetParam().expected);
        EXPECT_EQ(results, (std::vector<std::string>{"Time Overwritten"}));
    } else {
        EXPECT_EQ(NTimeManager::OverwrittenTime(), earlier);
        EXPECT_TRUE(results.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeShift,
    ::testing::Values(ShiftCase{"BothEmpty", "", "", true, TimeSpan::Zero()},
                      ShiftCase{"OneDay", "1", "", true, TimeSpan::FromDays(1)},
                      ShiftCase{"HoursOnly", "", "5", true, TimeSpan::FromHours(5)},
                      ShiftCase{"BackTwoDaysForwardFive", "-2", "5", true, TimeSpan::FromHours(-43)},
                      ShiftCase{"BlanksAround", " 3 ", "+1", true, TimeSpan(3, 1, 0, 0)},
                      ShiftCase{"Letters", "abc", "", false, {}},
                      ShiftCase{"Fraction", "1.5", "", false, {}},
                      ShiftCase{"BeyondInt", "99999999999", "", false, {}},
                      ShiftCase{"BeyondTimeSpan", "2147483647", "0", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimePanel, MovesTheGameTimeAwayFromTheBaseClock) {
    panel->daysInputField = "-2";
    panel->hoursInputField = "5";
    panel->OnOverwriteHoursButtonClick();
    EXPECT_EQ(bm::TarnlowTime::Now() - NTimeManager::CurrentTime(), TimeSpan::FromHours(43));
}

TEST_F(TimePanel, ApplyingOneDayTwiceGivesOneDay) {
    panel->daysInputField = "1";
    panel->OnOverwriteHoursButtonClick();
    panel->OnOverwriteHoursButtonClick();
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromDays(1));
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(TimePanel, ResetClearsTheOffsetAndReportsIt) {
    panel->daysInputField = "4";
    panel->OnOverwriteHoursButtonClick();
    panel->OnResetTimeButtonClick();
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::Zero());
    EXPECT_EQ(NTimeManager::CurrentTime(), bm::TarnlowTime::Now());
    EXPECT_EQ(results, (std::vector<std::string>{"Time Overwritten", "Time Reset"}));
}

TEST_F(TimePanel, NewPanelStartsFromNoOffsetOnItsFirstFrame) {
    NTimeManager::OverwriteCurrentTime(TimeSpan::FromHours(5));
    auto* another = eng::GameObject::Create("Another")->AddComponent<TimeCheatsUISection>();
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromHours(5));
    engine->Step();
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::Zero());

    // Only the first frame: a later shift stays.
    another->hoursInputField = "2";
    another->OnOverwriteHoursButtonClick();
    engine->Step();
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromHours(2));
}

TEST_F(TimePanel, ResultWithoutListenersGoesNowhere) {
    panel->onResultChanged.Clear();
    panel->OnResetTimeButtonClick();
    EXPECT_TRUE(results.empty());
}

TEST_F(TimePanel, EnableAndDisableShowAndHideTheSection) {
    panel->Disable();
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    panel->Enable();
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
}

}  // namespace
