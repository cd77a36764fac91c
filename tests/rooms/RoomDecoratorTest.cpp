/*
 * Checks the room decorator: assigning and removing pieces, selecting slots, leaving decoration
 * mode, and what reaches the saved layout. The Decorator fixture puts the room into decoration
 * mode before each of its tests, and Select brings a slot to the point where a piece can be
 * assigned. Changes show in the local layout at once and in the stored text a frame later, so
 * tests step the engine before reading the text. The last two tests use the plain room world,
 * because they must store a broken layout before the room is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "tests/rooms/RoomTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::roomstest {
namespace {

class Decorator : public RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        background = eng::GameObject::Create("WorldBackground", refs->gameObject())->AddComponent<WorldBackgroundController>();
        refs->worldBackgroundController = background;
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on
        // the room and on decoration mode.
        ASSERT_TRUE(BuildRoom());
        ASSERT_TRUE(OpenDecorationMode());
    }
    // The slot taken as the one being decorated (the popup is not part of these tests).
    void Select(const std::string& slotId) {
        // The order matters: the slot is selected, the transition is left to run out, and only
        // then are the slot and type set by hand. Set earlier, they would be lost when the
        // transition ends.
        ASSERT_TRUE(decorator->SelectSlot(Slot(slotId)));
        ASSERT_TRUE(engine->StepUntil([this] { return !InDecoratorState(decorator->SlotSelectedTransitionInState()); }, 100));
        decorator->selectedSlotController = Slot(slotId);   // the transition out of a missing popup clears it
        decorator->slotDecorationTypeSelected = DecorationType::Furniture;
    }
    // Reads the ids from the stored text, in saved order. It needs a layout that has been written;
    // LocalFurniture gives the same list from memory, which can be a frame ahead.
    std::vector<std::string> SavedFurniture() const {
        std::vector<std::string> ids;
        const eng::Json stored = eng::Json::parse(StoredLayout());
        for (const auto& item : stored["rooms"][0]["furnitureItems"])
            ids.push_back(item["itemUniqueID"].get<std::string>());
        return ids;
    }
    std::vector<std::string> LocalFurniture() const {
        std::vector<std::string> ids;
        for (const auto& entry : room->LocalRoomLayoutData().furniture) ids.push_back(entry.furnitureData->UniqueID());
        return ids;
    }

    WorldBackgroundController* background = nullptr;
};

// The rug already lies in this slot, so the assignment must end early: the text stays the same to
// the letter and no third piece appears.
TEST_F(Decorator, AssigningTheRecordAlreadyInTheSlotSavesNothing) {
    Select("slot-floor-large-centre");
    const std::string before = StoredLayout();
    decorator->AssignFurniture(catalogue->GetFurnitureDataByUniqueID("rec-furniture-rug"));
    Frames(2);
    EXPECT_EQ(StoredLayout(), before);
    EXPECT_EQ(decorator->InstanciatedFurniture().size(), 2u);
}

TEST_F(Decorator, ReplacingAPieceMovesItsEntryToTheEndAndWritesAFrameLater) {
    Select("slot-floor-large-centre");
    const std::string before = StoredLayout();
    decorator->AssignFurniture(catalogue->GetFurnitureDataByUniqueID("rec-furniture-chair"));
    // The rug's entry is dropped and the chair's is added last, which leaves the lamp first. The
    // layout in memory has this at once, before any frame.
    EXPECT_EQ(LocalFurniture(), (std::vector<std::string>{"rec-furniture-lamp", "rec-furniture-chair"}));
    EXPECT_EQ(StoredLayout(), before);   // the text follows at the end of the frame
    engine->Step();
    EXPECT_EQ(SavedFurniture(), (std::vector<std::string>{"rec-furniture-lamp", "rec-furniture-chair"}));
    Frames(1);
    ASSERT_NE(Slot("slot-floor-large-centre")->ItemController(), nullptr);
    EXPECT_EQ(Slot("slot-floor-large-centre")->ItemController()->FurnitureDecorationItem()->Data()->UniqueID(),
              "rec-furniture-chair");
    // Still 2: the rug is gone from the list, not just covered by the chair.
    EXPECT_EQ(decorator->InstanciatedFurniture().size(), 2u);
    EXPECT_TRUE(Slot("slot-floor-large-centre")->editIcon->ActiveSelf());
}

TEST_F(Decorator, RemovingFromAnEmptySlotSavesNothingAndFromAFullOneDropsTheRecord) {
    Select("slot-wall-left");
    const std::string before = StoredLayout();
    decorator->RemoveFurnitureFromSelectedSlot();
    // Two frames are enough for a write to arrive, as one takes a single frame, so an unchanged
    // text means none was made.
    Frames(2);
    EXPECT_EQ(StoredLayout(), before);

    // The slot is swapped directly, as the earlier Select has already run the transition and set
    // the type to furniture.
    decorator->selectedSlotController = Slot("slot-floor-small-right");
    decorator->RemoveFurnitureFromSelectedSlot();
    Frames(2);
    EXPECT_EQ(SavedFurniture(), std::vector<std::string>{"rec-furniture-rug"});
    EXPECT_EQ(Slot("slot-floor-small-right")->ItemController(), nullptr);
    EXPECT_TRUE(Slot("slot-floor-small-right")->addIcon->ActiveSelf());
}

TEST_F(Decorator, FloorAndBackgroundOfNothingApplyAndSaveTheDefaults) {
    decorator->AssignFloor(catalogue->GetFloorDataByUniqueID("rec-floor-tile"));
    decorator->AssignBackground(catalogue->GetBackgroundsDataByUniqueID("rec-bg-night"));
    // Both assignments share this frame, and the one text read after it must hold the floor as
    // well as the background.
    engine->Step();
    eng::Json stored = eng::Json::parse(StoredLayout());
    EXPECT_EQ(stored["rooms"][0]["floorItem"]["itemUniqueID"], "rec-floor-tile");
    EXPECT_EQ(stored["rooms"][0]["backgroundItem"]["itemUniqueID"], "rec-bg-night");

    // Other pieces were saved just before, so finding the defaults afterwards proves that null
    // replaced them and was not ignored.
    decorator->AssignFloor(nullptr);
    decorator->AssignBackground(nullptr);
    engine->Step();
    stored = eng::Json::parse(StoredLayout());
    EXPECT_EQ(stored["rooms"][0]["floorItem"]["itemUniqueID"], "rec-floor-oak");
    EXPECT_EQ(stored["rooms"][0]["backgroundItem"]["itemUniqueID"], "rec-bg-meadow");
    EXPECT_EQ(background->frontPatternBackground, catalogue->GetBackgroundsDataByUniqueID("rec-bg-meadow")->Pattern());
    EXPECT_EQ(background->frontPatternBackground->texture,
              catalogue->GetBackgroundsDataByUniqueID("rec-bg-meadow")->textureResourcePath);
    // The floor's textures are set on its renderer through a property block, so the drawn floor is
    // read back from there.
    eng::MaterialPropertyBlock block;
    decorator->floorController->floorMeshRenderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture(FloorController::Uv0Property), catalogue->GetFloorDataByUniqueID("rec-floor-oak")->Uv0Texture());
}

TEST_F(Decorator, AFloorOfNothingLeavesTheDrawnFloorAndLogs) {
    eng::MaterialPropertyBlock before;
    decorator->floorController->floorMeshRenderer->GetPropertyBlock(before);
    // Without a texture to begin with, the comparisons below would hold for a floor that was never
    // drawn.
    ASSERT_TRUE(before.HasTexture(FloorController::Uv0Property));
    // Called on the floor controller itself; going through AssignFloor would turn null into the
    // default floor first.
    decorator->floorController->SwapFloor(nullptr);
    eng::MaterialPropertyBlock after;
    decorator->floorController->floorMeshRenderer->GetPropertyBlock(after);
    EXPECT_EQ(after.GetTexture(FloorController::Uv0Property), before.GetTexture(FloorController::Uv0Property));
    EXPECT_EQ(after.GetTexture(FloorController::Uv1Property), before.GetTexture(FloorController::Uv1Property));
    EXPECT_TRUE(log->Contains("::: ### Floor Controller - SwapFloor - Floor to Swap is Null ### :::"));
}

TEST_F(Decorator, WithoutASlotPopupATapReturnsToIdle) {
    // Points the popup lookup at a folder without the slot popup, so that loading it fails after
    // the tap.
    Quarn::PopUp()->PopupPath = "MissingPopups/";
    DecorationSlotController* slot = Slot("slot-wall-left");
    ASSERT_TRUE(slot->IsAvailable());
    slot->OnSelected();
    // A tap makes the slot unavailable at once, before the popup is looked for. The failure must
    // therefore give the slot back and clear the selection, or it could not be tapped again.
    EXPECT_FALSE(slot->IsAvailable());
    EXPECT_TRUE(InDecoratorState(decorator->SlotSelectedTransitionInState()));
    ASSERT_TRUE(engine->StepUntil([this] { return InDecoratorState(decorator->IdleState()); }, 100));
    EXPECT_TRUE(log->Contains("There's no popup called DecorationSlotPopup on resources"));
    EXPECT_TRUE(slot->IsAvailable());
    EXPECT_EQ(decorator->SelectedSlot(), nullptr);
}

TEST_F(Decorator, TapsOutsideIdleAreRefusedAndASelectorSelectsOnce) {
    // Forced into a state other than idle, where a tap must change nothing: the slot stays
    // available and its collider stays on.
    decorator->StateMachine().ChangeState(*decorator->SlotSelectedState());
    DecorationSlotController* slot = Slot("slot-wall-left");
    slot->OnSelected();
    EXPECT_TRUE(slot->IsAvailable());
    EXPECT_TRUE(slot->triggerCollider->enabled());

    decorator->StateMachine().ChangeState(*decorator->IdleState());
    FloorSelectorController* floor = decorator->FloorSelector();
    floor->OnSelected();
    // The first call already took the floor selector out of play, so the second must not restart
    // the transition or change the type.
    floor->OnSelected();
    EXPECT_FALSE(floor->IsAvailable());
    EXPECT_EQ(decorator->SlotDecorationTypeSelected(), DecorationType::Floor);
    EXPECT_TRUE(InDecoratorState(decorator->SlotSelectedTransitionInState()));
}

TEST_F(Decorator, ClosingHandsTheRoomBackAndShowsTheRoomLook) {
    // The same rug is looked at before and after closing: its room look is off while decorating
    // and must come on once the room is idle.
    FurnitureItemController* rug = Slot("slot-floor-large-centre")->ItemController();
    ASSERT_NE(rug, nullptr);
    EXPECT_FALSE(rug->roomMode->ActiveSelf());
    decorator->Close();
    ASSERT_TRUE(engine->StepUntil([this] { return room->IsIdle(); }, 100));
    EXPECT_TRUE(rug->roomMode->ActiveSelf());
    EXPECT_FALSE(decorator->VirtualCamera()->ActiveSelf());
    EXPECT_TRUE(InDecoratorState(decorator->StandByState()));
    EXPECT_FALSE(Slot("slot-wall-left")->IsAvailable());
}

TEST_F(Decorator, TheFurnitureStoreLinkPutsItInStandByAndTheRoomLeaves) {
    decorator->OpenFurnitureStore();
    // Stand-by, and with it the end of slot and floor taps, comes at once; the store itself
    // appears only after Settle.
    EXPECT_TRUE(InDecoratorState(decorator->StandByState()));
    EXPECT_FALSE(Slot("slot-wall-left")->IsAvailable());
    EXPECT_FALSE(decorator->FloorSelector()->IsAvailable());
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainRoom", "FurnitureStore"}));

    decorator->OpenFurnitureStore();   // from stand-by: nothing
    Settle();
    EXPECT_EQ(StackNames().size(), 2u);
}

TEST_F(Decorator, ASlotTakesWorldTapsOnlyWhileShown) {
    DecorationSlotController* slot = Slot("slot-wall-left");
    const eng::Vector3 at = slot->transform().position();
    // The ray starts 5 units in front of the slot and runs along +z, so it reaches the slot
    // halfway through its length of 10.
    const eng::Ray ray{{at.x, at.y, at.z - 5.f}, {0.f, 0.f, 1.f}};
    const auto hit = eng::Physics::Raycast(ray, 10.f, WorldTapLayers::All);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->GetComponent<WorldTapTrigger>(), slot);

    slot->Tap();   // what the world tap input does on release
    EXPECT_TRUE(InDecoratorState(decorator->SlotSelectedTransitionInState()));
    // The same ray now meets nothing, so the tapped slot no longer takes part in hit tests at all.
    EXPECT_FALSE(eng::Physics::Raycast(ray, 10.f, WorldTapLayers::All).has_value());
}

TEST_F(RoomWorld, AnUnreadableStoredLayoutIsKeptAsideNotOverwritten) {
    // The text breaks off inside the rooms array, so it cannot be parsed. Loading must copy it
    // unchanged to the other key before the default layout takes its place.
    StoreLayout("{\"version\":\"1.0\",\"rooms\":[");
    ASSERT_TRUE(BuildRoom());
    EXPECT_EQ(eng::PlayerPrefs::GetString(RoomsLayoutSaveDataManager::UnreadableKey, ""), "{\"version\":\"1.0\",\"rooms\":[");
    EXPECT_EQ(eng::Json::parse(StoredLayout())["rooms"][0]["roomUniqueID"], "room-main");
}

TEST_F(RoomWorld, AnUnreadableStoredLayoutThatCannotBeKeptAsideIsNeverOverwritten) {
    const std::string unreadable = "{\"version\":\"1.0\",\"rooms\":[";
    StoreLayout(unreadable);
    {
        // While this object lives, the copy under UnreadableKey cannot be written. The read has to
        // happen inside this block, since reading is what discovers the broken text and tries to
        // keep it.
        eng::test::FullDisk full;
        EXPECT_TRUE(layoutSave->GetRoomSavedData("room-main").has_value());   // the default layout, in memory
    }
    // Writes work again here, yet the save must still be refused: the failed copy means that the
    // stored text is the only one left.
    layoutSave->SetRoomsLayoutAndSave(layoutSave->defaultData);
    engine->Step();
    EXPECT_EQ(StoredLayout(), unreadable);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(RoomsLayoutSaveDataManager::UnreadableKey));
}

}  // namespace
}  // namespace bm::roomstest
