/*
 * Checks the static store that gives activities a date window and a recently-changed mark, kept as
 * JSON text in one saved variable. The store reads that text into a map in memory and answers from
 * there; changes go back to the variable when the caller asks for a save. The tests therefore look
 * at both sides: the store's answers, and the raw text through Saved. Restart drops the map so
 * that the next call reads the text again. The later tests cover text that cannot be read and a
 * save replaced by a backup.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "narrative/engine/NActivitiesAppearDates.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

using Store = NActivitiesAppearDates;

class AppearDates : public test::NarrativeWorld {
protected:
    // Reads the variable's text without going through the store, so a test sees what was really
    // written.
    static std::string Saved() { return test::InventoryWorld::StoredText(test::vars::AppearDates); }
    // A process that starts again on the same save: the map is read from the saved text.
    static void Restart() { Store::ResetForTests(); }
    // The end lies 1234567 ticks past midnight, which prints as .1234567 seconds. A format that
    // kept only milliseconds would lose the last four digits and fail the round trip.
    static NDateRange May() {
        return {eng::DateTime(2024, 5, 1, 0, 0, 0), eng::DateTime::FromTicks(eng::DateTime(2024, 5, 31).Ticks() + 1234567)};
    }
};

TEST_F(AppearDates, RangeTextIsExactToTheTick) {
    // The default window spans all the dates the type can hold, so it shuts nothing out.
    EXPECT_EQ(NDateRange::Default().ToString(), "start: 0001-01-01 00:00:00.0000000, end: 9999-12-31 23:59:59.9999999");
    const NDateRange may = May();
    EXPECT_EQ(may.ToString(), "start: 2024-05-01 00:00:00.0000000, end: 2024-05-31 00:00:00.1234567");
    EXPECT_EQ(NDateRange::FromString(may.ToString()), may);
    EXPECT_EQ(NDateRange::FromString("end: 2024-05-01"), NDateRange::Default()) << "no match";
    EXPECT_EQ(NDateRange::FromString("start: someday, end: never"), NDateRange::Default());
    // The two bad texts above log this message once between them, not once each.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "does not read"), 1);
}

TEST_F(AppearDates, AnActivityWithoutAnEntryHasTheWidestWindow) {
    EXPECT_FALSE(Store::IsDateSet(3012));
    // The default window is also what an entry with an unreadable range gets, so IsDateSet is the
    // way to tell whether there is an entry at all.
    EXPECT_EQ(Store::GetDate(3012), NDateRange::Default());
    EXPECT_FALSE(Store::GetRecentlyChangedState(3012));
}

TEST_F(AppearDates, MembersRoundTripThroughTheSaveToTheTick) {
    Store::AddDate(3012, May(), true);
    // Added without a save. The mark change on the next line saves the whole map, so this entry
    // reaches the text together with it.
    Store::AddDate(5001, NDateRange(eng::DateTime(2024, 6, 1), eng::DateTime::MaxValue()), false);
    Store::SetRecentlyChangedState(5001, false, true);
    EXPECT_EQ(Saved(),
              R"({"members":[{"activityId":3012,"dateRange":"start: 2024-05-01 00:00:00.0000000, end: 2024-05-31 00:00:00.1234567","recentlySet":true},)"
              R"({"activityId":5001,"dateRange":"start: 2024-06-01 00:00:00.0000000, end: 9999-12-31 23:59:59.9999999","recentlySet":false}]})");

    // Without this the answers below would come from memory and say nothing about reading the text
    // back.
    Restart();
    EXPECT_EQ(Store::GetDate(3012), May());
    EXPECT_TRUE(Store::GetRecentlyChangedState(3012));
    EXPECT_EQ(Store::GetDate(5001).StartDate(), eng::DateTime(2024, 6, 1));
    EXPECT_FALSE(Store::GetRecentlyChangedState(5001));
    EXPECT_EQ(Store::AppearDates().size(), 2u);
}

TEST_F(AppearDates, AddingTwiceReplacesTheWindowAndMarksIt) {
    Store::AddDate(3012, May(), true);
    // Clears the mark first, so that the mark found at the end must come from the second AddDate.
    Store::SetRecentlyChangedState(3012, false, true);
    const NDateRange june(eng::DateTime(2024, 6, 1), eng::DateTime(2024, 6, 30));
    Store::AddDate(3012, june, true);
    EXPECT_EQ(Store::AppearDates().size(), 1u);
    EXPECT_EQ(Store::GetDate(3012), june);
    EXPECT_TRUE(Store::GetRecentlyChangedState(3012)) << "a replaced window is marked again";
}

TEST_F(AppearDates, SavesOnlyWhatTheOperationsSay) {
    Store::AddDate(3012, May(), true);
    // A sentinel in the variable shows whether an operation wrote it.
    SetVariable(test::vars::AppearDates, "sentinel");
    Store::SetRecentlyChangedState(3012, true, true);    // already marked
    Store::SetRecentlyChangedState(4444, false, true);   // no entry
    Store::SetRecentlyChangedState(3012, false, false);  // not asked to save
    EXPECT_EQ(Saved(), "sentinel");
    // The third call changed the mark in memory although it did not write it.
    EXPECT_FALSE(Store::GetRecentlyChangedState(3012));

    // The mark goes from false to true, a real change, so this time the variable is written.
    Store::SetRecentlyChangedState(3012, true, true);
    EXPECT_NE(Saved().find(R"("recentlySet":true)"), std::string::npos);
    Store::SetRecentlyChangedState(3012, false, true);
    EXPECT_NE(Saved().find(R"("recentlySet":false)"), std::string::npos);
    SetVariable(test::vars::AppearDates, "sentinel");
    Store::SetRecentlyChangedState(3012, false, true);
    EXPECT_EQ(Saved(), "sentinel") << "called again, it does not save";

    // Adding and removing without a save leaves the sentinel in place.
    Store::AddDate(4444, May(), false);
    Store::RemoveSetDate(4444, false);
    EXPECT_EQ(Saved(), "sentinel");
    Store::RemoveSetDate(4444, true);
    EXPECT_EQ(Saved(), R"({"members":[{"activityId":3012,"dateRange":"start: 2024-05-01 00:00:00.0000000, end: 2024-05-31 00:00:00.1234567","recentlySet":false}]})")
        << "saved even though there was nothing to remove";
    // Removing the last entry writes an empty list, not an empty text.
    Store::RemoveSetDate(3012, true);
    EXPECT_EQ(Saved(), R"({"members":[]})");
    EXPECT_FALSE(Store::IsDateSet(3012));
}

TEST_F(AppearDates, ALaterEntryForTheSameIdStands) {
    // Has to be set before the first call to the store in this test, since that call is what reads
    // it.
    SetVariable(test::vars::AppearDates,
                R"({"members":[{"activityId":7,"dateRange":"start: 2024-01-01 00:00:00.0000000, end: 2024-01-02 00:00:00.0000000","recentlySet":true},)"
                R"({"activityId":7,"dateRange":"start: 2024-02-01 00:00:00.0000000, end: 2024-02-02 00:00:00.0000000","recentlySet":false}]})");
    EXPECT_EQ(Store::GetDate(7).StartDate(), eng::DateTime(2024, 2, 1));
    EXPECT_FALSE(Store::GetRecentlyChangedState(7));
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "twice"), 1);
}

TEST_F(AppearDates, AnEntryThatDoesNotMatchTheFormHasTheWidestWindow) {
    SetVariable(test::vars::AppearDates, R"({"members":[{"activityId":7,"dateRange":"from May","recentlySet":true}]})");
    // The entry itself is kept; its range alone falls back to the default.
    EXPECT_TRUE(Store::IsDateSet(7));
    EXPECT_EQ(Store::GetDate(7), NDateRange::Default());
}

// Texts that are not the saved form: kept aside, logged, an empty map used, and the next save
// writes over the variable only once the text is safe.
class UnreadableAppearDates : public AppearDates, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableAppearDates, AreKeptAsideAndAnEmptyMapIsUsed) {
    const std::string text = GetParam();
    SetVariable(test::vars::AppearDates, text);
    // This first access reads the text, fails, and puts the copy aside before anything is saved.
    EXPECT_TRUE(Store::AppearDates().empty());
    EXPECT_EQ(eng::PlayerPrefs::GetString(Store::UnreadableKey), text);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "ActivitiesAppearDates record could not be read"), 1);
    // With the copy kept, the variable may be replaced by the new map.
    Store::AddDate(3012, May(), true);
    EXPECT_NE(Saved().find("3012"), std::string::npos);
    EXPECT_EQ(eng::PlayerPrefs::GetString(Store::UnreadableKey), text) << "the copy stays";
}

struct UnreadableText {
    const char* name;
    const char* text;
};
// The first two rows are not valid JSON at all. The other three parse but have the wrong shape: no
// object at the top, a members value that is not a list, and an id given as text.
const UnreadableText kUnreadableTexts[] = {
    {"CutShort", "{\"members\":[{\"activityId\":30"},
    {"NotJson", "not json"},
    {"AnArray", "[1,2,3]"},
    {"MembersNotAList", R"({"members":"all of them"})"},
    {"IdAsText", R"({"members":[{"activityId":"3012","dateRange":"","recentlySet":true}]})"},
};
// The parameter is the text, while the case name is looked up in the table by index. The values
// must stay in table order, and a new row has to be added here as well.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableAppearDates,
                         ::testing::Values(kUnreadableTexts[0].text, kUnreadableTexts[1].text, kUnreadableTexts[2].text,
                                           kUnreadableTexts[3].text, kUnreadableTexts[4].text),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(kUnreadableTexts[info.index].name);
                         });

TEST_F(AppearDates, AnUnreadableTextThatCannotBeKeptIsNeverWrittenOver) {
    SetVariable(test::vars::AppearDates, "garbled");
    {
        // Writes to the disk fail while this object lives, so the access inside the block cannot
        // store the copy.
        eng::test::FullDisk full;
        EXPECT_TRUE(Store::AppearDates().empty());
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "nor kept"), 1);
    // The disk has room again here, yet the store still refuses to save: the copy was not made
    // when the text was read, and writing now would destroy it.
    Store::AddDate(3012, May(), true);
    EXPECT_EQ(Saved(), "garbled") << "the only copy of the text is left alone";
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "appear dates are not saved"), 1);
    EXPECT_EQ(Store::GetDate(3012), May()) << "the window holds for the run";

    Restart();   // a later start, with room on the disk, keeps it aside and goes on
    EXPECT_TRUE(Store::AppearDates().empty());
    EXPECT_EQ(eng::PlayerPrefs::GetString(Store::UnreadableKey), "garbled");
}

TEST_F(AppearDates, ARestoredBackupIsReadAgainBeforeTheNextWrite) {
    Store::AddDate(3012, May(), true);
    // The entry has to be in the save file before the backup is made from it.
    ASSERT_TRUE(SaveManager::Serialize());
    const std::string backup = SaveManager::MakeBackup();

    // From here on memory and the save hold 5001, while the backup holds 3012.
    Store::RemoveSetDate(3012, true);
    Store::AddDate(5001, May(), true);
    ASSERT_TRUE(SaveManager::RestoreBackup(backup));
    EXPECT_EQ(Saved().find("5001"), std::string::npos) << "the backup holds 3012 only";

    // The store must read the restored text before adding. If it added to its old map, this save
    // would write 5001 back and lose 3012. The right result is 3012 and 5002.
    Store::AddDate(5002, May(), true);
    EXPECT_TRUE(Store::IsDateSet(3012)) << "the restored entry came back";
    EXPECT_FALSE(Store::IsDateSet(5001)) << "what memory held before the restore is gone";
    EXPECT_NE(Saved().find("3012"), std::string::npos);
    EXPECT_NE(Saved().find("5002"), std::string::npos);
    EXPECT_EQ(Saved().find("5001"), std::string::npos);
}

}  // namespace
}  // namespace bm
