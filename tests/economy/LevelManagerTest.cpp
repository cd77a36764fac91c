/*
 * Drives the level manager through a stored JSON record and checks what it reads back, writes,
 * unlocks, logs and raises. A test puts a level table and a record in place first and then calls
 * Load, because loading both reads the record and grants the unlocks of the levels it has reached.
 * Results are compared through the getters and through the raw stored text, so a change that stays
 * in memory only is noticed. The later cases also cover the "System" "Level" copy, which has to
 * agree with the record unless the record could not be replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/utils/AnalyticsEvents.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "tests/economy/RewardsTestSupport.h"

namespace bm::test {
namespace {

// Records the analytics and attribution events that pass the gate.
class EventRecorder : public AnalyticsEvents::Sender, public AttributionEvents::Client {
public:
    // Both kinds of event land in this one list, so the order across the two senders can be
    // compared. The data that comes with an event is dropped.
    std::vector<std::string> events;
    // emplace_back builds an owned string, so the entry stays valid after the caller's view has
    // ended.
    void SendEvent(std::string_view name) override { events.emplace_back(name); }
    void SendEvent(std::string_view name, const AnalyticsData&) override { events.emplace_back(name); }
};

// Fixture around one stored level record. Store has to run before Load to have an effect on it;
// without Store the manager meets a save that has no record.
class Levels : public RewardsWorld {
protected:
    static constexpr const char* kGuid = "7bd7678b-b521-4f73-b95b-ecd9a0b9b221";
    void Store(const std::string& text) { SaveManager::SetPersistentVariable<std::string>(*eng::Guid::Parse(kGuid), text); }
    // The fallback "?" is not a record, so a variable that was never written cannot pass for an
    // expected JSON text.
    static std::string Stored() { return SaveManager::GetPersistentVariable<std::string>(*eng::Guid::Parse(kGuid), std::string("?")); }
    // A level table of the test's own: targets 100, 100, 100, 200, 300 and the subcategories that
    // levels 2, 4 and 5 unlock (level 5 lists the top's unlock again).
    void UseTable(std::vector<int> numbers = {1, 2, 3, 4, 5}) {
        // Targets and unlocks go by row position, not by level number, so numbers may hold at most
        // five entries. With {1, 2, 4, 5, 6} the row of level 4 is the third one and gets target
        // 100 and no unlocks.
        const std::vector<int> targets{100, 100, 100, 200, 300};
        const std::vector<std::vector<std::string>> unlocks{
            {}, {"unlock-clothing-top"}, {}, {"unlock-clothing-socks", "unlock-accessory-ears"}, {"unlock-clothing-top", "unlock-accessory-back"}};
        auto table = std::make_shared<LevelsDatabase>();
        for (size_t i = 0; i < numbers.size(); ++i) {
            Level row;
            row.level = numbers[i];
            row.levelUpExperience = targets[i];
            row.subcategoriesToUnlock = unlocks[i];
            table->levels.push_back(row);
        }
        // The whole table is replaced, so a second UseTable in the same test leaves nothing of the
        // first.
        levels->levelDatabase = table;
    }
    static int Amount(const char* id) { return Item(id)->GetAmount(); }
};

TEST_F(Levels, ANewSaveStartsAtLevelOneAndIsStoredAtOnce) {
    levels->Load();
    // The text is read before any getter is called, so the write has to come from Load itself.
    EXPECT_EQ(Stored(), R"({"version":"1.0","experience":0,"level":1})");
    EXPECT_EQ(levels->Level(), 1);
    EXPECT_EQ(levels->Experience(), 0);
    EXPECT_EQ(levels->LevelUpTargetExperience(), 100);
}

// Level 3 needs 100 experience and the record holds 130, so 130 - 100 = 30 is carried into level
// 4, whose row asks for 200.
TEST_F(Levels, LevelUpCarriesTheSurplusUnlocksAndReports) {
    UseTable();
    auto recorder = std::make_shared<EventRecorder>();
    AnalyticsEvents::Register(recorder);
    AttributionEvents::Register(recorder);
    levels->analytics = eng::GameObject::Create("Analytics")->AddComponent<PartnerAnalyticsManager>();
    Store(R"({"version":"1.0","experience":130,"level":3})");
    levels->Load();
    // The surplus below only makes sense against this target, so the test stops here if the table
    // was not taken up.
    ASSERT_EQ(levels->LevelUpTargetExperience(), 100);
    levels->LevelUp();
    // Both registrations are static and would otherwise outlast the test. The local pointer still
    // holds the recorder, so its events can be read below.
    AnalyticsEvents::Register(nullptr);
    AttributionEvents::Register(nullptr);

    EXPECT_EQ(levels->Level(), 4);
    EXPECT_EQ(levels->Experience(), 30);
    EXPECT_EQ(levels->LevelUpTargetExperience(), 200);
    EXPECT_EQ(Stored(), R"({"version":"1.0","experience":30,"level":4})");
    EXPECT_EQ(Amount("unlock-clothing-socks"), 1);
    EXPECT_TRUE(Item("unlock-accessory-ears")->GetIsRecentlyUnlock());
    // Listed for level 5 only, so reaching level 4 must not grant it.
    EXPECT_EQ(Amount("unlock-accessory-back"), 0);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"TL_Level_Up", "LevelUp"}));
}

// 80 of 100 would leave -20 if the target were simply subtracted; the new level starts at 0
// instead.
TEST_F(Levels, LevelUpBelowTheTargetStartsTheNextLevelEmpty) {
    UseTable();
    Store(R"({"version":"1.0","experience":80,"level":3})");
    levels->Load();
    levels->LevelUp();
    EXPECT_EQ(levels->Experience(), 0);
}

TEST_F(Levels, LoadingGrantsTheSubcategoriesOfEveryLevelReachedAndLeavesOwnedOnesAlone) {
    UseTable();
    // Owned before loading, and listed by levels 2 and 5, both reached. Its amount still has to be
    // 1 afterwards, and it must not be marked as a recent unlock.
    Item("unlock-clothing-top")->SetAmount(1);
    Store(R"({"version":"1.0","experience":0,"level":5})");
    levels->Load();
    for (const char* id : {"unlock-clothing-top", "unlock-clothing-socks", "unlock-accessory-ears", "unlock-accessory-back"})
        EXPECT_EQ(Amount(id), 1) << id;
    EXPECT_FALSE(Item("unlock-clothing-top")->GetIsRecentlyUnlock());
    EXPECT_TRUE(Item("unlock-accessory-back")->GetIsRecentlyUnlock());
    // No row of the table lists this one, so loading must leave it at 0.
    EXPECT_EQ(Amount("unlock-clothing-full"), 0);
}

TEST_F(Levels, BoostsOfNothingChangeNothing) {
    levels->Load();
    // Each entry is {experience before, experience after, amount added}.
    std::vector<std::vector<int>> raised;
    const auto subscription = levels->onExperienceBoosted.Subscribe(
        [&raised](int previous, int now, int value, eng::Vector3, ParticlesOrigin) { raised.push_back({previous, now, value}); });
    levels->BoostExperience(0, {}, ParticlesOrigin::World);
    levels->BoostExperience(-5, {}, ParticlesOrigin::World);
    EXPECT_TRUE(raised.empty());
    levels->BoostExperience(25, {}, ParticlesOrigin::World);
    levels->BoostExperience(10, {}, ParticlesOrigin::World);
    // Comparing the whole list also proves that two boosts raised exactly two events: 0 + 25 = 25,
    // then 25 + 10 = 35.
    EXPECT_EQ(raised, (std::vector<std::vector<int>>{{0, 25, 25}, {25, 35, 10}}));
    // The test never asks for a save; boosting writes the record by itself. 35 is below the first
    // target, so the level stays 1.
    EXPECT_EQ(Stored(), R"({"version":"1.0","experience":35,"level":1})");
}

TEST_F(Levels, TheTableAnswersLevelsAndSubcategories) {
    UseTable();
    const LevelsDatabase& table = *levels->levelDatabase;
    EXPECT_EQ(table.GetNextLevel(3), 4);
    // The last level is its own successor, so callers get no level beyond the table.
    EXPECT_EQ(table.GetNextLevel(5), 5);
    // -1 means that the table has no row for the level.
    EXPECT_EQ(table.GetLevelUpExperience(9), -1);
    EXPECT_EQ(levels->GetLastLevel(), 5);
    // Levels 2 and 5 both list the top; the later row is the answer.
    EXPECT_EQ(levels->GetLevelForSubcategoryToUnlock(*Item("unlock-clothing-top")), 5);
    EXPECT_EQ(levels->GetLevelForSubcategoryToUnlock(*Item("unlock-clothing-gloves")), -1);
    // The dress-up catalogues ask the level table through the registration.
    EXPECT_EQ(hub->GetLevelForSubcategoryToUnlock(AccessoryType::Ears), 4);
}

// The third row holds level 4 where 3 is due, and the message counts rows from one: "row 3 is
// level 4".
TEST_F(Levels, ATableWithAGapIsReportedWhenItLoads) {
    UseTable({1, 2, 4, 5, 6});
    levels->Load();
    EXPECT_EQ(Count(eng::LogLevel::Error, "row 3 is level 4"), 1);
    UseTable();
    levels->Load();
    // The log still holds the first load's error, so a count of 1 means that the second load, with
    // the unbroken table, added none.
    EXPECT_EQ(Count(eng::LogLevel::Error, "without gaps"), 1);
}

TEST_F(Levels, AnUnreadableRecordIsKeptAsideAndTheGameStartsAfresh) {
    Store("{not a level");
    levels->Load();
    // The original text must survive under its own key, because the stored record is replaced by a
    // fresh one in the same load.
    EXPECT_EQ(eng::PlayerPrefs::GetString(LevelManager::UnreadableKey, ""), "{not a level");
    EXPECT_EQ(Count(eng::LogLevel::Error, "LevelSaveData.Unreadable"), 1);
    EXPECT_EQ(levels->Level(), 1);
    EXPECT_EQ(Stored(), R"({"version":"1.0","experience":0,"level":1})");
}

TEST_F(Levels, AnUnreadableRecordThatCannotBeKeptAsideIsNeverOverwritten) {
    Store("{not a level");
    {
        // The full disk covers Load only. The boost after this block runs without it, so the
        // record stays untouched because the manager remembers the failure, not because writing is
        // still impossible.
        eng::test::FullDisk full;
        levels->Load();
    }
    levels->BoostExperience(40, {}, ParticlesOrigin::World);
    EXPECT_EQ(Stored(), "{not a level");
    // Play goes on in memory: the experience counts although it is not stored.
    EXPECT_EQ(levels->Experience(), 40);
    EXPECT_EQ(Count(eng::LogLevel::Error, "nothing is written over it"), 1);
}

TEST_F(Levels, ABoosterGivesItsValueFromItsOwnPlace) {
    levels->Load();
    eng::GameObject* object = eng::GameObject::Create("Booster");
    // Three different coordinates, so the y checked below cannot match by a mix-up of axes.
    object->transform().SetPosition({1.f, 2.f, 3.f});
    auto* booster = object->AddComponent<ExperienceBooster>();
    booster->boostValue = 15;
    booster->levelManager = levels;
    engine->Step();
    eng::Vector3 from;
    const auto subscription = levels->onExperienceBoosted.Subscribe(
        [&from](int, int, int, eng::Vector3 at, ParticlesOrigin) { from = at; });
    booster->Boost();
    EXPECT_EQ(levels->Experience(), 15);
    EXPECT_EQ(from.y, 2.f);
}

// The level is also kept as "System" "Level", which the analytics events and the cloud save's
// panels read: it follows the partner's level from the first load on, in saves made before too.
struct KeptLevelCase {
    const char* name;
    const char* record;   // the stored level record; none for a new save
    int keptBefore;       // "System" "Level" as the save holds it
    int levelUps;
    int level;
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const KeptLevelCase& c, std::ostream* os) { *os << c.name; }

// A suite of its own, so the table of cases runs for this test and not for the plain Levels tests.
class KeptLevels : public Levels, public ::testing::WithParamInterface<KeptLevelCase> {};

TEST_P(KeptLevels, FollowThePartnersLevel) {
    const KeptLevelCase& c = GetParam();
    UseTable();
    // Set before Load, so a wrong number such as 9 against a record of level 3 has to be corrected
    // by loading alone.
    SaveManager::SetPersistentVariable<int32_t>("System", "Level", c.keptBefore);
    if (c.record != nullptr) Store(c.record);
    levels->Load();
    // With no level-ups the value must already be right after Load. In the LevelUps case it
    // follows twice: 2, 3, 4.
    for (int i = 0; i < c.levelUps; ++i) levels->LevelUp();
    EXPECT_EQ(levels->Level(), c.level);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>("System", "Level", -1), c.level);
}

// The last argument makes the case name part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Saves, KeptLevels,
    ::testing::Values(KeptLevelCase{"NewSave", nullptr, 0, 0, 1},
                      KeptLevelCase{"SaveFromBeforeTheLevelWasKept", R"({"version":"1.0","experience":10,"level":4})", 0, 0, 4},
                      KeptLevelCase{"AStaleKeptLevelIsCorrected", R"({"version":"1.0","experience":10,"level":3})", 9, 0, 3},
                      KeptLevelCase{"LevelUps", R"({"version":"1.0","experience":0,"level":2})", 2, 2, 4},
                      KeptLevelCase{"UnreadableRecordStartsAtOne", "{not a level", 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The game runs at level 1 here, but the old record is still stored. Writing 1 over the 6 would
// make the kept level disagree with a record that may yet be recovered, so even a later boost
// leaves it.
TEST_F(Levels, AnUnreadableRecordThatCannotBeKeptAsideLeavesTheKeptLevelAlone) {
    SaveManager::SetPersistentVariable<int32_t>("System", "Level", 6);
    Store("{not a level");
    {
        eng::test::FullDisk full;
        levels->Load();
    }
    levels->BoostExperience(40, {}, ParticlesOrigin::World);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>("System", "Level", -1), 6);
}

}  // namespace
}  // namespace bm::test
