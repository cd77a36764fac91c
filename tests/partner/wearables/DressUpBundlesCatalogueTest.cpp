/*
 * Checks the bundle catalogue on the game's own data: loading, lookups, the random offer and the
 * cheats. The offer tests give bundles, or the items inside them, to the inventory until just the
 * wanted ones are left to sell, then draw many times. Ownership lives in the inventory, which the
 * fixture resets around each test, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"
#include "tests/partner/wearables/GameWardrobeTestSupport.h"

namespace bm::test {
namespace {

using Bundles = GameWardrobe;

TEST_F(Bundles, LoadTheGameBundlesWhoseItemsAreTheCataloguesOwnRecords) {
    ASSERT_EQ(bundles->TotalBundlesCount(), 3);
    EXPECT_EQ(&bundles->GetAllBundles(), &bundles->DressUpBundlesList()) << "the catalogue's own list";
    const auto winter = Bundle("WinterBundle");
    ASSERT_NE(winter, nullptr);
    const auto items = winter->BundleItems();
    // Guards the fixed positions 0, 3 and 4 read below, which cover a garment, an accessory and a
    // hair style.
    ASSERT_EQ(items.size(), 5u);
    // Addresses are compared, not names. A bundle holding its own copies would pass a comparison
    // of names, but owning the catalogue's record would then not count for the bundle.
    EXPECT_EQ(items[0].get(), Cloth("WoolJumper").get());
    EXPECT_EQ(items[3].get(), Accessory("BeanieHat").get());
    EXPECT_EQ(items[4].get(), Hair("CurlyHair").get());
    for (const auto& bundle : bundles->DressUpBundlesList())
        EXPECT_EQ(bundle->BundleItems().size(), bundle->bundleItems.size()) << bundle->name << ": every path names a record";
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(Bundles, LookupsFindTheFirstMatchByUniqueIdNameOrInventoryIdElseNone) {
    const auto garden = Bundle("GardenBundle");
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(bundles->GetBundleByUniqueID("rec-bundle-garden"), garden);
    EXPECT_EQ(bundles->GetBundleByInventoryID("bundle-garden"), garden);
    EXPECT_EQ(bundles->GetBundleByUniqueID("bundle-garden"), nullptr) << "an inventory id is not a record id";
    EXPECT_EQ(bundles->GetBundleByUniqueID("no-such-bundle"), nullptr);
    EXPECT_EQ(bundles->GetBundleByName("NoSuchBundle"), nullptr);
    // An empty id matches nothing; it does not act as a wildcard that returns the first bundle.
    EXPECT_EQ(bundles->GetBundleByInventoryID(""), nullptr);
}

TEST_F(Bundles, RandomPickSkipsOwnedAndExcludedBundlesAndGivesNoneWhenAllAreOwned) {
    const auto summer = Bundle("SummerBundle"), winter = Bundle("WinterBundle"), garden = Bundle("GardenBundle");
    std::set<DressUpBundleData*> drawn;
    // The fixed seed makes the draws the same on every run. If the three bundles are drawn evenly,
    // 60 draws miss one of them with a chance of about 3 × (2/3)^60, which is next to nothing.
    eng::Random::InitState(7);
    for (int i = 0; i < 60; ++i) drawn.insert(bundles->GetRandomBundle().get());
    EXPECT_EQ(drawn.size(), 3u) << "every unowned bundle can be drawn";

    summer->AddItemToInventory(1, false);
    // Winter is listed twice and summer is both owned and excluded, so duplicates and overlap must
    // do no harm. Garden is the one bundle left.
    const DressUpBundlesDatabaseManager::List excluded{winter, winter, summer};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(bundles->GetRandomBundle(&excluded), garden) << "owned and excluded are out";
    EXPECT_TRUE(bundles->HaveBundlesToSell());

    // Both unowned bundles are excluded here, so the pick is null even though there is still
    // something to sell. HaveBundlesToSell takes no exclusions and cannot stand in for a null
    // check on the pick.
    const DressUpBundlesDatabaseManager::List all{winter, garden};
    EXPECT_EQ(bundles->GetRandomBundle(&all), nullptr);
    winter->AddItemToInventory(1, false);
    garden->AddItemToInventory(1, false);
    EXPECT_FALSE(bundles->HaveBundlesToSell());
    EXPECT_EQ(bundles->GetRandomBundle(), nullptr);
}

TEST_F(Bundles, ABundleWhoseEveryItemIsOwnedIsNeverOfferedThoughTheBundleIsNot) {
    const auto summer = Bundle("SummerBundle"), winter = Bundle("WinterBundle"), garden = Bundle("GardenBundle");
    summer->AddItemToInventory(1, false);
    garden->AddItemToInventory(1, false);
    EXPECT_TRUE(bundles->HaveBundlesToSell());
    // The items are given one by one and the bundle itself is not, so its own inventory entry
    // stays empty while nothing in it is new to the player.
    for (const auto& item : winter->BundleItems()) item->AddItemToInventory(1, false);
    EXPECT_FALSE(winter->ExistsInInventory());
    EXPECT_FALSE(winter->OffersAnythingNew());
    EXPECT_FALSE(bundles->HaveBundlesToSell());
    EXPECT_EQ(bundles->GetRandomBundle(), nullptr);
    // Puts garden back on sale. A draw now has one valid answer, and a null result can no longer
    // hide whether winter is being skipped.
    garden->ResetItemFromInventory();
    eng::Random::InitState(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(bundles->GetRandomBundle(), garden) << "the sold-out winter bundle is never drawn";
}

TEST_F(Bundles, PremiumBundlesAreStillOffered) {
    // Winter becomes the one premium bundle and the others become owned, so a pick that left
    // premium bundles out would return null. The flag is changed on the loaded records themselves,
    // which the fixture unloads afterwards.
    for (const auto& bundle : bundles->DressUpBundlesList()) {
        bundle->isPremium = bundle->name == "WinterBundle";
        if (!bundle->isPremium) bundle->AddItemToInventory(1, false);
    }
    EXPECT_EQ(bundles->GetRandomBundle(), Bundle("WinterBundle"));
}

TEST_F(Bundles, CheatsOwnEveryBundleWithoutTheNewMarkAndResetThemAll) {
    bundles->CheatGiveAll(true);
    for (const auto& bundle : bundles->DressUpBundlesList()) {
        EXPECT_EQ(bundle->GetAmountFromInventory(), 1) << bundle->name << ": two units, capped at the entry's top amount";
        EXPECT_FALSE(bundle->IsRecentlyUnlocked()) << bundle->name;
    }
    // Owning a bundle through the cheat and owning its contents are separate entries in the
    // inventory.
    EXPECT_FALSE(Cloth("WoolMittens")->ExistsInInventory()) << "the bundled items are not given";
    bundles->CheatResetAll();
    for (const auto& bundle : bundles->DressUpBundlesList()) EXPECT_FALSE(bundle->ExistsInInventory()) << bundle->name;
}

TEST_F(Bundles, RefreshLeavesTheNewItemCountersAlone) {
    for (const auto& bundle : bundles->DressUpBundlesList()) bundle->AddItemToInventory(1, true);
    const eng::RoutineHandle refresh = bundles->StartRoutine(bundles->RefreshRecentlyUnlocked());
    EXPECT_FALSE(refresh.Done()) << "waits a frame";
    // The routine needs engine steps to finish, so the counter is read only once it is done;
    // reading it earlier would pass without testing anything.
    ASSERT_TRUE(engine->StepUntil([&refresh] { return refresh.Done(); }, 3));
    EXPECT_EQ(hub->GlobalDressUpNewItemCounter(), 0);
}

}  // namespace
}  // namespace bm::test
