/*
 * Checks the list of activities forced to unlock: its copy in memory, its JSON text in one
 * preference, and how one is rebuilt from the other. The fixture loads two scenes of one activity,
 * so ids 3012 and 5001 resolve, and the tests compare the raw text with the manager's answers. The
 * manager's state is static, so a restart is played by resetting it while the preferences stay.
 * The last tests cover stored text that does not parse and a store that refuses writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "narrative/engine/NActivityExclusionsManager.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

using Forced = NActivityExclusionsManager;

class ForcedActivities : public test::NarrativeWorld {
protected:
    void SetUp() override {
        NarrativeWorld::SetUp();
        Load({Scene(3, {Activity(3012, 0, AllDay())}), Scene(5, {Activity(5001, 0, AllDay())})});
    }
    // Dereferences the lookup unchecked, so pass it only ids the fixture loads; the 9999 used
    // below names no activity.
    static NActivityData& A(int id) { return *NActivityDatabase::GetActivityById(id); }
    static std::string Stored() { return eng::PlayerPrefs::GetString(Forced::StoredDataKey, "<none>"); }
    // A new process on the same preferences.
    static void Restart() { Forced::ResetForTests(); }
};

TEST_F(ForcedActivities, AreStoredInTheirPreferenceAsTheyChange) {
    Forced::AddForcedActivity(A(3012));
    Forced::AddForcedActivity(A(5001));
    EXPECT_EQ(Stored(), R"({"exclusions":[{"activityID":3012},{"activityID":5001}]})");
    EXPECT_EQ(Forced::ForcedToUnlockActivities(), (std::vector<NActivityData*>{&A(3012), &A(5001)}));

    Restart();
    EXPECT_EQ(Forced::ForcedToUnlockActivities(), (std::vector<NActivityData*>{&A(3012), &A(5001)}));
    Forced::ClearForcedActivities();
    EXPECT_EQ(Stored(), R"({"exclusions":[]})");
    EXPECT_FALSE(Forced::IsForced(A(3012)));
}

TEST_F(ForcedActivities, AddedTwiceAndRemovedOnceStaysForced) {
    Forced::AddForcedActivity(A(3012));
    Forced::AddForcedActivity(A(3012));
    // The list keeps duplicates and a removal takes out one entry: 2 adds less 1 removal leave 1,
    // so the activity is still forced.
    EXPECT_EQ(Stored(), R"({"exclusions":[{"activityID":3012},{"activityID":3012}]})");
    Forced::RemoveForcedActivity(A(3012));
    EXPECT_TRUE(Forced::IsForced(A(3012)));
    EXPECT_TRUE(A(3012).ExclusionDependencies().IsUnlockedByForce());
    EXPECT_EQ(Stored(), R"({"exclusions":[{"activityID":3012}]})");
    Forced::RemoveForcedActivity(A(5001));   // not in the list
    EXPECT_EQ(Stored(), R"({"exclusions":[{"activityID":3012}]})");
}

TEST_F(ForcedActivities, AStoredIdThatNamesNoActivityIsKeptAndMatchesNone) {
    eng::PlayerPrefs::SetString(Forced::StoredDataKey, R"({"exclusions":[{"activityID":9999},{"activityID":3012}]})");
    // An unknown id keeps its place as a null pointer, so whoever walks this list must expect
    // nulls.
    EXPECT_EQ(Forced::ForcedToUnlockActivities(), (std::vector<NActivityData*>{nullptr, &A(3012)}));
    EXPECT_FALSE(Forced::IsForced(A(5001)));
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "9999"), 1);
    Forced::AddForcedActivity(A(5001));
    EXPECT_EQ(Stored(), R"({"exclusions":[{"activityID":9999},{"activityID":3012},{"activityID":5001}]})")
        << "kept for a later database that has it";
}

TEST_F(ForcedActivities, TheStoreIsReadOnceAndAgainAfterARestore) {
    eng::PlayerPrefs::SetString(Forced::StoredDataKey, R"({"exclusions":[{"activityID":3012}]})");
    EXPECT_TRUE(Forced::IsForced(A(3012)));
    eng::PlayerPrefs::SetString(Forced::StoredDataKey, R"({"exclusions":[{"activityID":5001}]})");
    EXPECT_TRUE(Forced::IsForced(A(3012))) << "read once per run";
    // The backup holds the preferences as they stand now, with 5001. Restoring it changes no text
    // but makes the manager read again, which drops the 3012 held in memory.
    ASSERT_TRUE(SaveManager::RestoreBackup(SaveManager::MakeBackup()));
    EXPECT_FALSE(Forced::IsForced(A(3012)));
    EXPECT_TRUE(Forced::IsForced(A(5001)));
}

class UnreadableForcedList : public ForcedActivities, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableForcedList, IsKeptAsideAndAnEmptyOneUsed) {
    const std::string text = GetParam();
    eng::PlayerPrefs::SetString(Forced::StoredDataKey, text);
    EXPECT_TRUE(Forced::ForcedToUnlockActivities().empty());
    EXPECT_EQ(eng::PlayerPrefs::GetString(Forced::UnreadableKey), text);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "NActivityExclusionsStoredData record could not be read"), 1);
    Forced::AddForcedActivity(A(3012));
    EXPECT_EQ(Stored(), R"({"exclusions":[{"activityID":3012}]})");
}

// Matched by position with the texts below through info.index, so both lists need the same order
// and length.
const char* const kUnreadableNames[] = {"CutShort", "ANumber", "ExclusionsNotAList", "IdAsText"};
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableForcedList,
                         ::testing::Values("{\"exclusions\":[{\"activ", "3012", R"({"exclusions":{"activityID":3012}})",
                                           R"({"exclusions":[{"activityID":"3012"}]})"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(kUnreadableNames[info.index]);
                         });

TEST_F(ForcedActivities, AnUnreadableListThatCannotBeKeptIsNeverWrittenOver) {
    eng::PlayerPrefs::SetString(Forced::StoredDataKey, "garbled");
    {
        eng::test::FullDisk full;
        // This first read has to happen while the disk is full, since it is the moment the text
        // would be copied aside.
        EXPECT_TRUE(Forced::ForcedToUnlockActivities().empty());
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "nor kept"), 1);
    // There is room again, but the garbled text has no other copy, so the change stays in memory
    // only.
    Forced::AddForcedActivity(A(3012));
    EXPECT_EQ(Stored(), "garbled");
    EXPECT_FALSE(Forced::WriteStoredData());
    EXPECT_TRUE(Forced::IsForced(A(3012))) << "it holds for the run";
}

TEST_F(ForcedActivities, AWriteTheStoreRefusesIsReported) {
    Forced::AddForcedActivity(A(3012));
    {
        eng::test::FullDisk full;
        Forced::AddForcedActivity(A(5001));
        EXPECT_FALSE(Forced::WriteStoredData());
    }
    EXPECT_EQ(Stored(), R"({"exclusions":[{"activityID":3012}]})");
    EXPECT_GE(log->Count(eng::LogLevel::Error, "could not be stored"), 1);
    // The whole list is written from memory, so one later call also stores the 5001 that was
    // refused before.
    EXPECT_TRUE(Forced::WriteStoredData()) << "with room again";
    EXPECT_EQ(Stored(), R"({"exclusions":[{"activityID":3012},{"activityID":5001}]})");
}

}  // namespace
}  // namespace bm
