/*
 * Checks that named dates are kept in the preference store as an index of names under numbered
 * keys plus one text value per name. The tests write through DatesManager or straight into
 * PlayerPrefs, then compare raw keys with what GetDate answers, so both the stored layout and the
 * lookup are pinned. Numbering starts at 0 and the first missing number ends the reading. The last
 * two tests stand apart: they cover booleans kept as integers and time amounts turned into spans.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/save/DatesManager.h"
#include "framework/save/TimeObject.h"

namespace bm::test {
namespace {

using eng::DateTime;
using eng::PlayerPrefs;

using NamedDates = SaveTest;

TEST_F(NamedDates, ANameNeverStoredAnswersTheMinimumDate) {
    EXPECT_EQ(DatesManager::GetDate("SceneShuffle"), DateTime::MinValue());
}

TEST_F(NamedDates, DatesAreIndexedInTheOrderTheyWereFirstStored) {
    const DateTime a(2024, 3, 1, 8, 30, 0), b(2024, 3, 2, 9, 0, 0, 250);
    DatesManager::UpdateDate("A", a);
    DatesManager::UpdateDate("B", b);
    EXPECT_EQ(PlayerPrefs::GetString("SavedDateKey_0"), "A");
    EXPECT_EQ(PlayerPrefs::GetString("SavedDateKey_1"), "B");
    EXPECT_EQ(PlayerPrefs::GetString("SavedDateValue_A"), "2024-03-01 08:30:00.0000000");
    EXPECT_EQ(PlayerPrefs::GetString("SavedDateValue_B"), "2024-03-02 09:00:00.2500000");
    // Storing a known name again replaces its value but keeps its slot; a second entry would show
    // up as SavedDateKey_2.
    DatesManager::UpdateDate("A", b);
    EXPECT_EQ(PlayerPrefs::GetString("SavedDateKey_0"), "A");
    EXPECT_FALSE(PlayerPrefs::HasKey("SavedDateKey_2"));

    // The stored text names no zone or kind, yet the date read back after the restart must be
    // Local.
    Restart();
    const DateTime read = DatesManager::GetDate("A");
    EXPECT_EQ(read, b);
    EXPECT_EQ(read.Kind(), eng::DateTimeKind::Local);
    EXPECT_EQ(DatesManager::GetDate("B"), b);
}

TEST_F(NamedDates, ADateNameCannotOverwriteAnotherPreference) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 3);
    SaveManager::Serialize();
    const std::string save = Stored();
    PlayerPrefs::SetString("SFX", "keep");
    // Values are stored behind a prefix, so a date called SFX lands in SavedDateValue_SFX and the
    // preference SFX keeps its own text.
    DatesManager::UpdateDate("CollectionN", DateTime(2024, 1, 1));
    DatesManager::UpdateDate("SFX", DateTime(2024, 1, 2));
    EXPECT_EQ(Stored(), save);
    EXPECT_EQ(PlayerPrefs::GetString("SFX"), "keep");
    EXPECT_EQ(DatesManager::GetDate("CollectionN"), DateTime(2024, 1, 1));
    Restart();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 3);
}

TEST_F(NamedDates, MissingAndRepeatedNamesAreSkippedAndTheWalkGoesOn) {
    // Index 0 gives A, 1 has no value, 2 repeats A, 3 does not parse, 4 gives C, and the missing 5
    // ends the walk before 6.
    PlayerPrefs::SetString("SavedDateKey_0", "A");
    PlayerPrefs::SetString("SavedDateKey_1", "Gone");
    PlayerPrefs::SetString("SavedDateKey_2", "A");
    PlayerPrefs::SetString("SavedDateKey_3", "Bad");
    PlayerPrefs::SetString("SavedDateKey_4", "C");
    PlayerPrefs::SetString("SavedDateKey_6", "AfterAGap");
    PlayerPrefs::SetString("SavedDateValue_A", "2024-01-01 00:00:00.0000000");
    PlayerPrefs::SetString("SavedDateValue_A2", "2030-01-01 00:00:00.0000000");
    PlayerPrefs::SetString("SavedDateValue_Bad", "not a date");
    PlayerPrefs::SetString("C", "2024-01-03 00:00:00.0000000");   // as older builds stored it
    PlayerPrefs::SetString("SavedDateValue_AfterAGap", "2024-01-06 00:00:00.0000000");
    DatesManager::LoadData();
    EXPECT_EQ(DatesManager::GetDate("A"), DateTime(2024, 1, 1));
    EXPECT_EQ(DatesManager::GetDate("Gone"), DateTime::MinValue());
    EXPECT_EQ(DatesManager::GetDate("Bad"), DateTime::MinValue());
    EXPECT_EQ(DatesManager::GetDate("C"), DateTime(2024, 1, 3));
    EXPECT_EQ(DatesManager::GetDate("AfterAGap"), DateTime::MinValue());   // the index stops at the first gap
    // Saving rewrites the index from the dates that loaded, so C moves from slot 4 to slot 1 and
    // gets a prefixed value.
    DatesManager::SaveData();
    EXPECT_EQ(PlayerPrefs::GetString("SavedDateKey_1"), "C");
    EXPECT_EQ(PlayerPrefs::GetString("SavedDateValue_C"), "2024-01-03 00:00:00.0000000");
}

TEST_F(NamedDates, BooleansAreTheIntegersOneAndZero) {
    AdvancedPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag"), 1);
    EXPECT_TRUE(AdvancedPlayerPrefs::GetBool("flag"));
    AdvancedPlayerPrefs::SetBool("flag", false);
    // The fallback 7 would come back here if false were kept by leaving the key out.
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 7), 0);
    EXPECT_FALSE(AdvancedPlayerPrefs::GetBool("flag", true));
    // 1 is what reads as true; 2 counts as false, and the fallback true is ignored because the key
    // exists.
    PlayerPrefs::SetInt("flag", 2);
    EXPECT_FALSE(AdvancedPlayerPrefs::GetBool("flag", true));
    EXPECT_TRUE(AdvancedPlayerPrefs::GetBool("absent", true));
    EXPECT_FALSE(AdvancedPlayerPrefs::GetBool("absent"));
}

TEST(TimeObjects, ConvertToTimeSpansInTheirUnit) {
    // Each amount is paired with its length in seconds, such as 0.5 days = 0.5 * 86400 = 43200.
    // The unit 9 is outside the enumeration and must give a zero span.
    const std::vector<std::pair<TimeObject, double>> cases = {
        {TimeObject(1500, TimeObjectType::Miliseconds), 1.5},
        {TimeObject(2.5, TimeObjectType::Seconds), 2.5},
        {TimeObject(1.5, TimeObjectType::Minutes), 90},
        {TimeObject(1.5, TimeObjectType::Hours), 5400},
        {TimeObject(0.5, TimeObjectType::Days), 43200},
        {TimeObject(3, static_cast<TimeObjectType>(9)), 0},
    };
    for (const auto& [time, seconds] : cases) EXPECT_DOUBLE_EQ(time.TimeSpan().TotalSeconds(), seconds);
    const eng::TimeSpan span = TimeObject(1.5, TimeObjectType::Hours);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 90);
    TimeObject read;
    from_json(nlohmann::json{{"value", 2}, {"type", 2}}, read);
    EXPECT_EQ(read.type, TimeObjectType::Minutes);
    EXPECT_DOUBLE_EQ(read.value, 2);
}

}  // namespace
}  // namespace bm::test
