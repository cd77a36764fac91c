/*
 * Checks the decoration catalogue's lookups, stock test, random picks and new-item counters, and
 * then the saved room layouts built from its records. The tests share a room world whose catalogue
 * starts with some items owned, and they change ownership and flags to steer the results. The
 * layout tests turn catalogue records into a layout, save it into a record, and read back the
 * identifiers and the JSON.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Random.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "tests/rooms/RoomTestSupport.h"

namespace bm::roomstest {
namespace {

using DecorationCatalogue = RoomWorld;

TEST_F(DecorationCatalogue, LookupsMatchTheirOwnKeyAndAnswerNothingOtherwise) {
    EXPECT_EQ(catalogue->GetFurnitureDataByUniqueID("rec-furniture-chair")->name, "AcornChair");
    EXPECT_EQ(catalogue->GetFurnitureDataByName("AcornChair")->UniqueID(), "rec-furniture-chair");
    EXPECT_EQ(catalogue->GetFurnitureDataByName("rec-furniture-chair"), nullptr);   // a name, not an id
    // The inventory's id and the record's own id are different keys: "floor-tile" finds the record
    // "rec-floor-tile".
    EXPECT_EQ(catalogue->GetFloorDataByInventoryUniqueID("floor-tile")->UniqueID(), "rec-floor-tile");
    EXPECT_EQ(catalogue->GetBackgroundDataByName("NightBackground")->UniqueID(), "rec-bg-night");
    EXPECT_EQ(catalogue->GetBackgroundsDataByUniqueID("nobody"), nullptr);
    EXPECT_EQ(catalogue->GetFurnitureDataByUniqueID("rec-furniture-rug")->PlacementType(), FurniturePlacementType::Floor_Large);
    EXPECT_NE(catalogue->GetFurnitureDataByUniqueID("rec-furniture-rug")->InstanceablePrefab(), nullptr);
}

TEST_F(DecorationCatalogue, IsOutOfStockOnlyWhenEverythingIsOwned) {
    EXPECT_FALSE(catalogue->CalculateOutOfStock());
    catalogue->CheatGiveAll(false);
    EXPECT_TRUE(catalogue->CalculateOutOfStock());
    catalogue->CheatResetAll();
    EXPECT_FALSE(catalogue->CalculateOutOfStock());
    // With all three lists empty there is nothing left to own, and that counts as out of stock
    // too.
    catalogue->furniture.clear();
    catalogue->backgrounds.clear();
    catalogue->floors.clear();
    EXPECT_TRUE(catalogue->CalculateOutOfStock());
}

TEST_F(DecorationCatalogue, RandomPicksDrawUnownedRecordsOfTheAskedPremiumFlagMinusExclusions) {
    catalogue->GetFurnitureDataByUniqueID("rec-furniture-lamp")->isPremium = true;
    // The pools below hold the first three furniture only.
    for (const char* owned : {"rec-furniture-shelf", "rec-furniture-throne"})
        catalogue->GetFurnitureDataByUniqueID(owned)->AddItemToInventory(1, false);
    // A fixed seed makes the draws below the same on each run.
    eng::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        // Called without a flag, it draws premium records only: the rug is unowned as well, yet
        // the lamp has to come up all twenty times.
        auto premium = catalogue->GetRandomDecorationData(DecorationType::Furniture, nullptr);
        ASSERT_NE(premium, nullptr);
        EXPECT_EQ(premium->UniqueID(), "rec-furniture-lamp");
    }
    catalogue->GetFurnitureDataByUniqueID("rec-furniture-chair")->AddItemToInventory(1, false);
    const std::vector<std::shared_ptr<DecorationData>> without = {catalogue->GetFurnitureDataByUniqueID("rec-furniture-rug")};
    // With the chair now owned, the rug is the last unowned furniture that is not premium.
    // Excluding it leaves an empty pool, which gives null, not an excluded record.
    EXPECT_EQ(catalogue->GetRandomDecorationData(DecorationType::Furniture, false, &without), nullptr);
    // Every kind in the pool; the starting background and floor are owned from the start.
    ASSERT_TRUE(catalogue->GetBackgroundsDataByUniqueID("rec-bg-meadow")->ExistsInInventory());
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(catalogue->GetRandomDecorationData(DecorationType::None, false, nullptr)->UniqueID());
    // The set must match exactly, so an owned record or the premium lamp among the sixty draws
    // would fail it, and so would a kind that never came up.
    EXPECT_EQ(seen, (std::set<std::string>{"rec-furniture-rug", "rec-bg-night", "rec-floor-tile"}));
}

TEST_F(DecorationCatalogue, TheRefreshCountsFlaggedRecordsButAddsOnlyOwnedOnesToTheHub) {
    // The second argument true marks the item as new; the pick test above passes false to own an
    // item without that mark.
    catalogue->GetFurnitureDataByUniqueID("rec-furniture-chair")->AddItemToInventory(1, true);
    catalogue->GetFurnitureDataByUniqueID("rec-furniture-lamp")->SetRecentlyUnlocked(true);   // flagged, not owned
    catalogue->GetFloorDataByUniqueID("rec-floor-tile")->AddItemToInventory(1, true);
    databases->GlobalDecorationNewItemCounter(5);   // added to, not overwritten
    const eng::RoutineHandle refresh = catalogue->StartRoutine(catalogue->RefreshRecentlyUnlocked());
    // The counters are filled by a routine, so the engine has to step it to its end before they
    // can be read.
    ASSERT_TRUE(engine->StepUntil([&refresh] { return refresh.Done(); }, 10));
    // The chair and the lamp are both flagged, which makes 2 here. The hub gains the owned chair
    // and tile only: 5 + 2 = 7.
    EXPECT_EQ(catalogue->NewFurnitureCount, 2);
    EXPECT_EQ(catalogue->NewFloorCount, 1);
    EXPECT_FALSE(catalogue->HasNewBackground());
    EXPECT_EQ(databases->GlobalDecorationNewItemCounter(), 7);
}

// ---- The layout record ----

RoomLayoutData Layout(const std::string& id, const std::string& floor, std::vector<std::string> furniture,
                      const RoomDecoratorDatabaseManager& catalogue) {
    RoomLayoutData layout;
    layout.roomUniqueID = id;
    layout.roomName = id;
    layout.floor = catalogue.GetFloorDataByUniqueID(floor);
    layout.background = catalogue.GetBackgroundsDataByUniqueID("rec-bg-meadow");
    // The slot's name is made from the furniture's id, so the chair stands in
    // "slot-rec-furniture-chair"; the queries further down rely on that.
    for (const std::string& f : furniture) layout.furniture.push_back({catalogue.GetFurnitureDataByUniqueID(f), "slot-" + f, {}, {}});
    return layout;
}

TEST_F(DecorationCatalogue, ASecondSaveOfARoomReplacesItInPlaceAndANewRoomIsAppended) {
    RoomsLayoutSaveDataManager::RoomsLayoutSaveData record;
    record.SetAndSaveRoomLayout(Layout("a", "rec-floor-oak", {"rec-furniture-chair", "rec-furniture-rug"}, *catalogue));
    record.SetAndSaveRoomLayout(Layout("b", "rec-floor-oak", {}, *catalogue));
    // The second save of "a" changes the floor and leaves out the chair. It must stay at index 0,
    // ahead of "b", with one piece of furniture, so old and new lists are not merged.
    record.SetAndSaveRoomLayout(Layout("a", "rec-floor-tile", {"rec-furniture-rug"}, *catalogue));
    ASSERT_EQ(record.Rooms().size(), 2u);
    EXPECT_EQ(record.Rooms()[0].roomUniqueID, "a");
    EXPECT_EQ(record.Rooms()[0].floorItem.itemUniqueID, "rec-floor-tile");
    EXPECT_EQ(record.Rooms()[0].floorItem.itemName, "TileFloor");
    ASSERT_EQ(record.Rooms()[0].furnitureItems.size(), 1u);
    EXPECT_EQ(record.Rooms()[1].roomUniqueID, "b");

    // The ordered parser keeps the keys as they were written, so this also fixes their order in
    // the saved text.
    const eng::OrderedJson json = eng::OrderedJson::parse(eng::RecordJson::ToJson(record));
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "rooms"}));
    EXPECT_FALSE(record.FurnitureExistsInOtherRooms("rec-furniture-rug", "b"));   // nothing fills roomsData
}

TEST_F(DecorationCatalogue, LayoutQueriesLookAtTheFirstEntry) {
    RoomLayoutData layout = Layout("a", "rec-floor-oak", {"rec-furniture-chair"}, *catalogue);
    // The same chair is now listed twice, first in its own slot and then in "slot-other".
    layout.furniture.push_back({catalogue->GetFurnitureDataByUniqueID("rec-furniture-chair"), "slot-other", {}, {}});
    EXPECT_TRUE(layout.FurnitureIsPlacedInSlot("slot-rec-furniture-chair", "rec-furniture-chair"));
    // The query stops at the first entry with this furniture and compares that entry's slot, so
    // the second placement is not seen. A search by slot, as below, does find it.
    EXPECT_FALSE(layout.FurnitureIsPlacedInSlot("slot-other", "rec-furniture-chair"));
    EXPECT_EQ(layout.SlotsFurniture("slot-other").furnitureData->UniqueID(), "rec-furniture-chair");
    // An unknown slot gives an entry without furniture data, so callers have to test the pointer
    // before using it.
    EXPECT_EQ(layout.SlotsFurniture("slot-none").furnitureData, nullptr);
    EXPECT_TRUE(layout.ConstainsFloor("rec-floor-oak"));
    layout.Reset();
    EXPECT_FALSE(layout.ContainsFurniture("rec-furniture-chair"));
    EXPECT_FALSE(layout.ConstainsBackground("rec-bg-meadow"));
}

}  // namespace
}  // namespace bm::roomstest
