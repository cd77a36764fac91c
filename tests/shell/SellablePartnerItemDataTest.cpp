/*
 * Exercises records that link a sellable item to an inventory entry, together with the saved form
 * of SaveIdentity. Items tests mostly get their record from ShellWorld::Record, which writes a
 * data file and loads it, so the link to the entry runs through the id in that file. A test then
 * acts on the record and checks the outcome through it, through Entry, or through the error log of
 * the fixture. Tests about prices pass in a FakeStore, whose products are keyed by the entry's
 * name. The thumbnail tests also work with the shared texture resources.
 */
#include <gtest/gtest.h>

#include "platform/engine/TextureResources.h"
#include "shell/items/SaveIdentity.h"
#include "tests/shell/ShellTestSupport.h"

namespace bm::test {
namespace {

using Items = ShellWorld;

TEST_F(Items, RecordFindsItsInventoryEntryOfTheGamesType) {
    auto record = Record(3);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->InventoryData(), nullptr);
    // Compares pointers, not contents: the record must hand out the database's own object, so that
    // a change made through it is seen by other users of the entry.
    EXPECT_EQ(record->InventoryData(), Entry(3).get());
    EXPECT_EQ(record->InventoryUniqueID(), "e3");
    EXPECT_FALSE(record->IsAnythingMissing());
}

TEST_F(Items, AddingKeepsOrSetsTheRecentFlagAsAsked) {
    auto record = Record(1);
    record->SetRecentlyUnlocked(true);
    record->AddItemToInventory(1, false);
    EXPECT_TRUE(record->IsRecentlyUnlocked()) << "false leaves the flag as it was";
    EXPECT_EQ(record->GetAmountFromInventory(), 1);

    auto other = Record(2);
    other->AddItemToInventory(2, true);
    EXPECT_TRUE(other->IsRecentlyUnlocked());
    EXPECT_EQ(other->GetAmountFromInventory(), 2);
    // The entry already holds 2, and 2 + 9 = 11 is cut to 5, the amount ShellWorld::SetUp passes
    // to Item for each entry.
    other->AddItemToInventory(9, false);
    EXPECT_EQ(other->GetAmountFromInventory(), 5) << "the entry's top amount";
}

TEST_F(Items, SpendingMoreThanOwnedLeavesZero) {
    auto record = Record(1);
    record->AddItemToInventory(2, false);
    EXPECT_TRUE(record->ExistsInInventory());
    // Owning 2 and spending 3 must stop at 0, not go to -1 and not be refused with 2 left.
    record->SpendItemFromInventory(3);
    EXPECT_EQ(record->GetAmountFromInventory(), 0);
    EXPECT_FALSE(record->ExistsInInventory());
}

TEST_F(Items, ResetLeavesNoAmountNoFlagAndNoFirstUnlockDate) {
    auto record = Record(4);
    record->AddItemToInventory(1, true);
    // Proves that a date was set before the reset; without it the checks below would also pass on
    // an entry that never had one.
    ASSERT_EQ(record->GetFirstUnlockDate(), eng::DateTime(2024, 3, 5, 9, 30, 0));
    record->ResetItemFromInventory();
    EXPECT_EQ(record->GetAmountFromInventory(), 0);
    EXPECT_FALSE(record->IsRecentlyUnlocked());
    EXPECT_EQ(record->GetFirstUnlockDate(), eng::DateTime::MinValue());
    // The entry keeps its date as text, and an empty text is what the record reads back as
    // MinValue.
    EXPECT_EQ(Entry(4)->GetFirstUnlockDate(), "");
}

TEST_F(Items, FirstUnlockDateReadsBackAsTheMomentOfTheFirstWrite) {
    auto record = Record(5);
    // The clock starts at 09:30:00 and moves before the first write, so a date taken when the
    // record was loaded would show second 0 instead of 12.
    AdvanceClock(12.0);
    record->AddItemToInventory(1, false);
    EXPECT_EQ(record->GetFirstUnlockDate(), eng::DateTime(2024, 3, 5, 9, 30, 12));
}

TEST_F(Items, PhotoboothFlagLivesInTheEntrysStoredValues) {
    auto record = Record(6);
    EXPECT_FALSE(record->WasUsedInPhotobooth());
    record->SetUsedInPhotobooth(true);
    EXPECT_TRUE(record->WasUsedInPhotobooth());
    EXPECT_TRUE(Entry(6)->StoredData().Values()->UsedInPhotobooth());
}

TEST_F(Items, MissingEntryLogsAndAnswersNeutralValues) {
    // An entry of -1 leaves inventoryData out of the file, so the record itself loads but has
    // nothing to point at. Its file name, r-1u, appears in the expected log line.
    auto record = Record(-1);
    ASSERT_NE(record, nullptr);
    FakeStore store;
    EXPECT_EQ(record->GetAmountFromInventory(), 0);
    EXPECT_FALSE(record->ExistsInInventory());
    EXPECT_FALSE(record->IsRecentlyUnlocked());
    EXPECT_EQ(record->GetPriceFromStore(&store), 0);
    EXPECT_FALSE(record->TryBuyingItemFromStore(&store));
    EXPECT_FALSE(record->UsesDefaultCurrency(&store));
    record->AddItemToInventory(1, true);
    record->SpendItemFromInventory(1);
    record->ResetItemFromInventory();
    // Nine guarded operations, one line: the record's fault is reported once.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "<color=red> MISSING INVENTORY DATA: </color>r-1u<color=#ADFF2F> [ASSIGN]</color>"), 1);
    EXPECT_TRUE(store.bought.empty());
}

TEST_F(Items, DataCheckReportsBothAMissingIdAndAMissingEntry) {
    // The empty id also changes the path to Records/r-1, so this record does not share a file with
    // the r-1u one.
    auto record = Record(-1, "");
    EXPECT_TRUE(record->IsAnythingMissing());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "<color=red> MISSING UINIQUE ID: </color>"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "MISSING INVENTORY DATA"), 1);
}

