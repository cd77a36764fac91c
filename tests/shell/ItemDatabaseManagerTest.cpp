/*
 * Checks the hub that loads the item catalogues one after another, counts newly unlocked items by
 * group, and passes cheats and subcategory questions on to them. Test catalogues note the start
 * and end of each load and each refresh in a shared event list, then run the real catalogue code.
 * The fixture writes item records, attaches catalogues to the hub's fields and runs its routines
 * to the end on an engine. Records have to be written before the load that should find them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "shell/databases/ItemCatalogue.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "tests/shell/ShellTestSupport.h"

namespace bm::test {
namespace {

// One list shared by all catalogues of a test. Being static, it outlives the test, so SetUp
// empties it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A catalogue of test records from "Catalogues/<name>", noting when its load starts and ends and
// how many records the catalogues loaded before it hold.
class TestCatalogue : public ItemCatalogue {
public:
    TestCatalogue(std::string name_, NewItemCounter counter_) : name(std::move(name_)), counter(counter_) {
        // Registers the record list with the base class, whose load fills it.
        AddList(records, "");
    }
    eng::Routine LoadDataEnumerator() override {
        int before = 0;
        // Counts the records of catalogues whose load has ended. A catalogue joins that list only
        // after its own load, so an overlapping load would show both in the order of events and in
        // a lower count.
        for (const TestCatalogue* other : loaded) before += static_cast<int>(other->records.size());
        Events().push_back("start " + name + " sees " + std::to_string(before));
        co_await ItemCatalogue::LoadDataEnumerator();
        loaded.push_back(this);
        Events().push_back("end " + name);
    }
    eng::Routine RefreshRecentlyUnlocked() override {
        Events().push_back("refresh " + name);
        co_await ItemCatalogue::RefreshRecentlyUnlocked();
    }

    // Holds plain pointers to components of the current engine, so SetUp clears it before the next
    // test loads anything.
    static inline std::vector<const TestCatalogue*> loaded;
    std::vector<std::shared_ptr<TestItemData>> records;
    std::string name;

protected:
    std::string scriptablePath() const override { return "Catalogues/" + name; }
    NewItemCounter Counter() const override { return counter; }

private:
    NewItemCounter counter;
};

// A catalogue whose load breaks off.
class BrokenCatalogue : public TestCatalogue {
public:
    BrokenCatalogue() : TestCatalogue("broken", NewItemCounter::None) {}
    eng::Routine LoadDataEnumerator() override {
        Events().push_back("start broken");
        // Waiting a frame puts the failure in the middle of the running routine rather than at its
        // start.
        co_await eng::NextFrame{};
        throw std::runtime_error("designer data out of reach");
    }
};

class Hub : public ShellWorld {
protected:
    // Defines the three saved counters the hub writes to, one for each group. A test reads one
    // back by category and name, as in User:DressUpNewItemCounter.
    nlohmann::json ExtraDefinitions() const override {
        return {Definition("9d000000-0000-4000-8000-000000000001", "User", "DressUpNewItemCounter", 0, "0"),
                Definition("9d000000-0000-4000-8000-000000000002", "User", "DecorationNewItemCounter", 0, "0"),
                Definition("9d000000-0000-4000-8000-000000000003", "User", "PhotoboothNewItemCounter", 0, "0")};
    }
    void SetUp() override {
        ShellWorld::SetUp();
        Events().clear();
        TestCatalogue::loaded.clear();
        engine = std::make_unique<eng::Engine>();
        root = eng::GameObject::Create("Databases");
        hub = root->AddComponent<ItemDatabaseManager>();
    }
    void TearDown() override {
        // The engine goes first, so its objects are destroyed while the world they were built on
        // is still there.
        engine.reset();
        ShellWorld::TearDown();
    }
    TestCatalogue* Add(const std::string& name, NewItemCounter counter, eng::Ref<BaseDatabaseManager>& field) {
        auto* catalogue = root->AddComponent<TestCatalogue>(name, counter);
        field = catalogue;
        return catalogue;
    }
    // The entry number names the record and also picks the item, so it must be unique across the
    // catalogues of a test. Owned and recent are set separately, which allows an item that is
    // recent but not owned. The recent flag is written last, so it holds whatever SetAmount does
    // to it.
    void Owned(const std::string& catalogue, int entry, bool own, bool recent) {
        WriteRecord("Catalogues/" + catalogue + "/r" + std::to_string(entry), "TestItemData", entry);
        if (own) Entry(entry)->SetAmount(1);
        Entry(entry)->SetIsRecentlyUnlock(recent);
    }
    // The wait is bounded, so a routine that hangs gives false instead of blocking the run. The
    // status is checked as well, because a routine can be done without having finished properly.
    bool RunToEnd(eng::RoutineHandle handle) {
        return engine->StepUntil([&handle] { return handle.Done(); }, 200) && handle.Status() == eng::RoutineStatus::Finished;
    }
    // Fills every catalogue field of the fixture's hub. Bundles and gardening belong to no counter
    // group; cooking names the photobooth group, yet the refresh passes it by.
    void AddAll() {
        Add("bundles", NewItemCounter::None, hub->bundlesDatabaseManager);
        Add("skin", NewItemCounter::DressUp, hub->skinDatabaseManager);
        Add("clothing", NewItemCounter::DressUp, hub->clothingDatabaseManager);
        Add("face", NewItemCounter::DressUp, hub->faceDatabaseManager);
        Add("accessories", NewItemCounter::DressUp, hub->accessoriesDatabaseManager);
        Add("hair", NewItemCounter::DressUp, hub->hairDatabaseManager);
        Add("gardening", NewItemCounter::None, hub->gardeningActivityDatabaseManager);
        Add("room", NewItemCounter::Decoration, hub->roomDecoratorDatabaseManager);
        Add("photobooth", NewItemCounter::Photobooth, hub->photoboothActivityDatabaseManager);
        Add("cooking", NewItemCounter::Photobooth, hub->cookingActivityDatabaseManager);
    }

    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* root = nullptr;
    ItemDatabaseManager* hub = nullptr;
};

TEST_F(Hub, LoadRunsTheCataloguesStrictlyInOrderThenRefreshes) {
    Owned("bundles", 0, false, false);
    Owned("skin", 1, false, false);
    AddAll();
    ASSERT_TRUE(RunToEnd(hub->StartRoutine(hub->LoadDatabaseEnumerator())));
    // The single bundles record is seen by skin, and with the skin record every later catalogue
    // sees 2. The refresh follows only after the last load and has its own order, clothing first
    // and skin fifth, without bundles, gardening and cooking.
    const std::vector<std::string> expected = {
        "start bundles sees 0", "end bundles", "start skin sees 1", "end skin", "start clothing sees 2", "end clothing",
        "start face sees 2", "end face", "start accessories sees 2", "end accessories", "start hair sees 2", "end hair",
        "start gardening sees 2", "end gardening", "start room sees 2", "end room", "start photobooth sees 2",
        "end photobooth", "start cooking sees 2", "end cooking",
        "refresh clothing", "refresh accessories", "refresh face", "refresh hair", "refresh skin", "refresh room",
        "refresh photobooth"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(Hub, RefreshCountsOwnedRecentItemsPerGroupAndSavesTheCounters) {
    AddAll();
    // Only items both owned and recent count. Clothing 0 to 2 give 3 for the dress-up group, while
    // entry 3 is not recent and entry 4 is not owned. The two room items give 2.
    Owned("clothing", 0, true, true);
    Owned("clothing", 1, true, true);
    Owned("clothing", 2, true, true);
    Owned("clothing", 3, true, false);
    Owned("accessories", 4, false, true);
    Owned("room", 5, true, true);
    Owned("room", 6, true, true);
    Owned("cooking", 7, true, true);   // the refresh leaves cooking out
    // A leftover count of 9 must drop to 0, so a group with no new items is written too.
    hub->GlobalPhotoboothNewItemCounter(9);
    ASSERT_TRUE(RunToEnd(hub->StartRoutine(hub->LoadDatabaseEnumerator())));
    EXPECT_EQ(hub->GlobalDressUpNewItemCounter(), 3);
    EXPECT_EQ(hub->GlobalDecorationNewItemCounter(), 2);
    EXPECT_EQ(hub->GlobalPhotoboothNewItemCounter(), 0);
    // The default of -1 tells a counter that was never saved from one that was.
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>("User:DressUpNewItemCounter", -1), 3);

    // A second refresh starts from zero rather than adding to the last count.
    ASSERT_TRUE(RunToEnd(hub->StartRoutine(hub->RefreshRecentlyUnlockedItems())));
    EXPECT_EQ(hub->GlobalDressUpNewItemCounter(), 3);
}

TEST_F(Hub, CatalogueThatFailsOrIsMissingIsLoggedAndTheLoadGoesOn) {
    AddAll();
    auto* broken = root->AddComponent<BrokenCatalogue>();
    // The working face and hair catalogues from AddAll are replaced, one by a catalogue that
    // throws and the other by none. Cooking loads last, so its end event proves that the loading
    // got past both.
    hub->faceDatabaseManager = broken;
    hub->hairDatabaseManager = nullptr;
    Owned("cooking", 0, true, true);
    ASSERT_TRUE(RunToEnd(hub->StartRoutine(hub->LoadDatabaseEnumerator())));
    EXPECT_NE(std::find(Events().begin(), Events().end(), "end cooking"), Events().end());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "the face catalogue did not finish"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "the hair catalogue is not set"), 2) << "load and refresh";
}

// Amounts show which cheat reached which catalogue. Clothing goes 0, 1, 2 and back to 0, since
// each giving cheat adds one; cooking gets its first item only from the plain variant, which
// leaves it unmarked.
TEST_F(Hub, CheatsGiveAndResetTheirCataloguesOnly) {
    AddAll();
    Owned("cooking", 0, false, false);
    Owned("bundles", 1, false, false);
    Owned("clothing", 2, false, false);
    ASSERT_TRUE(RunToEnd(hub->StartRoutine(hub->LoadDatabaseEnumerator())));

    hub->CheatGiveAllAndMarkRecentlyUnlocked();
    EXPECT_EQ(Entry(0)->GetAmount(), 0) << "the marking variant leaves cooking out";
    EXPECT_EQ(Entry(1)->GetAmount(), 0) << "no cheat touches the bundles";
    EXPECT_EQ(Entry(2)->GetAmount(), 1);
    EXPECT_TRUE(Entry(2)->GetIsRecentlyUnlock());

    hub->CheatGiveAll();
    EXPECT_EQ(Entry(0)->GetAmount(), 1);
    EXPECT_FALSE(Entry(0)->GetIsRecentlyUnlock());
    EXPECT_EQ(Entry(2)->GetAmount(), 2);

    hub->ResetAll();
    EXPECT_EQ(Entry(0)->GetAmount(), 0);
    EXPECT_EQ(Entry(2)->GetAmount(), 0);
    EXPECT_EQ(Entry(2)->GetFirstUnlockDate(), "");
}

// Subcategory queries through a catalogue that answers them.
class SubcategoryCatalogueStub : public TestCatalogue, public SubcategoryCatalogue<ClothingType> {
public:
    SubcategoryCatalogueStub() : TestCatalogue("clothing", NewItemCounter::DressUp) {}
    bool IsSubcategoryUnlocked(ClothingType s) override { return s == ClothingType::Top; }
    void UnlockSubcategory(ClothingType s) override { unlocked.push_back(s); }
    int GetLevelForSubcategoryToUnlock(ClothingType s) override { return static_cast<int>(s) + 10; }
    int CheckForNewUnlockedSubcategories() override { return 1; }
    int CheckForLockedSubcategories() override { return 1; }
    std::vector<ClothingType> unlocked;
};

// Only the clothing catalogue is set. Accessory questions therefore get the fallback answers,
// false and level 0, and so does a stand type of None, while hair styles are open even with no
// hair catalogue.
TEST_F(Hub, StandTypesMapToTheirSubcategoriesAndHairStylesAreAlwaysOpen) {
    auto* clothing = root->AddComponent<SubcategoryCatalogueStub>();
    hub->clothingDatabaseManager = clothing;
    EXPECT_TRUE(hub->IsSubcategoryUnlocked(MainBodyStandType::Top));
    EXPECT_FALSE(hub->IsSubcategoryUnlocked(MainBodyStandType::Full));
    EXPECT_FALSE(hub->IsSubcategoryUnlocked(MainBodyStandType::TailAccesory)) << "no accessories catalogue";
    EXPECT_FALSE(hub->IsSubcategoryUnlocked(LimbsStandType::None));
    EXPECT_TRUE(hub->IsSubcategoryUnlocked(HeadStandType::HairStyle));
    EXPECT_FALSE(hub->IsSubcategoryUnlocked(HeadStandType::HatAccessory));
    EXPECT_EQ(hub->GetNewUnlockedSubcategoriesCount(), 1);
    EXPECT_EQ(hub->GetLockedsubcategories(), 1);
    // The stub answers with the enum value plus 10, so 14 shows that Shoes, with the value 4,
    // arrived unchanged.
    EXPECT_EQ(hub->GetLevelForSubcategoryToUnlock(ClothingType::Shoes), 14);
    EXPECT_EQ(hub->GetLevelForSubcategoryToUnlock(AccessoryType::Hat), 0);
    hub->UnlockSubcategory(ClothingType::Socks);
    EXPECT_EQ(clothing->unlocked, (std::vector<ClothingType>{ClothingType::Socks}));
}

}  // namespace
}  // namespace bm::test
