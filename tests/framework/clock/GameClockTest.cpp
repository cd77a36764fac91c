/*
 * Pins down how the game clock is derived from the base clock, a snapshot stored in PlayerPrefs
 * and an offset. The current time is the snapshot plus the base time elapsed since its real time,
 * or simply the base time without a snapshot, and the offset is added on top. Today follows a
 * separate rule that counts midnights and whole offset days, so it can differ from the date of the
 * current time. The device clock is frozen and moves only through Pass, which is why exact
 * equality can be expected.
 */
#include <gtest/gtest.h>

#include "ClockTestSupport.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

using bm::NTimeManager;
using eng::DateTime;
using eng::TimeSpan;

class GameClock : public clocktest::ClockWorld {
protected:
    // Writes both halves of a snapshot straight to the store, bypassing the clock, which has to
    // notice the change by itself. The second argument is the base time at which the snapshot
    // counts as taken.
    static void Restore(DateTime snapshot, DateTime realTime) {
        eng::PlayerPrefs::SetString(NTimeManager::SnapShotDateTimeKey, snapshot.ToString());
        eng::PlayerPrefs::SetString(NTimeManager::SnapShotRealTimeKey, realTime.ToString());
    }
};

TEST_F(GameClock, WithoutAidsIsTheBaseClock) {
    EXPECT_EQ(NTimeManager::CurrentTime(), bm::TarnlowTime::Now());
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 3, 5, 9, 30, 0));
    EXPECT_EQ(NTimeManager::Today(), DateTime(2024, 3, 5));
    EXPECT_EQ(NTimeManager::SnapShotTime(), DateTime::MinValue());
    // A missing real time reads as the present base time, unlike a missing snapshot date, which
    // reads as MinValue.
    EXPECT_EQ(NTimeManager::SnapShotRealTime(), bm::TarnlowTime::Now());
}

TEST_F(GameClock, RestoredSnapshotRunsOnFromItsMomentAndTheOffsetShiftsIt) {
    // Taken an hour ago by the base clock, the 12:00 snapshot now reads 13:00.
    Restore(DateTime(2024, 1, 10, 12, 0, 0), bm::TarnlowTime::Now() - TimeSpan::FromHours(1));
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 13, 0, 0));

    NTimeManager::OverwriteCurrentTime(TimeSpan::FromDays(2));
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 12, 13, 0, 0));

    Pass(TimeSpan::FromMinutes(30));
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 12, 13, 30, 0));
}

TEST_F(GameClock, OffsetMovesTodayByItsWholeDaysOnly) {
    const DateTime before = NTimeManager::CurrentTime();
    const DateTime today = NTimeManager::Today();
    // One day and five hours: the current time moves by all 29 hours, the date by one day.
    NTimeManager::OverwriteCurrentTime(TimeSpan(1, 5, 0, 0));
    EXPECT_EQ(NTimeManager::CurrentTime() - before, TimeSpan::FromHours(29));
    EXPECT_EQ(NTimeManager::Today() - today, TimeSpan::FromDays(1));

    // Late in the day the hours of the offset cross midnight, the date does not follow them.
    Pass(TimeSpan::FromHours(11));   // 20:30
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 3, 7, 1, 30, 0));
    EXPECT_EQ(NTimeManager::Today(), DateTime(2024, 3, 6));

    // The whole days of -53 hours are -2, rounded towards zero, so 5 March becomes 3 March.
    // Rounding down would give the 2nd.
    NTimeManager::OverwriteCurrentTime(TimeSpan(-2, -5, 0, 0));
    EXPECT_EQ(NTimeManager::Today(), DateTime(2024, 3, 3));
}

TEST_F(GameClock, SnapshotTodayCountsTheMidnightsOfTheBaseClock) {
    Pass(TimeSpan::FromHours(14));   // 23:30 by the base clock
    Restore(DateTime(2024, 1, 10, 12, 0, 0), bm::TarnlowTime::Now());
    EXPECT_EQ(NTimeManager::Today(), DateTime(2024, 1, 10));

    Pass(TimeSpan::FromMinutes(40));   // 00:10 the next base day
    // The base clock went from 23:30 to 00:10 and crossed one midnight, so the date advances even
    // though the snapshot's own time has only reached 12:40.
    EXPECT_EQ(NTimeManager::Today(), DateTime(2024, 1, 11));
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 12, 40, 0));
}

