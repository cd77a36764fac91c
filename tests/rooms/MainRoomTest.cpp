/*
 * Checks the main room as a whole: what it loads and saves, which pieces it shows and makes the
 * player own, which requests it accepts in which state, and when it shows its badge. Tests that
 * need a saved layout write it with StoreLayout before BuildRoom, since loading is what reads it.
 * LayoutText makes that text, and SlotsWithFurniture reads the outcome back from the decorator.
 * The tables run one test body over several saved layouts, room states or counter values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "framework/ui/QuarnButton.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "platform/core/Json.h"
#include "platform/core/Random.h"
#include "platform/engine/Input.h"
#include "rooms/decoration/DecorationSlotPopup.h"
#include "services/settings/LinkOutOfGamePopup.h"
#include "tests/rooms/RoomTestSupport.h"
#include "tests/rooms/ButtonChecks.h"

namespace bm::roomstest {
namespace {

// A stored record with one room: floor, background and furniture as (record id, slot id) pairs.
std::string LayoutText(const std::string& roomId, const std::string& floor, const std::string& background,
                       const std::vector<std::pair<std::string, std::string>>& furniture) {
    // Made an array explicitly, so that a room without furniture is written as [] and not as null.
    eng::OrderedJson items = eng::OrderedJson::array();
    for (const auto& [record, slot] : furniture)
        items.push_back({{"itemUniqueID", record}, {"itemSlotUniqueID", slot}, {"itemName", ""},
                         {"itemPositionInRoom", {{"x", 0}, {"y", 0}, {"z", 0}}}, {"itemRotation", {{"x", 0}, {"y", 0}, {"z", 0}}}});
    eng::OrderedJson room = {{"roomUniqueID", roomId}, {"roomName", "MainRoom"}, {"furnitureItems", items},
                             {"backgroundItem", {{"itemUniqueID", background}, {"itemName", ""}}},
                             {"floorItem", {{"itemUniqueID", floor}, {"itemName", ""}}}};
    // The ordered type keeps keys as inserted, so the text starts with the version. The braces
    // around room make it an array of one, which is why readers use rooms[0].
    return eng::OrderedJson{{"version", "1.0"}, {"rooms", {room}}}.dump();
}

// Lists ids in the decorator's slot order, not in the order of the saved entries, so expected
// lists must follow the slots. Null slots and slots without an item are passed over.
std::vector<std::string> SlotsWithFurniture(const RoomDecoratorController& decorator) {
    std::vector<std::string> ids;
    for (const auto& slot : decorator.AvailableSlots())
        if (slot && slot->ItemController() != nullptr) ids.push_back(slot->UniqueID());
    return ids;
}

using MainRoom = RoomWorld;

TEST_F(MainRoom, FirstLaunchWritesTheDefaultLayoutWithOnlyVersionAndRooms) {
    // Guards the premise: with a layout already stored, the test would not show a first launch.
    ASSERT_TRUE(StoredLayout().empty());
    ASSERT_TRUE(BuildRoom());

    const eng::Json stored = eng::Json::parse(StoredLayout());
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"rooms", "version"}));   // nlohmann sorts; the order is pinned below
    // rfind with position 0 can match only at the very start, so this tests the prefix of the raw
    // text, which parsing into sorted keys would lose.
    EXPECT_EQ(StoredLayout().rfind("{\"version\":\"1.0\",\"rooms\":[", 0), 0u);
    ASSERT_EQ(stored["rooms"].size(), 1u);
    EXPECT_EQ(stored["rooms"][0]["roomUniqueID"], "room-main");
    EXPECT_EQ(stored["rooms"][0]["floorItem"]["itemUniqueID"], "rec-floor-oak");
    EXPECT_EQ(stored["rooms"][0]["furnitureItems"].size(), 2u);

    const RoomLayoutData& local = room->LocalRoomLayoutData();
    ASSERT_NE(local.floor, nullptr);
    EXPECT_EQ(local.floor->UniqueID(), "rec-floor-oak");
    EXPECT_EQ(SlotsWithFurniture(*decorator), (std::vector<std::string>{"slot-floor-small-right", "slot-floor-large-centre"}));
    // The partner must have reached its mood idle state too, not just the room's pieces.
    EXPECT_EQ(partner->StateMachine().CurrentState(), &partner->MoodIdleState());
}

TEST_F(MainRoom, TheDecoratorsStoreButtonSquashesWhenPressedAndShakesToRefuse) {
    ASSERT_TRUE(BuildRoom());
    const std::vector<TuftButton*> buttons = eng::GameObject::FindObjectsOfType<TuftButton>(true);
    ASSERT_FALSE(buttons.empty());
    for (TuftButton* button : buttons) bm::test::ExpectAnimated(*engine, *button);
}

TEST_F(MainRoom, LoadingRecountsTheRecentlyUnlockedItemsFirst) {
    // The chair is the one item marked as newly unlocked, so a recount gives 1; adding to the
    // stale count set below would give 10.
    catalogue->GetFurnitureDataByUniqueID("rec-furniture-chair")->AddItemToInventory(1, true);
    databases->GlobalDecorationNewItemCounter(9);   // a stale count: the recount starts from 0
    ASSERT_TRUE(BuildRoom());
    EXPECT_EQ(databases->GlobalDecorationNewItemCounter(), 1);
    EXPECT_EQ(catalogue->NewFurnitureCount, 1);
}

// One saved layout and what the room must show for it. The furnished slots are compared as an
// ordered list, and an empty list means that no slot may hold furniture.
struct RestoreCase {
    const char* name;
    std::string stored;
    std::string floor;
    std::string background;
    std::vector<std::string> furnishedSlots;
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class MainRoomRestore : public RoomWorld, public ::testing::WithParamInterface<RestoreCase> {};

// The floor and background are checked for null first, as their ids are read through the pointers.
TEST_P(MainRoomRestore, ShowsTheSavedRoomByUniqueIdElseTheDefaults) {
    StoreLayout(GetParam().stored);
    ASSERT_TRUE(BuildRoom());
    const RoomLayoutData& local = room->LocalRoomLayoutData();
    ASSERT_NE(local.floor, nullptr);
    ASSERT_NE(local.background, nullptr);
    EXPECT_EQ(local.floor->UniqueID(), GetParam().floor);
    EXPECT_EQ(local.background->UniqueID(), GetParam().background);
    EXPECT_EQ(SlotsWithFurniture(*decorator), GetParam().furnishedSlots);
}

// Falling back to the default floor and background does not bring the starter furniture: the
// second and third rows expect empty slots, while a first launch, with nothing stored, furnishes
// two. A room saved under another id counts as not saved for this one.
INSTANTIATE_TEST_SUITE_P(
    Table, MainRoomRestore,
    ::testing::Values(
        RestoreCase{"SavedRoom", LayoutText("room-main", "rec-floor-tile", "rec-bg-night", {{"rec-furniture-chair", "slot-wall-left"}}),
                    "rec-floor-tile", "rec-bg-night", {"slot-wall-left"}},
        RestoreCase{"OtherRoomOnly", LayoutText("room-attic", "rec-floor-tile", "rec-bg-night", {{"rec-furniture-chair", "slot-wall-left"}}),
                    "rec-floor-oak", "rec-bg-meadow", {}},
        // Unknown ids give no floor or background: the decorator falls back to the room's defaults.
        RestoreCase{"UnknownIds", LayoutText("room-main", "gone", "gone", {}), "rec-floor-oak", "rec-bg-meadow", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlacedPiecesCase {
    const char* name;
    std::string stored;                // the saved layout text; empty for a new player
    std::vector<std::string> placed;   // record ids of what stands in the room
    int mended;                        // pieces that were unowned (the oak floor and meadow background own themselves)
};
void PrintTo(const PlacedPiecesCase& c, std::ostream* out) { *out << c.name; }

class WhatStandsInTheRoom : public RoomWorld, public ::testing::WithParamInterface<PlacedPiecesCase> {};

// Ownership is settled during loading, so it holds for a fresh room and for a layout saved while
// its pieces were unowned. Each piece must end with an amount of exactly 1; a piece that was owned
// already must not be added a second time.
TEST_P(WhatStandsInTheRoom, IsOwnedOnceTheRoomLoadsSoNoStoreOrRewardOffersItAgain) {
    const PlacedPiecesCase& c = GetParam();
    if (!c.stored.empty()) StoreLayout(c.stored);
    ASSERT_TRUE(BuildRoom());
    for (const std::string& id : c.placed) {
        // An id does not say which kind of piece it names, so the furniture, floor and background
        // lists are tried in turn until one knows it.
        DecorationData* piece = catalogue->GetFurnitureDataByUniqueID(id).get();
        if (piece == nullptr) piece = catalogue->GetFloorDataByUniqueID(id).get();
        if (piece == nullptr) piece = catalogue->GetBackgroundsDataByUniqueID(id).get();
        ASSERT_NE(piece, nullptr) << id;
        EXPECT_EQ(piece->GetAmountFromInventory(), 1) << id;
        EXPECT_FALSE(piece->IsRecentlyUnlocked()) << id << ": a starter piece lights no new-item badge";
    }
    // One log line for each piece that had to be given, so the count also shows that pieces
    // already owned were left alone.
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "stood in the room unowned; it is owned now"), c.mended);
    // A fixed seed makes the 40 draws below the same on every run. They are a sample of what can
    // be offered, not a walk through the whole catalogue.
    eng::Random::InitState(11);
    for (int i = 0; i < 40; ++i) {
        const auto offered = catalogue->GetRandomDecorationData(DecorationType::None, false, nullptr);
        ASSERT_NE(offered, nullptr);
        EXPECT_EQ(std::find(c.placed.begin(), c.placed.end(), offered->UniqueID()), c.placed.end()) << offered->UniqueID();
    }
}
// In the starter room four pieces stand but only the rug and the lamp need mending, hence 2. With
// the tile floor, night background and chair nothing owns itself, hence 3.
INSTANTIATE_TEST_SUITE_P(
    Table, WhatStandsInTheRoom,
    ::testing::Values(
        PlacedPiecesCase{"ANewPlayersStarterRoom", "", {"rec-floor-oak", "rec-bg-meadow", "rec-furniture-rug", "rec-furniture-lamp"}, 2},
        PlacedPiecesCase{"AnOldSaveOfTheStarterRoom",
                         LayoutText("room-main", "rec-floor-oak", "rec-bg-meadow",
                                    {{"rec-furniture-rug", "slot-floor-large-centre"}, {"rec-furniture-lamp", "slot-floor-small-right"}}),
                         {"rec-floor-oak", "rec-bg-meadow", "rec-furniture-rug", "rec-furniture-lamp"}, 2},
        PlacedPiecesCase{"AnOldSaveWithOtherPieces",
                         LayoutText("room-main", "rec-floor-tile", "rec-bg-night", {{"rec-furniture-chair", "slot-wall-left"}}),
                         {"rec-floor-tile", "rec-bg-night", "rec-furniture-chair"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainRoom, LoadingPlacesOnePieceAFrameAndSavesNothing) {
    const std::string seeded = LayoutText("room-main", "rec-floor-tile", "rec-bg-night",
                                          {{"rec-furniture-chair", "slot-wall-left"},
                                           {"rec-furniture-lamp", "slot-floor-small-left"},
                                           {"rec-furniture-rug", "slot-floor-large-centre"}});
    // Stored before the scene is built, and kept in seeded to compare with the record after
    // loading.
    StoreLayout(seeded);
    // The scene is built and started by hand here, because the frames of the loading itself are
    // what is being counted.
    BuildMainRoomScene();
    room = eng::GameObject::FindObjectOfType<MainRoomController>();
    decorator = room->RoomDecorator();
    room->Init();
    size_t placed = 0;
    int frames = 0;
    // The limit of 100 frames ends the loop if loading never finishes; the checks after it then
    // report what was placed.
    while (!decorator->FinishedInitializing() && frames < 100) {
        engine->Step();
        ++frames;
        // Compared with the count of the frame before: from 1 piece the next frame may show 1 or
        // 2, but 3 would mean two were placed at once.
        EXPECT_LE(decorator->InstanciatedFurniture().size(), placed + 1) << "frame " << frames;
        placed = decorator->InstanciatedFurniture().size();
    }
    EXPECT_EQ(placed, 3u);
    EXPECT_GE(frames, 3);
    // The read at the start writes the record back as it was; nothing else is written.
    EXPECT_EQ(eng::Json::parse(StoredLayout()), eng::Json::parse(seeded));
    // A save that wrote the same content would pass the comparison above, so the log is searched
    // for a trace of one as well.
    EXPECT_FALSE(log->Contains("ROOMS LAYOUT"));
}

TEST_F(MainRoom, EntriesWithoutAPlaceAreLoggedAndStayInTheLayout) {
    // Three ways an entry can go: the chair has no slot id, the lamp names a slot the room does
    // not have, and the rug fits. Only the rug may appear, and the two others each have their own
    // log line.
    StoreLayout(LayoutText("room-main", "rec-floor-oak", "rec-bg-meadow",
                           {{"rec-furniture-chair", ""}, {"rec-furniture-lamp", "slot-nowhere"}, {"rec-furniture-rug", "slot-floor-large-centre"}}));
    ASSERT_TRUE(BuildRoom());
    EXPECT_TRUE(log->Contains("<color=red>ROOM DECORATOR: InstantiateFurniture missing slot.</color>"));
    EXPECT_TRUE(log->Contains("<color=red>ROOM DECORATOR: Slot unique ID null => slot-nowhere</color>"));
    EXPECT_EQ(SlotsWithFurniture(*decorator), std::vector<std::string>{"slot-floor-large-centre"});

    // The next save writes them again.
    decorator->AssignFloor(catalogue->GetFloorDataByUniqueID("rec-floor-tile"));
    // The text is written at the end of the frame, so the record is read only after a step.
    engine->Step();
    const eng::Json stored = eng::Json::parse(StoredLayout());
    // The count of 3 shows that the entries that could not be placed survived a save caused by
    // something else, the new floor. Their order is kept too, so the lamp is still at index 1.
    ASSERT_EQ(stored["rooms"][0]["furnitureItems"].size(), 3u);
    EXPECT_EQ(stored["rooms"][0]["furnitureItems"][1]["itemSlotUniqueID"], "slot-nowhere");
}

TEST_F(MainRoom, OpeningTriggersTheWelcomeStepOnlyWhileItIsDue) {
    // Counts the calls and does nothing else. Its finished flag stays false throughout, so the
    // whole service never counts as done.
    struct Welcome : OnboardingService {
        bool finished = false;
        int triggered = 0;
        bool IsFinished() const override { return finished; }
        void Init() override {}
        void FinishDressUpStep() override {}
        void TriggerWelcomeStep() override { ++triggered; }
    } onboarding;
    // Set before the room is built, as the first opening already triggers the step.
    refs->onboardingManager = &onboarding;
    ASSERT_TRUE(BuildRoom());
    EXPECT_EQ(onboarding.triggered, 1);
    EXPECT_EQ(GlobalGameStateManager::StateMachine()->CurrentState(), GlobalGameStateManager::IdleState());

    // Every opening while due; never once the step itself is finished.
    room->Init();
    ASSERT_TRUE(engine->StepUntil([this] { return room->IsIdle(); }, 200));
    EXPECT_EQ(onboarding.triggered, 2);
    // This stored flag is the only thing changed before the third opening, so it alone must keep
    // the count at 2.
    SaveManager::SetPersistentVariable<bool>("Tutorial:Finished_7053", true);
    room->Init();
    ASSERT_TRUE(engine->StepUntil([this] { return room->IsIdle(); }, 200));
    EXPECT_EQ(onboarding.triggered, 2);
    // The service lives on this test's stack, while the fixture's teardown runs after the test
    // body has returned; the pointer must not outlive it.
    refs->onboardingManager = nullptr;
}

enum class RoomMode { Idle, Decoration, Opening };
enum class Request { DressUp, DressUpStore, FurnitureStore };
// One request made in one room mode, and the name of the screen it must put on top of the main
// room.
struct GuardCase {
    const char* name;
    RoomMode mode;
    Request request;
    std::string pushed;   // empty: ignored
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class MainRoomGuards : public RoomWorld, public ::testing::WithParamInterface<GuardCase> {};

// The room starts idle after BuildRoom and is moved to the mode of the case before the request is
// made. Settle then lets a screen change finish, so a request that was wrongly accepted would show
// in the stack.
TEST_P(MainRoomGuards, ButtonsActOnlyInTheirStates) {
    ASSERT_TRUE(BuildRoom());
    if (GetParam().mode == RoomMode::Decoration) {
        ASSERT_TRUE(OpenDecorationMode());
    }
    // Forced directly, and the request follows with no frame between, so the opening cannot finish
    // first.
    if (GetParam().mode == RoomMode::Opening) room->StateMachine()->ChangeState(*room->OpeningState());
    switch (GetParam().request) {
        case Request::DressUp: room->OpenDressUp(); break;
        case Request::DressUpStore: room->OpenDressUpStore(); break;
        case Request::FurnitureStore: room->OpenFurnitureStore(); break;
    }
    Settle();
    if (GetParam().pushed.empty()) EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
    else EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainRoom", GetParam().pushed}));
}

// Decoration mode refuses both dress-up requests but lets the furniture store through, since the
// decorator links to that store. The opening state refuses the requests tried in it, the furniture
// store included.
INSTANTIATE_TEST_SUITE_P(
    Table, MainRoomGuards,
    ::testing::Values(GuardCase{"DressUpInIdle", RoomMode::Idle, Request::DressUp, "DressUp"},
                      GuardCase{"DressUpInDecoration", RoomMode::Decoration, Request::DressUp, ""},
                      GuardCase{"DressUpWhileOpening", RoomMode::Opening, Request::DressUp, ""},
                      GuardCase{"StoreInIdle", RoomMode::Idle, Request::DressUpStore, "DressUpStore"},
                      GuardCase{"StoreInDecoration", RoomMode::Decoration, Request::DressUpStore, ""},
                      GuardCase{"FurnitureInIdle", RoomMode::Idle, Request::FurnitureStore, "FurnitureStore"},
                      GuardCase{"FurnitureInDecoration", RoomMode::Decoration, Request::FurnitureStore,
                                "FurnitureStore"},
                      GuardCase{"FurnitureWhileOpening", RoomMode::Opening, Request::FurnitureStore, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainRoom, BackKeyPresentsTheQuitPopupOnlyInIdle) {
    ASSERT_TRUE(BuildRoom());
    ASSERT_TRUE(OpenDecorationMode());
    // In decoration mode the request is dropped: no popup is stacked now, and none is kept for
    // later.
    room->TryClose();
    EXPECT_EQ(popups->NavigationStackCount(), 0);

    decorator->Close();
    // Close only starts the way back; the room needs some frames to become idle, and a request
    // made earlier would be refused again.
    ASSERT_TRUE(engine->StepUntil([this] { return room->IsIdle(); }, 100));
    room->TryClose();
    ASSERT_EQ(popups->NavigationStackCount(), 1);
    // The cast gives null for any other popup, so this checks the kind as well as the count above.
    EXPECT_NE(dynamic_cast<QuitPopup*>(popups->Top()), nullptr);
}

TEST_F(MainRoom, LevelUpShowsThePopupStateAndReturnsToDecorationMode) {
    ASSERT_TRUE(BuildRoom());
    ASSERT_TRUE(OpenDecorationMode());
    room->OnStartLevelUp();
    EXPECT_EQ(room->StateMachine()->CurrentState(), room->ShowingPopupState());
    // Shows the partner on purpose while the popup state is on. If it is hidden afterwards, that
    // can only come from entering decoration mode again.
    partner->Show();
    room->OnEndLevelUp();
    EXPECT_EQ(room->StateMachine()->CurrentState(), room->DecorationModeState());
    Frames(10);
    // Entered again: the partner is hidden again, and the decorator, no longer in stand-by, stays idle.
    EXPECT_EQ(partner->StateMachine().CurrentState(), &partner->HidingState());
    EXPECT_TRUE(InDecoratorState(decorator->IdleState()));

    decorator->Close();
    ASSERT_TRUE(engine->StepUntil([this] { return room->IsIdle(); }, 100));
    EXPECT_EQ(partner->StateMachine().CurrentState(), &partner->MoodIdleState());
}

// Counter values set before a refresh, and the badge state and text expected after it.
struct BadgeCase {
    const char* name;
    int newItems;
    bool unlockHat;   // one newly unlocked subcategory
    bool shown;
    std::string value;   // the last value shown
};
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class DressUpBadge : public RoomWorld, public ::testing::WithParamInterface<BadgeCase> {};

// New items come first and new subcategories count only when there are none; the two are never
// added up. The listeners record the last state the button sent, so a badge that was switched on
// and off again ends as off.
TEST_P(DressUpBadge, ShowsNewItemsElseNewSubcategoriesAndIsOffAtZero) {
    auto* accessories = databases->gameObject()->AddComponent<AccessoriesControllerDatabaseManager>();
    databases->accessoriesDatabaseManager = accessories;
    // The accessories load over several frames and must be ready before the room is built and a
    // subcategory is unlocked.
    const eng::RoutineHandle load = accessories->StartRoutine(accessories->LoadDataEnumerator());
    ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
    ASSERT_TRUE(BuildRoom());
    QuarnButton* button = room->UIController()->dressUpButton.Get();
    bool shown = false;
    std::string value;
    const auto on = button->onBadgeOn.Subscribe([&shown] { shown = true; });
    const auto off = button->onBadgeOff.Subscribe([&shown] { shown = false; });
    const auto changed = button->onBadgeChanged.Subscribe([&value](const std::string& v) { value = v; });

    databases->GlobalDressUpNewItemCounter(GetParam().newItems);
    if (GetParam().unlockHat) databases->UnlockSubcategory(AccessoryType::Hat);
    // The badge is checked after this call, which comes once both counters are set, so it must
    // show their final values.
    room->OnCloseIAPPopup();
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(value, GetParam().value);
}

// The first row has 3 items and 1 subcategory and must show "3", not "4". The second has no items,
// so the subcategory gives "1". At zero the text "0" is still sent although the badge is off.
INSTANTIATE_TEST_SUITE_P(Table, DressUpBadge,
                         ::testing::Values(BadgeCase{"NewItems", 3, true, true, "3"},
                                           BadgeCase{"Subcategories", 0, true, true, "1"},
                                           BadgeCase{"Nothing", 0, false, false, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::roomstest
