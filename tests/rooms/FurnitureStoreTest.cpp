/*
 * Runs the furniture store scene against the game's own catalogue and checks what it stocks, saves
 * and shows. A visit is opened, left and opened again, with the device clock moved in between, and
 * the stored JSON record tells whether the stock was kept or drawn anew. Further tests feed the
 * store damaged records, own items beforehand to empty its stands, and go through the popups for
 * restocking by video and for buying. Ownership and stored text have to be set before a visit
 * opens, because the store takes its stock from them on opening.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Random.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/core/Json.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Text.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "rooms/furniturestore/FurnitureStoreController.h"
#include "tests/rooms/StoreTestSupport.h"
#include "tests/framework/clock/ClockAheadCases.h"
#include "tests/rooms/ButtonChecks.h"

namespace bm::test {
namespace {

// The tests read and write the store's record directly under this key, going round the controller,
// to plant damaged text or to compare whole records.
constexpr const char* StoredKey = "Stores:FurnitureStore";

// The game's decoration catalogue and the furniture store scene as the game builds it. The game's
// data sells: small furniture (lamp, chair), large (rug), wall (shelf), the tile floor and the night
// background unowned, and one premium piece, the large throne.
class FurnitureStore : public StoreWorld {
protected:
    void SetUp() override {
        StoreWorld::SetUp();
        catalogue = databases->gameObject()->AddComponent<RoomDecoratorDatabaseManager>();
        databases->roomDecoratorDatabaseManager = catalogue;
        // The catalogue loads over several frames. The store draws its stock from it, so the load
        // must be done before any scene is opened.
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
    }

    // Builds the scene and runs it until the store is idle.
    bool Open() {
        // The controller is looked up by type, so an earlier visit must be left first or the
        // search could find the old one. False means that there is no controller or that it did
        // not become idle in time.
        BuildFurnitureStoreScene();
        furniture = eng::GameObject::FindObjectOfType<FurnitureStoreController>();
        if (furniture == nullptr) return false;
        furniture->Init();
        return engine->StepUntil([this] { return furniture->IsIdle(); }, 400);
    }
    // The scene left, as a scene change would unload it.
    void Leave() {
        // The canvas is destroyed separately from the controller's object. The step lets the
        // engine finish both before another visit; after it, stand pointers taken from Shelf are
        // no longer valid.
        eng::Destroy(furniture->gameObject());
        if (auto* canvas = eng::GameObject::Find("FurnitureStoreCanvas")) eng::Destroy(canvas);
        engine->Step();
        furniture = nullptr;
    }

    static std::string Stored() { return SaveManager::GetPersistentVariable<std::string>(StoredKey, std::string()); }
    static eng::Json StoredJson() { return eng::Json::parse(Stored()); }
    // Ids in the stored order of the stands. A regular stand with nothing to sell has no entry, so
    // the length may be below five and later indices shift.
    static std::vector<std::string> RegularIds() {
        std::vector<std::string> ids;
        const eng::Json stored = StoredJson();
        for (const auto& entry : stored["_regularStands"]) ids.push_back(entry["saveIdentity"]["uniqueID"]);
        return ids;
    }
    void Own(const std::string& recordId) {
        // The three lists hold different record types, so each is copied into a vector of the
        // shared base type to go through one loop. The copies share the records themselves, so
        // adding to the inventory acts on the catalogue. Items already owned are left alone.
        for (const auto& list : {std::vector<std::shared_ptr<DecorationData>>(catalogue->Furniture().begin(), catalogue->Furniture().end()),
                                 std::vector<std::shared_ptr<DecorationData>>(catalogue->Floors().begin(), catalogue->Floors().end()),
                                 std::vector<std::shared_ptr<DecorationData>>(catalogue->Backgrounds().begin(), catalogue->Backgrounds().end())})
            for (const auto& record : list)
                if (record->UniqueID() == recordId && !record->ExistsInInventory()) record->AddItemToInventory(1, false);
    }
    void OwnEverything() {
        for (const auto& r : catalogue->Furniture()) Own(r->UniqueID());
        for (const auto& r : catalogue->Floors()) Own(r->UniqueID());
        for (const auto& r : catalogue->Backgrounds()) Own(r->UniqueID());
    }
    // Stands from left to right as the slider holds them, the premium one first.
    std::vector<BaseStandController*> Shelf() const {
        std::vector<BaseStandController*> stands;
        for (const auto& s : furniture->SliderController()->Stands()) stands.push_back(s.Get());
        return stands;
    }
    std::string Countdown() const { return furniture->UIController()->TimerGtx().front()->text; }

    RoomDecoratorDatabaseManager* catalogue = nullptr;
    FurnitureStoreController* furniture = nullptr;
};

TEST_F(FurnitureStore, AFirstVisitWritesTheRecordAndRestocksAtOnce) {
    ASSERT_TRUE(Stored().empty());
    ASSERT_TRUE(Open());
    const eng::Json stored = StoredJson();
    EXPECT_EQ(stored["version"], "1.0");
    const auto reload = ValueText::ParseDateTime(stored["_reloadTime"].get<std::string>());
    ASSERT_TRUE(reload.has_value());
    const eng::TimeSpan ahead = *reload - NTimeManager::CurrentTime();
    // The restock time is set during opening, and some of the twelve hours may have run off by
    // now. The lower bound allows 0.01 hours, which is 36 seconds.
    EXPECT_GT(ahead, eng::TimeSpan::FromHours(11.99));
    EXPECT_LE(ahead, eng::TimeSpan::FromHours(12));
    EXPECT_EQ(stored["_premiumStand"]["saveIdentity"]["uniqueID"], "rec-furniture-throne");
    EXPECT_EQ(stored["_premiumStand"]["saveIdentity"]["name"], "MossThrone");
    // The stored kind is a number: 2 for furniture here, and further down 1 for the floor and 0
    // for the background.
    EXPECT_EQ(stored["_premiumStand"]["decorationType"], 2);
    const std::vector<std::string> regular = RegularIds();
    ASSERT_EQ(regular.size(), 5u) << Stored();
    // Two small pieces are unowned and there is one small stand, so either may be drawn. Each
    // other stand has a single candidate, which makes its id certain.
    EXPECT_TRUE(regular[0] == "rec-furniture-lamp" || regular[0] == "rec-furniture-chair");
    EXPECT_EQ(regular[1], "rec-furniture-rug");
    EXPECT_EQ(regular[2], "rec-furniture-shelf");
    EXPECT_EQ(regular[3], "rec-floor-tile");
    EXPECT_EQ(regular[4], "rec-bg-night");
    EXPECT_EQ(stored["_regularStands"][3]["decorationType"], 1);
    EXPECT_EQ(stored["_regularStands"][4]["decorationType"], 0);

    // The premium piece stands first, then the five regular stands in shelf order.
    const std::vector<BaseStandController*> shelf = Shelf();
    ASSERT_EQ(shelf.size(), 6u);
    EXPECT_EQ(shelf[0], furniture->premiumLargeStand.Get());
    EXPECT_EQ(shelf[0]->Data()->UniqueID(), "rec-furniture-throne");
    EXPECT_EQ(shelf[3], furniture->wallStand.Get());
    EXPECT_EQ(shelf[3]->Data()->UniqueID(), "rec-furniture-shelf");
    EXPECT_TRUE(shelf[0]->adMarker->ActiveSelf());
    // Index 2 is the large stand, after the premium and the small one, so this is the rug's price.
    // The buying test takes the same 120 off the balance.
    EXPECT_EQ(shelf[2]->priceTextMesh->text, "120");
    EXPECT_NE(furniture->wallStand->frontPrefabInstance.Get(), nullptr);
    EXPECT_NE(furniture->wallStand->backPrefabInstance.Get(), nullptr);   // wall furniture shows twice
    EXPECT_EQ(furniture->smallStand->backPrefabInstance.Get(), nullptr);
    ASSERT_TRUE(furniture->backgroundStand->frontMeshRenderer->enabled());
    eng::MaterialPropertyBlock block;
    // A floor has no model of its own on the stand: its texture is set on the renderer through a
    // property block, so the block is what has to be read.
    furniture->floorStand->frontMeshRenderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture(DecorationRendererStandController::FloorTextureProperty),
              catalogue->GetFloorDataByUniqueID("rec-floor-tile")->Uv0Texture());
}

TEST_F(FurnitureStore, EveryButtonOfTheSceneSquashesWhenPressedAndShakesToRefuse) {
    ASSERT_TRUE(Open());
    const std::vector<TuftButton*> buttons = eng::GameObject::FindObjectsOfType<TuftButton>(true);
    ASSERT_GE(buttons.size(), 3u) << "back, restock and the dress-up store switch";
    for (TuftButton* button : buttons) ExpectAnimated(*engine, *button);
}

TEST_F(FurnitureStore, BeforeTheRestockTimeTheSameItemsShowAgainAlsoAfterARestart) {
    ASSERT_TRUE(Open());
    const std::string first = Stored();
    const std::string small = Shelf()[1]->Data()->UniqueID();
    Leave();

    // Eleven of the twelve hours pass, so the stock must hold. The new random seed would let a
    // fresh draw come out differently, which makes equal text a sign of a kept record.
    eng::DeviceClock::Advance(eng::TimeSpan::FromHours(11));
    eng::Random::InitState(99);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Stored(), first);
    EXPECT_EQ(Shelf()[1]->Data()->UniqueID(), small);
    Leave();

    // A restart: the saved text is all that is left.
    const std::string kept = Stored();
    SaveManager::SetPersistentVariable<std::string>(StoredKey, std::string());
    SaveManager::SetPersistentVariable<std::string>(StoredKey, kept);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Stored(), first);
    Leave();

    // 11 and 1.5 hours make 12.5, past the restock time. The times are compared and not the items,
    // since a new draw may pick the same pieces.
    eng::DeviceClock::Advance(eng::TimeSpan::FromHours(1.5));
    ASSERT_TRUE(Open());
    EXPECT_NE(StoredJson()["_reloadTime"], eng::Json::parse(first)["_reloadTime"]);
}

class FurnitureStoreClockPutRight : public FurnitureStore, public ::testing::WithParamInterface<clocktest::ClockAheadCase> {};

// The first visit stores a restock time from a clock that runs ahead. With the clock 48 hours
// ahead, for example, that time would lie 60 hours off once the clock is right; the store must cut
// the wait to twelve hours, keep the stock and save the shortened time.
TEST_P(FurnitureStoreClockPutRight, RestocksAtMostTwelveHoursAfterTheClockIsPutRight) {
    clocktest::MoveDeviceClock(GetParam().ahead);
    ASSERT_TRUE(Open());
    const std::vector<std::string> stock = RegularIds();
    Leave();

    clocktest::MoveDeviceClock(-GetParam().ahead);
    ASSERT_TRUE(Open());
    EXPECT_EQ(RegularIds(), stock);
    const auto held = ValueText::ParseDateTime(StoredJson()["_reloadTime"].get<std::string>());
    ASSERT_TRUE(held.has_value());
    EXPECT_NEAR((*held - NTimeManager::CurrentTime()).TotalHours(), 12.0, 0.01) << "the held time is stored";
    const std::string kept = Stored();
    Leave();

    // The wait counts from the visit that shortened it: after 11.9 hours the record is unchanged,
    // and 0.2 more make 12.1, which is past it.
    eng::DeviceClock::Advance(eng::TimeSpan::FromHours(11.9));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Stored(), kept);
    Leave();
    eng::DeviceClock::Advance(eng::TimeSpan::FromHours(0.2));
    ASSERT_TRUE(Open());
    EXPECT_NE(StoredJson()["_reloadTime"], eng::Json::parse(kept)["_reloadTime"]) << "restocked";
}
INSTANTIATE_TEST_SUITE_P(Table, FurnitureStoreClockPutRight, clocktest::ClockAheadCases(), clocktest::ClockAheadName);

TEST_F(FurnitureStore, AnUnreadableRecordIsKeptAsideAndTheStoreRestocks) {
    // The text breaks off inside a list, so it does not parse as JSON at all. The damaged cases
    // further down do parse but hold values of the wrong type.
    SaveManager::SetPersistentVariable<std::string>(StoredKey, std::string("{\"version\":\"1.0\",\"_regularStands\":["));
    ASSERT_TRUE(Open());
    EXPECT_EQ(eng::PlayerPrefs::GetString(FurnitureStoreController::UnreadableKey, ""), "{\"version\":\"1.0\",\"_regularStands\":[");
    EXPECT_EQ(RegularIds().size(), 5u);
    EXPECT_EQ(StoredJson()["_premiumStand"]["saveIdentity"]["uniqueID"], "rec-furniture-throne");
}

struct DamagedStockCase {
    const char* name;
    const char* text;
};
// Lets GoogleTest print the case's name in its messages in place of the raw bytes of the struct.
void PrintTo(const DamagedStockCase& c, std::ostream* out) { *out << c.name; }
class ADamagedStockRecord : public FurnitureStore, public ::testing::WithParamInterface<DamagedStockCase> {};

// Damage in a single field rejects the whole record: the text is copied aside as it was, one error
// is logged, and a full new stock takes its place.
TEST_P(ADamagedStockRecord, IsKeptAsideLoggedAndTheStoreRestocks) {
    const DamagedStockCase& c = GetParam();
    SaveManager::SetPersistentVariable<std::string>(StoredKey, std::string(c.text));
    ASSERT_TRUE(Open());
    EXPECT_EQ(eng::PlayerPrefs::GetString(FurnitureStoreController::UnreadableKey, ""), c.text);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "FurnitureStore record could not be read; the text is kept under FurnitureStore.Unreadable"), 1);
    EXPECT_EQ(RegularIds().size(), 5u) << "restocked";
    EXPECT_EQ(StoredJson()["_premiumStand"]["saveIdentity"]["uniqueID"], "rec-furniture-throne");
}
INSTANTIATE_TEST_SUITE_P(
    Table, ADamagedStockRecord,
    ::testing::Values(
        // A far restock time with stands that do not read would leave the shelf empty till then.
        DamagedStockCase{"StandsNotAList", R"({"version":"1.0","_reloadTime":"2099-01-01 00:00:00.0000000","_regularStands":5})"},
        DamagedStockCase{"PremiumNotAnObject", R"({"version":"1.0","_reloadTime":"2099-01-01 00:00:00.0000000","_premiumStand":"throne"})"},
        DamagedStockCase{"AKindAsText", R"({"version":"1.0","_regularStands":[{"saveIdentity":{"uniqueID":"rec-furniture-rug","name":"MossRug"},"decorationType":"2"}]})"},
        DamagedStockCase{"ReloadTimeANumber", R"({"version":"1.0","_reloadTime":20990101})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FurnitureStore, AnUnreadableRecordThatCannotBeKeptAsideIsNeverOverwritten) {
    const std::string unreadable = "{\"version\":\"1.0\",\"_regularStands\":[";
    SaveManager::SetPersistentVariable<std::string>(StoredKey, unreadable);
    {
        // Writes fail only while this object lives. Opening happens inside the block, so the
        // attempt to keep the text aside fails there; after the block the disk has room again.
        eng::test::FullDisk full;
        ASSERT_TRUE(Open());
    }
    EXPECT_FALSE(Shelf().empty());   // the visit still shows a fresh stock
    engine->StepFor(5.0);   // past the save timer, with room on the disk again
    EXPECT_EQ(Stored(), unreadable);
    // The copy was not made later either, so the record under the store's own key is the only one
    // left and must not be replaced by the new stock.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(FurnitureStoreController::UnreadableKey));
}

TEST_F(FurnitureStore, WithNoPremiumItemLeftThePremiumStandShowsOutOfStock) {
    Own("rec-furniture-throne");
    ASSERT_TRUE(Open());
    const eng::Json stored = StoredJson();
    // An empty premium stand is still stored, with blank identity and kind 0. That 0 is also the
    // background's number, so the id and not the kind tells that nothing is on offer.
    EXPECT_EQ(stored["_premiumStand"]["saveIdentity"]["uniqueID"], "");
    EXPECT_EQ(stored["_premiumStand"]["saveIdentity"]["name"], "");
    EXPECT_EQ(stored["_premiumStand"]["decorationType"], 0);
    ASSERT_FALSE(Shelf().empty());
    // The out-of-stock stand takes the first place on the shelf, and the large premium stand is
    // switched off.
    EXPECT_EQ(Shelf()[0], furniture->premiumOutOfStockStand.Get());
    EXPECT_EQ(Shelf()[0]->CurrentState(), BaseStandController::StandState::OutOfStock);
    EXPECT_FALSE(furniture->premiumLargeStand->gameObject()->ActiveSelf());
}

TEST_F(FurnitureStore, WithNoWallFurnitureLeftTheWallStandIsOutOfStock) {
    Own("rec-furniture-shelf");
    ASSERT_TRUE(Open());
    // Five regular stands less the wall one: it gets no entry in the record, yet the stand itself
    // stays and shows its marker.
    EXPECT_EQ(RegularIds().size(), 4u);
    EXPECT_EQ(furniture->wallStand->CurrentState(), BaseStandController::StandState::OutOfStock);
    EXPECT_TRUE(furniture->wallStand->outOfStockMarker->ActiveSelf());
}

TEST_F(FurnitureStore, TheRestockButtonHidesWhenEverythingIsOwned) {
    ASSERT_TRUE(Open());
    EXPECT_FALSE(furniture->UIController()->ResetTimerButton()->IsHidden());
    Leave();
    // The first visit shows the button while there is still something to sell. Owning everything
    // between the visits leaves nothing to draw on the second, and only the back button remains.
    OwnEverything();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(furniture->UIController()->ResetTimerButton()->IsHidden());
    EXPECT_FALSE(furniture->UIController()->BackButton()->IsHidden());
}

TEST_F(FurnitureStore, TheCountdownTicksEachSecondAndAtZeroOneRestockRuns) {
    ASSERT_TRUE(Open());
    eng::Text* label = furniture->UIController()->TimerGtx().front().Get();
    // A little under twelve hours is left, so the whole hours shown are 11.
    EXPECT_NE(Countdown().find("11[General_ShortHours]"), std::string::npos);
    engine->StepFor(1.05);   // just past a tick
    label->text = "";
    // The label was cleared at about 1.05 seconds. At 1.55 no tick has come and it stays empty;
    // the next 0.6 lead to 2.15, past the tick at 2.
    engine->StepFor(0.5);
    EXPECT_EQ(Countdown(), "") << "the labels are written once a second";
    engine->StepFor(0.6);
    EXPECT_NE(Countdown(), "");

    // Just before the restock time: the text changes exactly once, to a new twelve-hour stock.
    eng::DeviceClock::Advance(furniture->SaveData().ReloadTime() - NTimeManager::CurrentTime() - eng::TimeSpan::FromSeconds(2));
    const std::string stock = Stored();
    int restocks = 0;
    std::string seen = stock;
    // Each change of the stored text counts as a restock. Going on well after zero would show a
    // second one, for instance if the countdown fired again before the new time was in place.
    for (int frame = 0; frame < 400; ++frame) {
        engine->Step();
        if (Stored() != seen) {
            ++restocks;
            seen = Stored();
        }
    }
    EXPECT_EQ(restocks, 1);
    EXPECT_GT(furniture->SaveData().ReloadTime() - NTimeManager::CurrentTime(), eng::TimeSpan::FromHours(11.9));
    EXPECT_TRUE(furniture->IsIdle());
}

TEST_F(FurnitureStore, TheRestockPopupAsksForItsVideoAndRestocks) {
    ASSERT_TRUE(Open());
    const std::string stock = Stored();
    furniture->UIController()->ResetTimerButton()->onTap.Invoke();
    engine->Step();
    auto* popup = dynamic_cast<StoreSliderReloadPopup*>(popups->Top());
    ASSERT_NE(popup, nullptr);
    engine->StepFor(0.5);
    popup->adsButton->onTap.Invoke();
    PlayVideo();
    // Both conditions are needed: the store may be idle while the popup is still closing.
    ASSERT_TRUE(engine->StepUntil([this] { return furniture->IsIdle() && popups->NavigationStackCount() == 0; }, 400));
    const EventRecorder::Sent* watched = recorder->Last("AdWatched");
    ASSERT_NE(watched, nullptr);
    bool placement = false;
    // The placement names the store, so the event tells which store's restock the video paid for.
    for (const auto& [k, v] : watched->data) placement |= k == "placement" && v == "Reload_FurnitureStore_All";
    EXPECT_TRUE(placement);
    EXPECT_NE(StoredJson()["_reloadTime"], eng::Json::parse(stock)["_reloadTime"]);
}

TEST_F(FurnitureStore, BuyingAStandWithSoftCurrencyTurnsItSoldAndKeepsItsModel) {
    ASSERT_TRUE(Open());
    BaseStandController* rug = furniture->largeStand.Get();
    // Marks the stand as already tapped once, so that the single Tap below brings up the buy
    // popup.
    rug->SetFirstTapped(true);
    rug->Tap();
    engine->Step();
    auto* popup = dynamic_cast<SliderStoreBuyPopup*>(popups->Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->itemName, "MossRug");
    engine->StepFor(0.5);
    popup->buyButton->onTap.Invoke();
    ASSERT_TRUE(engine->StepUntil([this] { return furniture->IsIdle() && popups->NavigationStackCount() == 0; }, 400));
    // The balance starts at 1000 and the rug costs 120, which leaves 880.
    EXPECT_EQ(Soft(), 1000 - 120);
    EXPECT_TRUE(catalogue->GetFurnitureDataByUniqueID("rec-furniture-rug")->ExistsInInventory());
    EXPECT_EQ(rug->CurrentState(), BaseStandController::StandState::Sold);
    // Unlike an empty stand, a sold one goes on showing its piece for the rest of the visit.
    EXPECT_NE(furniture->largeStand->frontPrefabInstance.Get(), nullptr);
}

}  // namespace
}  // namespace bm::test