TEST_F(Items, PriceIsWhatTheStoreChargesTruncated) {
    auto record = Record(7);
    FakeStore store;
    // The first price counts, cut down rather than rounded: 12.9 gives 12, not 13, and the 3 is
    // not added.
    store.products["Entry7"].prices = {12.9, 3};
    EXPECT_EQ(record->GetPriceFromStore(&store), 12);
    store.products["Entry7"].defaultCurrency = true;
    EXPECT_TRUE(record->UsesDefaultCurrency(&store));
    EXPECT_TRUE(record->TryBuyingItemFromStore(&store));
    EXPECT_EQ(store.bought, (std::vector<std::string>{"Entry7 x1"}));
}

TEST_F(Items, PriceWithoutStoreOrProductLogsMissingStoreData) {
    auto record = Record(8);
    FakeStore store;
    EXPECT_EQ(record->GetPriceFromStore(nullptr), 0);
    EXPECT_EQ(record->GetPriceFromStore(&store), 0);
    store.products["Entry8"].prices = {};
    EXPECT_EQ(record->GetPriceFromStore(&store), 0) << "a product without costs";
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "<color=red> MISSING STORE DATA: </color>r8u<color=#ADFF2F> [ADD TO STORE]</color>"), 2);
}

TEST(SaveIdentity, EmptySlotIsTwoEmptyTextsInSavedJson) {
    EXPECT_EQ(eng::RecordJson::ToJson(SaveIdentity{}), R"({"uniqueID":"","name":""})");
    EXPECT_EQ(eng::RecordJson::ToJson(SaveIdentity{"top-1", "StripedTop"}), R"({"uniqueID":"top-1","name":"StripedTop"})");
}

}  // namespace
}  // namespace bm::test

namespace bm::test {
namespace {

TEST_F(Items, ThumbnailLoadsOnceAndAgainAfterUnloading) {
    // Texture resources are reached through static calls and outlive a test, so they are emptied
    // here and again at the end.
    eng::TextureResources::UnloadAll();
    eng::Texture picture(2, 2, eng::TextureFormat::RGB24);
    picture.Pixels()[0] = 200;
    eng::test::WriteFile(folder.path() / "data/Thumbnails/Top.png", picture.EncodeToPNG());
    // The thumbnail path is written without the data folder and without the .png ending of the
    // file saved above.
    WriteData("Records/withThumb", {{"$type", "TestItemData"}, {"uniqueID", "t"}, {"inventoryData", "e1"},
                                    {"thumbnailResourcePath", "Thumbnails/Top"}});
    auto record = eng::DataAssets::Load<TestItemData>("Records/withThumb");
    const auto first = record->Thumbnail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Pixels()[0], 200);
    EXPECT_EQ(record->Thumbnail(), first);
    EXPECT_EQ(eng::TextureResources::LoadCount(), 1);
    // Drops the picture the record holds, so the next Thumbnail call has to load it anew and the
    // load count goes from 1 to 2.
    record->UnloadRuntimeCacheProperties();
    EXPECT_NE(record->Thumbnail(), nullptr);
    EXPECT_EQ(eng::TextureResources::LoadCount(), 2);
    eng::TextureResources::UnloadAll();
}

TEST_F(Items, MissingThumbnailIsLoggedAndGivesNothing) {
    auto record = Record(2);
    record->thumbnailResourcePath = "Thumbnails/Nowhere";
    EXPECT_EQ(record->Thumbnail(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Thumbnails/Nowhere"), 1);
}

}  // namespace
}  // namespace bm::test
