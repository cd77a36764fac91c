/*
 * Exercises the saved state of the dress-up store: the JSON of a new record, the items each slider
 * keeps, the time a slider is due, the move from a "1.0" to a "2.0" record, and what becomes of
 * text that cannot be read. A test either edits the live record through Record() and has the
 * keeper write it, or plants text directly in rawStoreData. The load routine then runs through
 * Read(), and the outcome is checked in the live record, the stored text and the inventory.
 * Loading spans engine frames, so results count only once frames have been stepped.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/clock/NTimeManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "rooms/dressupstore/DressUpStoreSaveDataManager.h"
#include "tests/partner/wearables/GameWardrobeTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

using Items = DressUpStoreSave::Items;

// The store keeper over the game's wardrobe data.
class DressUpStoreRecord : public GameWardrobe {
protected:
    void SetUp() override {
        GameWardrobe::SetUp();
        store = eng::GameObject::Create("SaveData")->AddComponent<DressUpStoreSaveDataManager>();
    }
    // Stores `text`, reads it as the store's opening does and lets the write-back happen.
    void ReadStored(const std::string& text) {
        // Planting the text directly bypasses the keeper's own writer, which is how old, cut-off
        // or mistyped records get in.
        store->rawStoreData.Value(text);
        Read();
    }
    // Fails if the routine needs more than three frames. A failed ASSERT returns from this helper
    // only, so the calling test still runs on.
    void Read() {
        const eng::RoutineHandle read = store->StartRoutine(store->LoadFromSaveManager());
        ASSERT_TRUE(engine->StepUntil([&read] { return read.Done(); }, 3));
    }
    // Parsing throws on malformed text, so this suits only tests in which the keeper has written a
    // record. Where broken text must survive, compare rawStoreData itself.
    nlohmann::json Stored() const { return nlohmann::json::parse(store->rawStoreData.Value()); }
    // This is the live record, not a copy: edits made through it reach the stored text only when
    // the keeper writes.
    DressUpStoreSave& Record() { return store->SaveData(); }

    // A stored "1.0" record with nothing on its stands.
    static std::string OldRecord() {
        // Only the version is changed from a default-built record, so reading it exercises the
        // version check rather than a difference in layout.
        DressUpStoreSave old;
        old.version = "1.0";
        return eng::RecordJson::ToJson(old);
    }

    // Belongs to the game object made in SetUp; the fixture borrows the pointer and never deletes
    // it.
    DressUpStoreSaveDataManager* store = nullptr;
};

// The stored text of DateTime::MinValue, the value that makes a slider due at once. Its seven
// fraction digits resolve steps of 100 nanoseconds.
constexpr const char* kMin = "0001-01-01 00:00:00.0000000";

TEST_F(DressUpStoreRecord, FirstReadMakesA20RecordDueAtOnceAndStoresItAtTheFrameEnd) {
    // Started by hand because Read() steps frames itself and would hide the moment between the
    // start of the routine and the end of the frame.
    const eng::RoutineHandle read = store->StartRoutine(store->LoadFromSaveManager());
    EXPECT_EQ(store->rawStoreData.Value(), "") << "not stored before the frame ends";
    engine->Step();
    ASSERT_TRUE(read.Done());
    const nlohmann::json slider = {{"reloadTime", kMin}, {"sliderType", 1}};
    // Slider types run from 1 to 4 in the order main body, limbs, head, bundles. Empty lists are
    // spelled json::array() so that they compare as arrays; a missing list or a null would fail.
    const nlohmann::json expected = {
        {"version", "2.0"},
        {"mainBodyStandIdentity", {{"sliderIdentity", slider}, {"clothingIdentities", nlohmann::json::array()},
                                   {"accesoryIdentities", nlohmann::json::array()}}},
        {"limbsStandIdentity", {{"sliderIdentity", {{"reloadTime", kMin}, {"sliderType", 2}}},
                                {"clothingIdentities", nlohmann::json::array()}}},
        {"headStandIdentity", {{"sliderIdentity", {{"reloadTime", kMin}, {"sliderType", 3}}},
                               {"hairIdentities", nlohmann::json::array()}, {"accesoryIdentities", nlohmann::json::array()}}},
        {"bundlesStandIdentity", {{"sliderIdentity", {{"reloadTime", kMin}, {"sliderType", 4}}},
                                  {"bundleIdentities", nlohmann::json::array()}}}};
    EXPECT_EQ(Stored(), expected);
    // The comparison above cannot see member order, because nlohmann::json sorts object keys. The
    // raw text is searched instead: sorted output would put "bundlesStandIdentity" before
    // "headStandIdentity" and "version" last, and both checks would fail.
    const std::string text = store->rawStoreData.Value();
    EXPECT_LT(text.find("\"version\""), text.find("mainBodyStandIdentity")) << "fields in declaration order";
    EXPECT_LT(text.find("headStandIdentity"), text.find("bundlesStandIdentity"));
    for (int type = 1; type <= 4; ++type)
        EXPECT_EQ(Record().GetSliderReloadTime(static_cast<DressUpSliderType>(type)), eng::DateTime::MinValue()) << type;
}

TEST_F(DressUpStoreRecord, ReloadTimesComeBackToTheTickSoOnlyAnEarlierTimeIsDue) {
    const eng::DateTime now = NTimeManager::CurrentTime();
    // Keeps the kind of `now`, so the two times differ by exactly one tick and by nothing else.
    // Any rounding in the text form would make them equal or shift them.
    const eng::DateTime instantBefore = eng::DateTime::FromTicks(now.Ticks() - 1, now.Kind());
    Record().SetMainBodyStandSaveData(now, {});
    Record().SetLimbsStandSaveData(instantBefore, {});
    store->WriteDressUpStoreSaveData();
    Read();
    const eng::DateTime mainBody = Record().GetSliderReloadTime(DressUpSliderType::MainBody);
    const eng::DateTime limbs = Record().GetSliderReloadTime(DressUpSliderType::Limbs);
    EXPECT_EQ(mainBody.Ticks(), now.Ticks());
    EXPECT_EQ(limbs.Ticks(), now.Ticks() - 1);
    // Due means strictly earlier. If now were tick 1000, the main body at 1000 would not be due,
    // while the limbs at 999 would be.
    EXPECT_FALSE(mainBody < now) << "a reload time equal to the moment it is compared with is not due";
    EXPECT_TRUE(limbs < now) << "one tick earlier is";
}

TEST_F(DressUpStoreRecord, UnknownSlidersAndUnreadableTimesAreDueAtOnce) {
    // The head first gets a real time, so the minimum returned below can come only from the text
    // that does not parse and not from a record that was never filled.
    Record().SetHeadStandSaveData(NTimeManager::CurrentTime(), {});
    Record().headStandIdentity.sliderIdentity.reloadTime = "next tuesday";
    EXPECT_EQ(Record().GetSliderReloadTime(DressUpSliderType::Head), eng::DateTime::MinValue());
    // 0 and 5 lie just outside the slider types 1 to 4, one on either side.
    EXPECT_EQ(Record().GetSliderReloadTime(static_cast<DressUpSliderType>(0)), eng::DateTime::MinValue());
    EXPECT_EQ(Record().GetSliderReloadTime(static_cast<DressUpSliderType>(5)), eng::DateTime::MinValue());
}

// What each slider keeps of the same mixed list of items.
TEST_F(DressUpStoreRecord, EachSliderKeepsTheKindsItHoldsInListOrder) {
    const eng::DateTime when = NTimeManager::CurrentTime();
    // Seven entries, one of them null: two clothes, two accessories, one hair and one bundle make
    // the six real items counted below. Items of one kind are kept apart in the list, so the
    // expected names also prove that filtering preserves order.
    const Items mixed{Cloth("GardenOveralls"), nullptr, Accessory("TailBow"), Hair("BobHair"), Cloth("WoolMittens"),
                      Accessory("FoxEars"), Bundle("WinterBundle")};
    Record().SetMainBodyStandSaveData(when, mixed);
    Record().SetLimbsStandSaveData(when, mixed);
    Record().SetHeadStandSaveData(when, mixed);
    Record().SetBundlesStandSaveData(when, mixed);
    // Collects the names and, on the way, checks that each identity carries the type of the slider
    // that saved it. A mismatch is reported without ending the loop, so the names are still
    // compared.
    auto ids = [](const auto& identities, DressUpSliderType type) {
        std::vector<std::string> names;
        for (const auto& identity : identities) {
            EXPECT_EQ(identity.sliderType, type) << identity.saveIdentity.name;
            names.push_back(identity.saveIdentity.name);
        }
        return names;
    };
    using V = std::vector<std::string>;
    const DressUpStoreSave& r = Record();
    EXPECT_EQ(ids(r.mainBodyStandIdentity.clothingIdentities, DressUpSliderType::MainBody), (V{"GardenOveralls", "WoolMittens"}));
    EXPECT_EQ(ids(r.mainBodyStandIdentity.accesoryIdentities, DressUpSliderType::MainBody), (V{"TailBow", "FoxEars"}));
    // Limbs and bundles do not filter by kind: they drop the null and keep the other six, hair and
    // accessories included. Sorting out what belongs on these sliders is therefore left to whoever
    // passes the list.
    EXPECT_EQ(ids(r.limbsStandIdentity.clothingIdentities, DressUpSliderType::Limbs).size(), 6u) << "every non-empty item";
    EXPECT_EQ(ids(r.headStandIdentity.hairIdentities, DressUpSliderType::Head), (V{"BobHair"}));
    EXPECT_EQ(ids(r.headStandIdentity.accesoryIdentities, DressUpSliderType::Head), (V{"TailBow", "FoxEars"}));
    EXPECT_EQ(ids(r.bundlesStandIdentity.bundleIdentities, DressUpSliderType::Bundles).size(), 6u);
    // A saved identity pairs the item's unique ID with its name; the item data itself is not part
    // of it.
    EXPECT_EQ(r.mainBodyStandIdentity.clothingIdentities[0].saveIdentity,
              SaveIdentity(Cloth("GardenOveralls")->UniqueID(), "GardenOveralls"));
    EXPECT_EQ(r.mainBodyStandIdentity.sliderIdentity.reloadTime, ValueText::ToText(when));

    // Passing an empty list shows that setting a stand replaces what it held: appending would
    // leave the two clothes from above.
    Record().SetMainBodyStandSaveData(when, {});
    EXPECT_TRUE(Record().mainBodyStandIdentity.clothingIdentities.empty()) << "a restock replaces the slider's stock";
}

TEST_F(DressUpStoreRecord, StoredStandsComeBackAsTheCataloguesRecordsAndUnknownOnesDropOut) {
    const eng::DateTime when = NTimeManager::CurrentTime();
    Record().SetMainBodyStandSaveData(when, {Cloth("StripedTop"), Accessory("TailBow"), Accessory("LeafWings")});
    Record().SetLimbsStandSaveData(when, {Cloth("RainBoots")});
    Record().SetHeadStandSaveData(when, {Hair("CurlyHair"), Accessory("AcornHelmet")});
    Record().SetBundlesStandSaveData(when, {Bundle("GardenBundle")});
    // Added by hand, since the setters take real items and could not produce an identity that the
    // catalogue lacks. The saved list now holds two entries, of which only RainBoots can be
    // resolved.
    Record().limbsStandIdentity.clothingIdentities.push_back({SaveIdentity("gone-from-the-data", "OldBoots"), DressUpSliderType::Limbs});
    store->WriteDressUpStoreSaveData();
    // Blanks the live record, so whatever the checks find must have come back through the stored
    // text.
    store->dressUpStoreSaveData = DressUpStoreSave{};
    Read();
    const DressUpStoreSave& r = Record();
    ASSERT_EQ(r.MainBodyClothingStands().size(), 1u);
    // The stands are compared with the items the catalogue hands out, so a saved identity has to
    // lead back to the catalogue's record and not to a look-alike built from the saved name.
    EXPECT_EQ(r.MainBodyClothingStands()[0], Cloth("StripedTop"));
    ASSERT_EQ(r.MainBodyAccessoryStands().size(), 2u) << "tail and back accessories stay on the main body";
    EXPECT_EQ(r.MainBodyAccessoryStands()[0], Accessory("TailBow"));
    EXPECT_EQ(r.MainBodyAccessoryStands()[1], Accessory("LeafWings"));
    ASSERT_EQ(r.LimbsClothingStands().size(), 1u) << "an identity no longer in the data is left out";
    EXPECT_EQ(r.LimbsClothingStands()[0], Cloth("RainBoots"));
    ASSERT_EQ(r.HeadHairStands().size(), 1u);
    EXPECT_EQ(r.HeadHairStands()[0], Hair("CurlyHair"));
    ASSERT_EQ(r.HeadAccessoryStands().size(), 1u);
    EXPECT_EQ(r.HeadAccessoryStands()[0], Accessory("AcornHelmet"));
    ASSERT_EQ(r.BundleStands().size(), 1u);
    EXPECT_EQ(r.BundleStands()[0], Bundle("GardenBundle"));
    EXPECT_EQ(r.limbsStandIdentity.clothingIdentities.size(), 2u) << "the saved identity stays until the next restock";
}

// Covers three states of a bundle in one migration. Winter has two of its five items owned, the
// jumper and the beanie, so three are granted; Garden has none and stays untouched; Summer is
// itself owned but lacks its hat, which is granted.
TEST_F(DressUpStoreRecord, AnOldRecordGrantsWhatAPartlyOwnedBundleMissesOnce) {
    // Winter: jumper (owned from the start), mittens, socks, beanie, curly hair.
    Accessory("BeanieHat")->AddItemToInventory(1, false);
    // These preconditions stop the test if the wardrobe data changes, because the checks after the
    // read would otherwise pass or fail for the wrong reason. Gloves and socks must start locked
    // to show that granting an item also opens its subcategory.
    ASSERT_TRUE(Cloth("WoolJumper")->ExistsInInventory());
    ASSERT_FALSE(hub->IsSubcategoryUnlocked(ClothingType::Gloves));
    ASSERT_FALSE(hub->IsSubcategoryUnlocked(ClothingType::Socks));
    // Garden: nothing owned. Summer: owned already, its hat missing.
    ASSERT_FALSE(Cloth("GardenOveralls")->ExistsInInventory());
    // Adding a bundle to the inventory does not add its contents, as the check on the hat
    // confirms; that gap is what the migration fills.
    Bundle("SummerBundle")->AddItemToInventory(1, false);
    ASSERT_FALSE(Accessory("StrawHat")->ExistsInInventory());

    ReadStored(OldRecord());

    // An amount of exactly 1 rules out a double grant, and the recently-unlocked mark separates
    // granted items from those owned before.
    for (const auto& granted : Items{Cloth("WoolMittens"), Cloth("StripySocks"), Hair("CurlyHair")}) {
        EXPECT_EQ(granted->GetAmountFromInventory(), 1) << granted->name;
        EXPECT_TRUE(granted->IsRecentlyUnlocked()) << granted->name;
    }
    EXPECT_FALSE(Cloth("WoolJumper")->IsRecentlyUnlocked()) << "owned items are left alone";
    EXPECT_FALSE(Accessory("BeanieHat")->IsRecentlyUnlocked());
    EXPECT_TRUE(hub->IsSubcategoryUnlocked(ClothingType::Gloves));
    EXPECT_TRUE(hub->IsSubcategoryUnlocked(ClothingType::Socks));
    EXPECT_TRUE(Bundle("WinterBundle")->ExistsInInventory());
    // The completed bundle becomes owned, but unlike the items granted with it, it is not marked
    // as recently unlocked.
    EXPECT_FALSE(Bundle("WinterBundle")->IsRecentlyUnlocked());

    EXPECT_FALSE(Bundle("GardenBundle")->ExistsInInventory()) << "a bundle with nothing owned grants nothing";
    EXPECT_FALSE(Cloth("GardenOveralls")->ExistsInInventory());
    EXPECT_TRUE(Accessory("StrawHat")->ExistsInInventory()) << "an owned bundle still gets its missing item";
    // Still 1: completing a bundle that is already owned must not add it a second time.
    EXPECT_EQ(Bundle("SummerBundle")->GetAmountFromInventory(), 1);
    EXPECT_EQ(Stored()["version"], "2.0");

    // Takes one granted item away again. The Winter bundle is still owned and now incomplete, so a
    // repeated migration would give the socks back; the stored "2.0" is what prevents it.
    Cloth("StripySocks")->ResetItemFromInventory();
    Read();
    EXPECT_FALSE(Cloth("StripySocks")->ExistsInInventory()) << "a second read grants nothing";
}

TEST_F(DressUpStoreRecord, AnOldRecordWaitsForTheBundlesCatalogueBeforeItMigrates) {
    // Without this catalogue the keeper cannot tell which items a bundle misses. It has to leave
    // the version at "1.0", since marking the record as migrated now would lose the grants for
    // good.
    hub->bundlesDatabaseManager = nullptr;
    Accessory("BeanieHat")->AddItemToInventory(1, false);
    ReadStored(OldRecord());
    EXPECT_EQ(Stored()["version"], "1.0");
    EXPECT_FALSE(Cloth("WoolMittens")->ExistsInInventory());

    hub->bundlesDatabaseManager = bundles;
    // No text is planted this time: the read picks up the "1.0" record that the first one left in
    // place.
    Read();
    EXPECT_EQ(Stored()["version"], "2.0");
    EXPECT_TRUE(Cloth("WoolMittens")->ExistsInInventory());
}

TEST_F(DressUpStoreRecord, UnreadableTextIsKeptAsideLoggedAndReplacedByANewRecord) {
    // The text breaks off inside a key, so it fails as JSON before any member can be looked at.
    // The copy kept aside must match it character for character.
    ReadStored("{\"version\":\"2.0\",\"mainBodyStand");
    EXPECT_EQ(eng::PlayerPrefs::GetString(DressUpStoreSaveDataManager::UnreadableKey), "{\"version\":\"2.0\",\"mainBodyStand");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "DressUpStore record could not be read"), 1);
    EXPECT_EQ(Stored()["version"], "2.0");
    EXPECT_EQ(Record().GetSliderReloadTime(DressUpSliderType::Bundles), eng::DateTime::MinValue());
}

// Texts that are one JSON object but hold a member of the wrong type somewhere.
struct DamagedStoreCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* text;
};
// googletest finds this by argument-dependent lookup. Without it a failure would print the
// struct's raw bytes, which are pointer values and say nothing about the case.
void PrintTo(const DamagedStoreCase& c, std::ostream* out) { *out << c.name; }
// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class ADamagedDressUpStoreRecord : public DressUpStoreRecord, public ::testing::WithParamInterface<DamagedStoreCase> {};

TEST_P(ADamagedDressUpStoreRecord, IsKeptAsideLoggedAndEverySliderRestocks) {
    const DamagedStoreCase& c = GetParam();
    // One mistyped member is enough to set the whole text aside. A number as the version, for
    // instance, leads to the same fresh record as a bad ID deep inside a clothing list.
    ReadStored(c.text);
    EXPECT_EQ(eng::PlayerPrefs::GetString(DressUpStoreSaveDataManager::UnreadableKey), c.text);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "DressUpStore record could not be read; the text is kept under DressUpStore.Unreadable"), 1);
    for (DressUpSliderType t : {DressUpSliderType::MainBody, DressUpSliderType::Limbs, DressUpSliderType::Head, DressUpSliderType::Bundles})
        EXPECT_EQ(Record().GetSliderReloadTime(t), eng::DateTime::MinValue()) << "due at once";
    EXPECT_EQ(Stored()["version"], "2.0");
}
// Each text parses as JSON and fails only when it is turned into a record. The cases reach from a
// top-level member down to a field nested inside a list entry. A full test name ends in the case,
// as in Table/ADamagedDressUpStoreRecord.IsKeptAsideLoggedAndEverySliderRestocks/AVersionNumber.
INSTANTIATE_TEST_SUITE_P(
    Table, ADamagedDressUpStoreRecord,
    ::testing::Values(
        DamagedStoreCase{"ReloadTimeANumber", R"({"version":"2.0","limbsStandIdentity":{"sliderIdentity":{"reloadTime":5,"sliderType":1},"clothingIdentities":[]}})"},
        DamagedStoreCase{"StandsNotAList", R"({"version":"2.0","headStandIdentity":{"hairIdentities":{"a":1}}})"},
        DamagedStoreCase{"AnIdentityNotAnObject", R"({"version":"2.0","bundlesStandIdentity":{"bundleIdentities":[7]}})"},
        DamagedStoreCase{"ANestedIdText", R"({"version":"2.0","mainBodyStandIdentity":{"clothingIdentities":[{"saveIdentity":{"uniqueID":12,"name":"x"},"sliderType":0}]}})"},
        DamagedStoreCase{"AVersionNumber", R"({"version":2})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressUpStoreRecord, UnreadableTextThatCannotBeKeptAsideIsNeverOverwritten) {
    const std::string unreadable = "[1,2";
    {
        // The inner block limits FullDisk to the read. The write further down is then tried
        // without it and must still leave the only copy of the text alone.
        eng::test::FullDisk full;
        ReadStored(unreadable);
    }
    Record().SetBundlesStandSaveData(NTimeManager::CurrentTime(), {Bundle("WinterBundle")});
    store->WriteDressUpStoreSaveData();
    EXPECT_EQ(store->rawStoreData.Value(), unreadable);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(DressUpStoreSaveDataManager::UnreadableKey));
    EXPECT_EQ(Record().version, "2.0");   // the visit goes on with a fresh record

    store->DeleteDressUpStoreSaveData();   // a deliberate delete still replaces it
    engine->Step();
    EXPECT_EQ(Stored()["version"], "2.0");
}

TEST_F(DressUpStoreRecord, DeletingStoresANewRecord) {
    // Fills and writes the bundles stand first, so the empty list and the minimum time found
    // afterwards prove that the old record was replaced.
    Record().SetBundlesStandSaveData(NTimeManager::CurrentTime(), {Bundle("WinterBundle")});
    store->WriteDressUpStoreSaveData();
    store->DeleteDressUpStoreSaveData();
    // One frame passes before the stored text is checked, as with the first read, whose record is
    // stored at the frame's end.
    engine->Step();
    EXPECT_TRUE(Stored()["bundlesStandIdentity"]["bundleIdentities"].empty());
    EXPECT_EQ(Stored()["bundlesStandIdentity"]["sliderIdentity"]["reloadTime"], kMin);
}

TEST_F(DressUpStoreRecord, ReminderTimeIsTheReloadNearestToNowAndSlidersCountOnce) {
    // With no slider interacted on there is nothing to remind of, and the minimum time stands for
    // that.
    EXPECT_EQ(store->GetNotificationFireTime(), eng::DateTime::MinValue());
    const eng::DateTime now = NTimeManager::CurrentTime();
    Record().SetMainBodyStandSaveData(now + eng::TimeSpan::FromHours(1), {});
    Record().SetHeadStandSaveData(now - eng::TimeSpan::FromMinutes(30), {});
    // Only sliders that were interacted on compete. The head's reload is 30 minutes away and the
    // main body's 60, yet the main body wins until the head is added too.
    store->AddInteractedOnSlider(DressUpSliderType::MainBody);
    EXPECT_EQ(store->GetNotificationFireTime().Ticks(), (now + eng::TimeSpan::FromHours(1)).Ticks());
    store->AddInteractedOnSlider(DressUpSliderType::Head);
    // The repeated call must not add a second entry, hence two sliders after three calls. The
    // nearest time is then the head's, 30 minutes against 60, even though it lies in the past.
    store->AddInteractedOnSlider(DressUpSliderType::Head);
    EXPECT_EQ(store->interactedOnSliders.size(), 2u);
    EXPECT_EQ(store->GetNotificationFireTime().Ticks(), (now - eng::TimeSpan::FromMinutes(30)).Ticks());
}

}  // namespace
}  // namespace bm::test
