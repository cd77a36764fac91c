/*
 * Drives the time cheat panel through its input fields and buttons and checks the offset it sets
 * on NTimeManager. The fixture builds the panel by hand, collects its result messages and steps
 * one frame before each test. A press on the overwrite button reads days and hours, and either
 * replaces the offset, ignores unreadable text or refuses a shift that is too wide. Two tables
 * cover those outcomes, and the remaining tests cover labels, reset, reload and the panel's life
 * cycle.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devtools/TimeCheatsUISection.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

using bm::NTimeManager;
using bm::TimeCheatsUISection;
using eng::TimeSpan;

// A time panel made as its template makes it, after its first frame, with its results collected.
class TimePanel : public devtest::DevWorld {
protected:
    // The first frame of a panel clears the offset. Stepping it here keeps that from wiping the
    // offsets the tests set later.
    void SetUp() override {
        DevWorld::SetUp();
        panel = Make("TimeSection");
        panel->onResultChanged.Add([this](const std::string& r) { results.push_back(r); });
        engine->Step();
    }
    // The object stays inactive until every label, field and button is wired, so activation finds
    // them all in place.
    TimeCheatsUISection* Make(const char* name) {
        eng::GameObject* object = eng::GameObject::Create(name);
        object->SetActive(false);
        auto* section = object->AddComponent<TimeCheatsUISection>();
        auto child = [object](const char* childName) { return eng::GameObject::Create(childName, object); };
        section->currentTimeText = child("Current")->AddComponent<eng::Text>();
        section->overwrittenTimeText = child("Overwritten")->AddComponent<eng::Text>();
        section->daysInputField = child("Days")->AddComponent<eng::InputField>();
        section->hoursInputField = child("Hours")->AddComponent<eng::InputField>();
        section->overwriteTimeButton = child("Overwrite")->AddComponent<eng::Button>();
        section->resetTimeButton = child("Reset")->AddComponent<eng::Button>();
        section->reloadSceneButton = child("Reload")->AddComponent<eng::Button>();
        object->SetActive(true);
        return section;
    }
    // Types both fields and presses the button. A failed press returns from this helper alone, not
    // from the calling test.
    void Apply(const std::string& days, const std::string& hours) {
        panel->daysInputField->SetText(days);
        panel->hoursInputField->SetText(hours);
        ASSERT_TRUE(panel->overwriteTimeButton->Press());
    }
    TimeCheatsUISection* panel = nullptr;
    std::vector<std::string> results;
};

// The expected value is compared when applied is true; rejected rows leave it at its default.
struct ShiftCase {
    const char* name;
    const char* days;
    const char* hours;
    bool applied;
    TimeSpan expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of raw
// bytes.
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class TimeShift : public TimePanel, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(TimeShift, SetsTheOffsetFromTheFieldsOrLeavesItAlone) {
    // Starting from 7 minutes tells an offset left alone from one set to zero, and shows that an
    // accepted shift replaces the old one instead of adding to it.
    const TimeSpan earlier = TimeSpan::FromMinutes(7);
    NTimeManager::OverwriteCurrentTime(earlier);
    Apply(GetParam().days, GetParam().hours);
    if (GetParam().applied) {
        EXPECT_EQ(NTimeManager::OverwrittenTime(), GetParam().expected);
        EXPECT_EQ(results, (std::vector<std::string>{"Time Overwritten"}));
    } else {
        EXPECT_EQ(NTimeManager::OverwrittenTime(), earlier);
        // Unreadable text is dropped silently, unlike a shift that is too wide, which reports a
        // result.
        EXPECT_TRUE(results.empty());
    }
}

// An empty field counts as zero, and blanks or a plus sign are accepted. Days and hours are summed
// with their signs: -2 days is -48 hours, plus 5 gives -43. The limit is inclusive and applies to
// the sum, so 3649 days and 24 hours make exactly 3650 days and pass.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeShift,
    ::testing::Values(ShiftCase{"BothEmpty", "", "", true, TimeSpan::Zero()},
                      ShiftCase{"OneDay", "1", "", true, TimeSpan::FromDays(1)},
                      ShiftCase{"HoursOnly", "", "5", true, TimeSpan::FromHours(5)},
                      ShiftCase{"BackTwoDaysForwardFive", "-2", "5", true, TimeSpan::FromHours(-43)},
                      ShiftCase{"BlanksAround", " 3 ", "+1", true, TimeSpan(3, 1, 0, 0)},
                      ShiftCase{"TheWidestShiftBack", "-3650", "", true, TimeSpan::FromDays(-3650)},
                      ShiftCase{"HoursMakeUpTheWidestShift", "3649", "24", true, TimeSpan::FromDays(3650)},
                      ShiftCase{"Letters", "abc", "", false, {}},
                      ShiftCase{"LettersInHours", "1", "2h", false, {}},
                      ShiftCase{"Fraction", "1.5", "", false, {}},
                      ShiftCase{"BeyondInt", "99999999999", "", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows whose fields are valid integers but whose sum lies outside the limit, so each one ends in
// the refusal message.
struct RefusedCase {
    const char* name;
    const char* days;
    const char* hours;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class TimeShiftBeyondTenYears : public TimePanel, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TimeShiftBeyondTenYears, IsRefusedWithAResultAndTheClockUnchanged) {
    NTimeManager::OverwriteCurrentTime(TimeSpan::FromHours(3));
    Apply(GetParam().days, GetParam().hours);
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromHours(3));
    EXPECT_EQ(results, (std::vector<std::string>{"Time not changed: the shift must stay within 3650 days"}));
}

// The limit of 3650 days is 87600 hours, so -87601 hours is one too many, as is one hour on top of
// 3650 days. The largest int still parses and has to be refused by range, without wrapping into an
// accepted value.
INSTANTIATE_TEST_SUITE_P(Table, TimeShiftBeyondTenYears,
                         ::testing::Values(RefusedCase{"DaysForward", "3651", ""}, RefusedCase{"DaysBack", "-3651", ""},
                                           RefusedCase{"HoursTipIt", "3650", "1"},
                                           RefusedCase{"LargestInt", "2147483647", "0"},
                                           RefusedCase{"HoursAlone", "", "-87601"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimePanel, MovesTheGameTimeAwayFromTheBaseClock) {
    Apply("-2", "5");
    // The offset is -43 hours, so the base clock minus the game time is +43. Exact equality relies
    // on the clock standing still between the two reads.
    EXPECT_EQ(bm::TarnlowTime::Now() - NTimeManager::CurrentTime(), TimeSpan::FromHours(43));
}

TEST_F(TimePanel, ApplyingOneDayTwiceGivesOneDay) {
    Apply("1", "");
    // The fields still hold the same text, so a second press sets the same offset again. It does
    // report again, which gives two results.
    ASSERT_TRUE(panel->overwriteTimeButton->Press());
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromDays(1));
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(TimePanel, TheLabelsShowBothClocksAndAgreeAfterAReset) {
    // 2024-03-05 09:30 UTC on the device, a shift of one day and two hours.
    Apply("1", "2");
    // The labels are refreshed by a frame, not by the button press. Dates are shown day first: 5
    // March 09:30 plus one day and two hours is 6 March 11:30.
    engine->Step();
    EXPECT_EQ(panel->currentTimeText->text, "Current: 05/03/2024 09:30 AM");
    EXPECT_EQ(panel->overwrittenTimeText->text, "Overwritten: 06/03/2024 11:30 AM");

    ASSERT_TRUE(panel->resetTimeButton->Press());
    engine->Step();
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::Zero());
    // Cuts the differing prefixes off, so the dates and times alone are compared.
    EXPECT_EQ(panel->overwrittenTimeText->text.substr(std::string("Overwritten: ").size()),
              panel->currentTimeText->text.substr(std::string("Current: ").size()));
    EXPECT_EQ(results, (std::vector<std::string>{"Time Overwritten", "Time Reset"}));
}

TEST_F(TimePanel, TheReloadButtonOnlyReports) {
    Apply("2", "");
    ASSERT_TRUE(panel->reloadSceneButton->Press());
    EXPECT_EQ(results.back(), "Scene Reloaded");
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromDays(2));
}

TEST_F(TimePanel, NewPanelStartsFromNoOffsetOnItsFirstFrame) {
    NTimeManager::OverwriteCurrentTime(TimeSpan::FromHours(5));
    TimeCheatsUISection* another = Make("Another");
    // Creating and activating the second panel leaves the shared offset as it was; the clearing
    // waits for the next step.
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromHours(5));
    engine->Step();
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::Zero());

    // Only the first frame: a later shift stays.
    another->hoursInputField->SetText("2");
    ASSERT_TRUE(another->overwriteTimeButton->Press());
    engine->Step();
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromHours(2));
}

TEST_F(TimePanel, ResultWithoutListenersGoesNowhere) {
    // Clearing also removes the fixture's collector, so the press has to succeed with nobody
    // listening and results stays empty.
    panel->onResultChanged.Clear();
    ASSERT_TRUE(panel->resetTimeButton->Press());
    EXPECT_TRUE(results.empty());
}

TEST_F(TimePanel, EnableAndDisableShowAndHideTheSection) {
    // Both calls act on the active flag of the whole game object, so the panel's children go with
    // it.
    panel->Disable();
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    panel->Enable();
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
}

}  // namespace