TEST_F(GameClock, SnapshotWithoutRealTimeHasNotRunOn) {
    eng::PlayerPrefs::SetString(NTimeManager::SnapShotDateTimeKey, DateTime(2024, 1, 10, 12, 0, 0).ToString());
    // With no real time stored, the elapsed part is the present minus itself, which is zero.
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 12, 0, 0));
    EXPECT_EQ(NTimeManager::SnapShotRealTime(), bm::TarnlowTime::Now());
}

TEST_F(GameClock, UnreadableSnapshotDateIsIgnored) {
    eng::PlayerPrefs::SetString(NTimeManager::SnapShotDateTimeKey, "not a date");
    eng::PlayerPrefs::SetString(NTimeManager::SnapShotRealTimeKey, "nor this");
    EXPECT_EQ(NTimeManager::CurrentTime(), bm::TarnlowTime::Now());
    EXPECT_EQ(NTimeManager::Today(), DateTime(2024, 3, 5));
    EXPECT_EQ(NTimeManager::SnapShotRealTime(), bm::TarnlowTime::Now());
}

// The clock keeps what it read of the snapshot between changes of the store: every change must
// reach the next reading, whoever made it.
TEST_F(GameClock, ASnapshotWrittenRemovedOrInAnotherFolderReachesTheNextReading) {
    // This first reading matters: it lets the clock settle on having no snapshot before one is
    // written behind its back.
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 3, 5, 9, 30, 0));
    Restore(DateTime(2024, 1, 10, 12, 0, 0), bm::TarnlowTime::Now());
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 12, 0, 0));
    EXPECT_EQ(NTimeManager::SnapShotTime(), DateTime(2024, 1, 10, 12, 0, 0));

    eng::PlayerPrefs::SetString(NTimeManager::SnapShotDateTimeKey, DateTime(2024, 2, 1, 8, 0, 0).ToString());
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 2, 1, 8, 0, 0));

    // Only the date is removed and the real time stays stored, yet that alone is enough to return
    // to the base clock.
    eng::PlayerPrefs::DeleteKey(NTimeManager::SnapShotDateTimeKey);
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 3, 5, 9, 30, 0));
    EXPECT_EQ(NTimeManager::SnapShotTime(), DateTime::MinValue());

    Restore(DateTime(2024, 1, 10, 12, 0, 0), bm::TarnlowTime::Now());
    // Confirms that the snapshot was picked up again; otherwise the check after DeleteAll could
    // pass without proving anything.
    ASSERT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 12, 0, 0));
    eng::PlayerPrefs::DeleteAll();
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 3, 5, 9, 30, 0));

    // Another save folder holds another store; coming back reads this one's again from its file.
    Restore(DateTime(2024, 1, 10, 12, 0, 0), bm::TarnlowTime::Now());
    ASSERT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 12, 0, 0));
    const eng::test::TempDir other("bm_clock_other");
    eng::Application::SetPersistentDataPath(other.path());
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 3, 5, 9, 30, 0));
    eng::Application::SetPersistentDataPath(folder.path());
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 1, 10, 12, 0, 0));
    // Closing the store makes the next reading open it again, and the snapshot must come back from
    // the file.
    eng::PlayerPrefs::Close();
    EXPECT_EQ(NTimeManager::SnapShotTime(), DateTime(2024, 1, 10, 12, 0, 0));
}

TEST_F(GameClock, OffsetReplacesRatherThanAdds) {
    NTimeManager::OverwriteCurrentTime(TimeSpan::FromDays(1));
    // Setting the same day twice must leave one day, not two, so callers have to pass the full
    // offset they want.
    NTimeManager::OverwriteCurrentTime(TimeSpan::FromDays(1));
    EXPECT_EQ(NTimeManager::OverwrittenTime(), TimeSpan::FromDays(1));
    EXPECT_EQ(NTimeManager::CurrentTime(), DateTime(2024, 3, 6, 9, 30, 0));
}

}  // namespace
