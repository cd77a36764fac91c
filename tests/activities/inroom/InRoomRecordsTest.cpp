/*
 * Checks the data behind the in-room activities without opening a scene: the two meters and their
 * stored records, the food and plant records, and the catalogue that looks foods up or draws one
 * at random. InRoomRecords clears the inventory database and the data assets around each test,
 * because tests edit loaded records in place and such an edit must not reach the next one.
 * FoodCatalogue adds a loaded catalogue on top of that.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "activities/inroom/ActivityData.h"
#include "activities/inroom/ConsumableRecords.h"
#include "activities/inroom/EatingActivityDatabaseManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/services/ServicesTestSupport.h"

namespace bm::test {
namespace {

class InRoomRecords : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        // The shared state is dropped before the base setup runs, and again in TearDown after the
        // base teardown, so neither a previous test nor this one leaves records behind.
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        ServicesWorld::SetUp();
        manager = eng::GameObject::Create("Activities")->AddComponent<PartnerActivitiesManager>();
        // One frame lets the new component do its first-frame work before a test calls it.
        engine->Step();
    }
    void TearDown() override {
        ServicesWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }
    PartnerActivitiesManager* manager = nullptr;
};

// ---- Meters ----------------------------------------------------------------------------------

struct BoostCase {
    const char* name;
    int start;
    int boost;
    int expected;
};
void PrintTo(const BoostCase& c, std::ostream* os) { *os << c.name; }

class MeterBoosts : public InRoomRecords, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(MeterBoosts, RaiseByPositiveAmountsAndStopAtOneHundred) {
    const BoostCase c = GetParam();
    // Load puts the meter back to zero, so the starting value has to be set after it; the other
    // way round each case would begin at 0.
    manager->Load();
    manager->eatingActivity.SetValue(c.start);
    manager->Boost(c.boost, Activity::Eating);
    EXPECT_EQ(manager->GetActivityValue(Activity::Eating), c.expected);
    EXPECT_EQ(manager->GetActivityValue(Activity::Gardening), 0);
}
// 90 + 30 would be 120 and stops at 100, while -5 is ignored, not subtracted, so 40 stays 40. The
// Gardening check above shows that a boost reaches just the activity it names.
INSTANTIATE_TEST_SUITE_P(Eating, MeterBoosts,
                         ::testing::Values(BoostCase{"Zero", 40, 0, 40}, BoostCase{"Negative", 40, -5, 40},
                                           BoostCase{"PastTheTop", 90, 30, 100}, BoostCase{"AtTheTop", 100, 30, 100},
                                           BoostCase{"Within", 10, 30, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InRoomRecords, AValueThatIsNoActivityReadsZeroAndBoostsNothing) {
    manager->Load();
    const auto unknown = static_cast<Activity>(7);
    manager->Boost(30, unknown);
    EXPECT_EQ(manager->GetActivityValue(unknown), 0);
    EXPECT_EQ(manager->GetActivityValue(Activity::Eating), 0);
    EXPECT_EQ(manager->GetActivityValue(Activity::Gardening), 0);
    // The valid boost shows that the zeros above come from the refused value and not from a
    // manager that ignores all boosts. It must not leak into the unknown activity either.
    manager->Boost(30, Activity::Gardening);
    EXPECT_EQ(manager->GetActivityValue(Activity::Gardening), 30);
    EXPECT_EQ(manager->GetActivityValue(unknown), 0);
}

struct ClampCase {
    int set;
    int expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.set; }
class MeterClamps : public InRoomRecords, public ::testing::WithParamInterface<ClampCase> {};
TEST_P(MeterClamps, SetValueKeepsTheMeterWithinItsRange) {
    manager->gardeningActivity.SetValue(GetParam().set);
    EXPECT_EQ(manager->gardeningActivity.Value(), GetParam().expected);
}
// GoogleTest names cannot hold a minus sign, so -3 is spelled SetMinus3.
INSTANTIATE_TEST_SUITE_P(Values, MeterClamps, ::testing::Values(ClampCase{-3, 0}, ClampCase{250, 100}, ClampCase{55, 55}),
                         [](const auto& info) { return "Set" + std::string(info.param.set < 0 ? "Minus" : "") + std::to_string(std::abs(info.param.set)); });

TEST_F(InRoomRecords, AnEmptyEndDateReadsAsTheEarliestDateAndASetOneRoundTrips) {
    ActivitySaveData record;
    EXPECT_EQ(record.GetEndDateTime(), eng::DateTime::MinValue());
    const eng::DateTime end(2024, 1, 2, 3, 4, 5);
    record.SetEndDateTime(end);
    // Pins the stored text form, with seven decimals for the fraction of a second. The loading
    // test below feeds the same form back in, so a change here would also affect records already
    // saved.
    EXPECT_EQ(record.endDateTime, "2024-01-02 03:04:05.0000000");
    EXPECT_EQ(record.GetEndDateTime(), end);
}

TEST_F(InRoomRecords, LoadingReadsTheStoredRecordButStartsTheMeterAtZeroAndWritesNothing) {
    SaveManager::SetPersistentVariable<std::string>(
        *eng::Guid::Parse("c28c43fd-2196-475e-837b-846fe9e68fcd"), R"({"version":"1.0","endDateTime":"2024-01-02 03:04:05.0000000"})");
    // A value other than zero, so that the reset by Load can be seen. The end date survives the
    // load; the meter's 70 does not.
    manager->eatingActivity.SetValue(70);
    manager->Load();
    EXPECT_EQ(manager->eatingActivity.Value(), 0);
    ASSERT_TRUE(manager->eatingActivity.SaveData().has_value());
    EXPECT_EQ(manager->eatingActivity.SaveData()->GetEndDateTime(), eng::DateTime(2024, 1, 2, 3, 4, 5));
    manager->Boost(20, Activity::Gardening);
    // Reads the gardening record directly from its persistent variable, bypassing the manager, so
    // that a write made by Load or Boost would show up here.
    const PersistentVariable<std::string> gardening("4315d349-9c29-4d67-9c5b-317be89226b8", "User", "DELETEGardeningActivityData");
    EXPECT_EQ(gardening.Value(), "");
}

TEST_F(InRoomRecords, AnUnreadableStoredMeterRecordIsKeptAsideAndLeftInPlace) {
    // The text breaks off inside an array, so it cannot be parsed as JSON.
    const std::string broken = "{\"version\": [1";
    SaveManager::SetPersistentVariable<std::string>(*eng::Guid::Parse("4315d349-9c29-4d67-9c5b-317be89226b8"), broken);
    manager->Load();
    // The unreadable text is copied to a preference whose key is the prefix plus the variable's
    // name, and the original stays where it was. The meter still gets a usable record, so callers
    // need not handle a missing one.
    EXPECT_EQ(eng::PlayerPrefs::GetString(std::string(PartnerActivitiesManager::UnreadableKeyPrefix) + "DELETEGardeningActivityData"), broken);
    EXPECT_EQ(log->Count("record could not be read"), 1);
    EXPECT_TRUE(manager->gardeningActivity.SaveData().has_value());
    const PersistentVariable<std::string> gardening("4315d349-9c29-4d67-9c5b-317be89226b8", "User", "DELETEGardeningActivityData");
    EXPECT_EQ(gardening.Value(), broken);
}

// ---- Consumable records ----------------------------------------------------------------------

std::shared_ptr<FoodConsumableData> Apple() { return eng::DataAssets::Load<FoodConsumableData>("ScriptableObjectsRuntime/Food/Apple"); }

TEST_F(InRoomRecords, AFoodRecordLoadsItsTemplateOnceAndKeepsIt) {
    auto apple = Apple();
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->StatIncreaseAmount(), 25);
    const auto prefab = apple->InstanceablePrefab();
    ASSERT_NE(prefab, nullptr);
    // The same pointer on the second call shows that the record kept its template. Once the cache
    // is unloaded, the next call has to load it again and not return null.
    EXPECT_EQ(apple->InstanceablePrefab(), prefab);
    EXPECT_FALSE(apple->IsAnythingMissing());
    apple->UnloadRuntimeCacheProperties();
    EXPECT_NE(apple->InstanceablePrefab(), nullptr);
}

TEST_F(InRoomRecords, ANegativeStatIncreaseIsTheOnlyGapLogged) {
    auto apple = Apple();
    ASSERT_NE(apple, nullptr);
    apple->statIncreaseAmount = -1;
    // Cleared after the record is loaded, so the counts cover the check alone. A single error in
    // total proves that neither the icon nor the template was reported as well.
    log->Clear();
    EXPECT_TRUE(apple->IsAnythingMissing());
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log->Count("<color=red> MISSING STAT INCREASE AMOUNT: </color>Apple<color=#ADFF2F> [ADD]</color>"), 1);
}

TEST_F(InRoomRecords, AMissingTemplateAndIconAreEachLogged) {
    auto apple = Apple();
    ASSERT_NE(apple, nullptr);
    // The paths change before this test asks for the template or the icon. A record keeps a
    // template it has loaded, so a path changed later could go unnoticed.
    apple->instaceablePrefabResourcePath = "InRoom/Prefabs/NoSuchFood";
    apple->thumbnailResourcePath = "Thumbnails/NoSuchFood";
    log->Clear();
    // The check must not stop at the first gap: both messages are expected from this one call.
    EXPECT_TRUE(apple->IsAnythingMissing());
    EXPECT_EQ(log->Count("<color=red> MISSING ICON: </color>Apple<color=#ADFF2F> [ASSIGN]</color>"), 1);
    EXPECT_EQ(log->Count("<color=red> MISSING PREFAB: </color>Apple<color=#ADFF2F> [ASSIGN]</color>"), 1);
    EXPECT_EQ(log->Count("MISSING STAT"), 0);
}

TEST_F(InRoomRecords, BloomingDateAddsTheBloomingTimeToTheGameTime) {
    PlantData plant;
    plant.bloomingTimeInDays = 1.f;
    plant.bloomingTimeInHours = 2.5f;
    // The argument is a shift, not a date. Current time less the shift already in force gives the
    // unshifted clock, and the wanted date less that clock is the new shift, so the result is
    // right even when an earlier shift is active.
    NTimeManager::OverwriteCurrentTime(eng::DateTime(2024, 1, 1) - NTimeManager::CurrentTime() + NTimeManager::OverwrittenTime());
    // One day plus 2.5 hours is 26.5 hours, which takes midnight on 1 January to 02:30 on 2
    // January.
    EXPECT_EQ(plant.GenerateBloomingDate(), eng::DateTime(2024, 1, 2, 2, 30, 0));
}

// ---- Food catalogue --------------------------------------------------------------------------

class FoodCatalogue : public InRoomRecords {
protected:
    void SetUp() override {
        InRoomRecords::SetUp();
        catalogue = eng::GameObject::Create("Foods")->AddComponent<EatingActivityDatabaseManager>();
        // Loading is a routine, so frames have to pass before the list is filled. If it is not
        // done within 10 frames, the fatal failure in SetUp makes GoogleTest skip the test body.
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 10));
    }
    EatingActivityDatabaseManager::FoodList Named(std::initializer_list<const char*> names) const {
        EatingActivityDatabaseManager::FoodList list;
        // A name that matches nothing would put a null entry in the list, so the names must be
        // spelled as in the catalogue.
        for (const char* n : names) list.push_back(catalogue->GetFoodConsumableDataByName(n));
        return list;
    }
    EatingActivityDatabaseManager* catalogue = nullptr;
};

TEST_F(FoodCatalogue, LoadsEveryFoodAndFindsThemByEachKey) {
    ASSERT_EQ(catalogue->Foods().size(), 3u);
    const auto carrot = catalogue->GetFoodConsumableDataByName("Carrot");
    ASSERT_NE(carrot, nullptr);
    EXPECT_EQ(catalogue->GetFoodConsumableDataByUniqueID("rec-food-carrot"), carrot);
    EXPECT_EQ(catalogue->GetFoodConsumableDataByInventoryUniqueID("food-carrot"), carrot);
    // Names are case-sensitive, and a key without a match gives null, not some default food.
    EXPECT_EQ(catalogue->GetFoodConsumableDataByName("carrot"), nullptr);
    EXPECT_EQ(catalogue->GetFoodConsumableDataByUniqueID(""), nullptr);
}

TEST_F(FoodCatalogue, ThePremiumFilterAndTheRemovalsChooseTheCandidates) {
    // The choice is random, so each rule is repeated over 20 fixed seeds. A rule that held by luck
    // for one seed would likely break for another, and fixed seeds keep a failure repeatable.
    for (int seed = 0; seed < 20; ++seed) {
        eng::Random::InitState(static_cast<uint32_t>(seed));
        EXPECT_EQ(catalogue->GetRandomFoodData(true, nullptr)->name, "Cupcake");
        EXPECT_FALSE(catalogue->GetRandomFoodData(false, nullptr)->IsPremium());
        const auto apple = Named({"Apple"});
        EXPECT_EQ(catalogue->GetRandomFoodData(false, &apple)->name, "Carrot");
        const auto two = Named({"Apple", "Cupcake"});
        EXPECT_EQ(catalogue->GetRandomFoodData(&two)->name, "Carrot");
    }
    const auto plain = Named({"Apple", "Carrot"});
    // With Apple and Carrot removed, only the premium Cupcake is left. The filter still applies,
    // so the answer is null and not a food of the wrong kind.
    EXPECT_EQ(catalogue->GetRandomFoodData(false, &plain), nullptr);
}

TEST_F(FoodCatalogue, EachListedFoodIsRemovedOnceAndEveryFoodCanComeUp) {
    // The list is now Apple, Carrot, Cupcake, Apple. Removing Apple takes out one entry, which
    // leaves three candidates with an Apple still among them.
    catalogue->foodConsumableDatas.push_back(catalogue->GetFoodConsumableDataByName("Apple"));   // listed twice
    const auto apple = Named({"Apple"});
    bool appleSeen = false;
    std::set<std::string> seen;
    for (int seed = 0; seed < 60; ++seed) {
        eng::Random::InitState(static_cast<uint32_t>(seed));
        appleSeen = appleSeen || catalogue->GetRandomFoodData(&apple)->name == "Apple";
        seen.insert(catalogue->GetRandomFoodData()->name);
    }
    EXPECT_TRUE(appleSeen);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(FoodCatalogue, AnEmptyCatalogueGivesNoFood) {
    catalogue->foodConsumableDatas.clear();
    EXPECT_EQ(catalogue->GetRandomFoodData(), nullptr);
    EXPECT_EQ(catalogue->GetRandomFoodData(true, nullptr), nullptr);
    // The overloads are checked separately because an empty list has no valid index to draw,
    // whichever way the call comes in.
    EXPECT_EQ(catalogue->GetRandomFoodData(false, false, nullptr), nullptr);
}

TEST_F(FoodCatalogue, CheatsGiveOneOfEachAndResetThemAll) {
    // The cheat must both add one of each food and mark it as recently unlocked; the reset has to
    // undo the two together, or a food with none owned would still show as new.
    catalogue->CheatGiveAll(true);
    for (const auto& food : catalogue->Foods()) {
        EXPECT_EQ(food->GetAmountFromInventory(), 1) << food->name;
        EXPECT_TRUE(food->IsRecentlyUnlocked()) << food->name;
    }
    catalogue->CheatResetAll();
    for (const auto& food : catalogue->Foods()) {
        EXPECT_EQ(food->GetAmountFromInventory(), 0) << food->name;
        EXPECT_FALSE(food->IsRecentlyUnlocked()) << food->name;
    }
}

}  // namespace
}  // namespace bm::test
