/*
 * Plants play dates in the manager's day records, moves a simulated clock and checks when the next
 * conversation opens. Each test gets its own save folder, engine and manager, and calls Init
 * itself, so it can first set a flowchart count or plant stored text. Later changes go through the
 * pointer the manager hands out or through UpdateConversationDay, and are checked in saveData, in
 * the stored JSON or in both. A date at the minimum value stands for something that has not
 * happened yet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "narrative/conversations/ConversationsManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

eng::DateTime At(int day, int hour, int minute = 0, int second = 0) { return eng::DateTime(2024, 3, day, hour, minute, second); }

// The manager on the game's data and a fresh save, the game clock standing where a test puts it.
class Conversations : public ::testing::Test {
protected:
    // The save and clock statics are reset, and the data root and clock set, before the engine
    // exists. The log capture starts before the manager is created, so messages from its creation
    // are counted as well.
    void SetUp() override {
        SaveManager::ResetForTests();
        NTimeManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        folder.SimulateClock(At(5, 9));
        engine = std::make_unique<eng::Engine>();
        log = eng::LogCapture::Start();
        manager = eng::GameObject::Create("Managers")->AddComponent<ConversationsManager>();
    }
    void TearDown() override {
        log->Stop();
        engine.reset();
        NTimeManager::ResetForTests();
        SaveManager::ResetForTests();
        eng::Resources::UnloadAll();
    }
    // SpecifyKind relabels the time as UTC and keeps its digits, so At(5, 12) puts 12:00 on the
    // device clock and the expected game times can be written with the same numbers.
    static void ClockAt(const eng::DateTime& local) { eng::DeviceClock::SetUtcNow(local.SpecifyKind(eng::DateTimeKind::Utc)); }
    // Reads the stored text and not saveData, which lets a test tell a change in memory from one
    // that was saved.
    std::string Stored() const { return manager->persistentVariable.Value(); }

    eng::test::SaveFolderScope folder{"bm-conversations"};
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
    ConversationsManager* manager = nullptr;
};

TEST_F(Conversations, ANewPlayerHasTheFirstDayWaitingAndTakingItStoresIt) {
    manager->Init();
    EXPECT_EQ(manager->dayFlowchartCount, 12);   // the game's day flowcharts
    const ConversationAvailability test = manager->ConversationAvailable();
    EXPECT_TRUE(test.available);
    EXPECT_TRUE(test.firstDay);
    EXPECT_TRUE(manager->ShouldShowConversationBubble());
    // Asking about availability must not create a day: the list is still empty here, and day 1
    // enters it only through GetAvailableConversationDay below.
    EXPECT_EQ(Stored(), R"({"version":"1.0","conversationDays":[]})");

    ConversationDay* day = manager->GetAvailableConversationDay();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->DayNumber, 1);
    EXPECT_EQ(Stored(),
              R"({"version":"1.0","conversationDays":[{"DayNumber":1,"ConversationNumber":1,)"
              R"("startDate":"0001-01-01 00:00:00.0000000","endDate":"0001-01-01 00:00:00.0000000",)"
              R"("lastInteractionDate":"0001-01-01 00:00:00.0000000","choices":[]}]})");
    // Three calls have dealt with availability by now, yet the message may appear only once, so
    // they must not each log it.
    EXPECT_EQ(log->Count("Conversation Available: True"), 1);
    EXPECT_EQ(log->Count("Day: 1"), 1);
}

// One stored day, the clock and the expected results. An end of kMin means the day is still
// running. In the table the reminder equals date while date lies after now and is kMin once it is
// reached, as with both at 12:01.
struct CoolDownCase {
    const char* name;
    int dayNumber;
    eng::DateTime start, end, lastInteraction;
    eng::DateTime now;
    bool available;
    eng::DateTime date;       // the availability test's date
    eng::DateTime reminder;   // the notification date
};
void PrintTo(const CoolDownCase& c, std::ostream* os) { *os << c.name; }

class CoolDowns : public Conversations, public ::testing::WithParamInterface<CoolDownCase> {};

// The list holds a single record whatever its number. The row for day 5 of 5 therefore passes only
// if the manager compares DayNumber with the flowchart count; the list's size, 1, would still let
// a further day open.
TEST_P(CoolDowns, FollowTheGameClock) {
    const CoolDownCase& c = GetParam();
    // Set before Init, which must leave it alone: counting the game's 12 flowcharts again would
    // make a day after day 5 available in the last row.
    manager->dayFlowchartCount = 5;
    manager->Init();
    ConversationDay day;
    day.DayNumber = c.dayNumber;
    day.StartDate(c.start);
    day.EndDate(c.end);
    day.LastInteractionDate(c.lastInteraction);
    manager->saveData.conversationDays = {day};
    ClockAt(c.now);
    const ConversationAvailability test = manager->ConversationAvailable();
    EXPECT_EQ(test.available, c.available);
    EXPECT_EQ(test.date, c.date) << test.date.ToString();
    EXPECT_EQ(manager->ShouldShowConversationBubble(), c.available);
    EXPECT_EQ(manager->GetNotificationDate(), c.reminder) << manager->GetNotificationDate().ToString();
}

const eng::DateTime kMin = eng::DateTime::MinValue();
const eng::DateTime kNoon = At(5, 12);

// The two cool-downs treat their limit differently. A running day last touched at 12:00 is still
// closed at exactly 12:01 and opens one tick later, while after a finished day the next one opens
// exactly at midnight. That midnight follows the end date and not the start: begun on the 5th and
// ended at 00:30 on the 6th, the day holds the next one back until the 7th at 0:00.
INSTANTIATE_TEST_SUITE_P(
    Table, CoolDowns,
    ::testing::Values(
        CoolDownCase{"RunningDayOneMinuteAfter", 2, At(5, 11), kMin, kNoon, At(5, 12, 1), false, At(5, 12, 1), kMin},
        CoolDownCase{"RunningDayOneTickLater", 2, At(5, 11), kMin, kNoon, At(5, 12, 1).AddTicks(1), true, At(5, 12, 1), kMin},
        CoolDownCase{"RunningDayBeforeTheCoolDown", 2, At(5, 11), kMin, kNoon, At(5, 12, 0, 30), false, At(5, 12, 1), At(5, 12, 1)},
        CoolDownCase{"NewDayWithoutInteraction", 2, kMin, kMin, kMin, At(5, 9), true, kMin.AddSeconds(60), kMin},
        CoolDownCase{"SameDateFinishedLateThatEvening", 3, At(5, 21), At(5, 21), At(5, 21), At(5, 23, 59), false, At(6, 0), At(6, 0)},
        CoolDownCase{"SameDateAtTheNextMidnight", 3, At(5, 21), At(5, 21), At(5, 21), At(6, 0), true, At(6, 0), kMin},
        CoolDownCase{"FinishedAfterMidnightThatDay", 3, At(5, 21), At(6, 0, 30), At(6, 0, 30), At(6, 23, 59), false, At(7, 0), At(7, 0)},
        CoolDownCase{"FinishedAfterMidnightNextMidnight", 3, At(5, 21), At(6, 0, 30), At(6, 0, 30), At(7, 0), true, At(7, 0), kMin},
        CoolDownCase{"ClockWentBack", 3, At(5, 21), At(5, 22), At(5, 22), At(4, 12), false, At(6, 0), At(6, 0)},
        CoolDownCase{"AfterTheLastDayFlowchart", 5, At(5, 21), At(5, 22), At(5, 22), At(20, 12), false, At(6, 0), kMin}),
    [](const auto& info) { return std::string(info.param.name); });

// Day 1 ended on the 5th and the clock stands on the 9th, so the cool-down is long over and only
// the count of one flowchart can hold back a second day.
TEST_F(Conversations, AfterTheLastDayNoFurtherDayIsMade) {
    manager->dayFlowchartCount = 1;
    manager->Init();
    ConversationDay* first = manager->GetAvailableConversationDay();
    first->StartDate(At(5, 9));
    first->EndDate(At(5, 10));
    manager->UpdateConversationDay(*first);
    ClockAt(At(9, 12));
    EXPECT_EQ(manager->GetAvailableConversationDay(), nullptr);
    EXPECT_EQ(manager->saveData.conversationDays.size(), 1u);
    EXPECT_FALSE(manager->ShouldShowConversationBubble());
}

TEST_F(Conversations, TheNextDayIsMadeOnceTheCoolDownIsOver) {
    manager->Init();
    ConversationDay* first = manager->GetAvailableConversationDay();
    first->StartDate(At(5, 9));
    first->EndDate(At(5, 10));
    manager->UpdateConversationDay(*first);
    // One second past the midnight that follows the end date.
    ClockAt(At(6, 0, 0, 1));
    ConversationDay* second = manager->GetAvailableConversationDay();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->DayNumber, 2);
    EXPECT_EQ(manager->GetLastDay(), second);
    // Day 1 is looked up again by number because adding day 2 may have moved the list's elements,
    // which would leave the first pointer dangling.
    EXPECT_EQ(manager->GetConversationDay(1)->EndDate(), At(5, 10));
}

TEST_F(Conversations, UpdatingAnUnknownDayChangesNothingButStillSaves) {
    manager->Init();
    manager->GetAvailableConversationDay();
    const std::string before = Stored();
    // A marker text: it disappears only if the update below really writes, even though no stored
    // day has number 9.
    manager->persistentVariable.Value(std::string("changed elsewhere"));
    ConversationDay stranger;
    stranger.DayNumber = 9;
    stranger.ConversationNumber = 4;
    manager->UpdateConversationDay(stranger);
    EXPECT_EQ(Stored(), before);   // written again, and unchanged
    // A copy, so the new number can reach the record only through UpdateConversationDay.
    ConversationDay known = *manager->GetConversationDay(1);
    known.ConversationNumber = 3;
    manager->UpdateConversationDay(known);
    EXPECT_NE(Stored().find(R"("ConversationNumber":3)"), std::string::npos);
}

TEST_F(Conversations, AnswersAreReadBackFirstFirst) {
    manager->Init();
    ConversationDay* day = manager->GetAvailableConversationDay();
    // Both answers belong to conversation 2 and are appended to the manager's own record through
    // the pointer. The lookup takes day, then conversation, and must return the earlier "B".
    day->AddChoice(2, "B", "answer_b");
    day->AddChoice(2, "C", "answer_c");
    ASSERT_NE(manager->GetConversationChoiceFromDay(1, 2), nullptr);
    EXPECT_EQ(manager->GetConversationChoiceFromDay(1, 2)->choice, "B");
    EXPECT_EQ(manager->GetConversationChoiceFromDay(1, 3), nullptr);   // never answered
    EXPECT_EQ(manager->GetConversationChoiceFromDay(4, 2), nullptr);
    manager->Save();
    EXPECT_NE(Stored().find(R"("choices":[{"conversationNumber":2,"choice":"B","choiceLingrovaKey":"answer_b"})"),
              std::string::npos);
}

struct UnreadableCase {
    const char* name;
    const char* text;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class Unreadable : public Conversations, public ::testing::WithParamInterface<UnreadableCase> {};

// The text is planted before Init, which reads it. One case is cut-off JSON, the other valid JSON
// with a bad date, and either one rejects the whole record. The original survives under
// UnreadableKey, since taking day 1 afterwards overwrites the stored text.
TEST_P(Unreadable, TextIsKeptAsideAndAFreshRecordUsed) {
    manager->persistentVariable.Value(std::string(GetParam().text));
    manager->Init();
    EXPECT_TRUE(manager->saveData.conversationDays.empty());
    EXPECT_EQ(eng::PlayerPrefs::GetString(ConversationsManager::UnreadableKey, ""), GetParam().text);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Conversations record could not be read"), 1);
    ASSERT_NE(manager->GetAvailableConversationDay(), nullptr);
    EXPECT_NE(Stored().find(R"("DayNumber":1)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unreadable,
    ::testing::Values(UnreadableCase{"NotJson", "{\"version\":\"1.0\",\"conversationDays\":["},
                      UnreadableCase{"DateThatDoesNotRead",
                                     R"({"version":"1.0","conversationDays":[{"DayNumber":1,"startDate":"yesterday"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Conversations, ARestoredSaveIsReadAgainSoOldProgressIsNeverWrittenBack) {
    manager->Init();
    manager->GetAvailableConversationDay();
    const std::string backup = SaveManager::MakeBackup();
    // Works on a copy of day 1, which the backup holds at conversation 1, and then stores it at
    // conversation 4.
    ConversationDay played = *manager->GetLastDay();
    played.ConversationNumber = 4;
    played.EndDate(At(5, 10));
    manager->UpdateConversationDay(played);
    ASSERT_TRUE(SaveManager::RestoreBackup(backup));
    EXPECT_EQ(manager->GetLastDay()->ConversationNumber, 1);
    // Saving right after the restore is the decisive step: if saveData still held the played day,
    // this would write conversation 4 over the restored progress.
    manager->Save();
    EXPECT_NE(Stored().find(R"("ConversationNumber":1)"), std::string::npos);
    EXPECT_EQ(Stored().find(R"("ConversationNumber":4)"), std::string::npos);
}

// The text has an unknown key and no day list. The one must be ignored and the other read as
// empty, so the player is offered a conversation like a new one.
TEST_F(Conversations, StoredProgressWithAnOlderShapeStillReads) {
    manager->persistentVariable.Value(std::string(R"({"version":"1.0","cooldowns":[]})"));
    manager->Init();
    EXPECT_TRUE(manager->ShouldShowConversationBubble());
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace bm
