/*
 * Turns live room layouts into plain records of ids, names and positions, and keeps them as one
 * JSON text in a persistent variable. Queries and room changes go through Record(), which reads
 * the text on first use and then answers from memory. A save replaces the room's entry in memory
 * and rewrites the whole text at the end of the frame, unless holdWrites forbids it. The file also
 * loads designer layouts and finds the manager through the global registry.
 */
#include "rooms/layout/RoomsLayoutSaveDataManager.h"

#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Resources.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

namespace {

using Manager = RoomsLayoutSaveDataManager;

Manager::SavedVector Saved(const eng::Vector3& v) { return {v.x, v.y, v.z}; }

// Flattens a layout to what can be stored. A missing floor or background leaves its id and name
// empty, and a furniture entry without a record is still saved with its slot, position and
// rotation.
Manager::RoomIdentity IdentityOf(const RoomLayoutData& layout) {
    Manager::RoomIdentity room;
    room.roomUniqueID = layout.roomUniqueID;
    room.roomName = layout.roomName;
    if (layout.background) room.backgroundItem = {layout.background->UniqueID(), layout.background->name};
    if (layout.floor) room.floorItem = {layout.floor->UniqueID(), layout.floor->name};
    for (const FurnitureRoomLayoutData& entry : layout.furniture) {
        Manager::FurnitureItemIdentity item;
        if (entry.furnitureData) {
            item.itemUniqueID = entry.furnitureData->UniqueID();
            item.itemName = entry.furnitureData->name;
        }
        item.itemSlotUniqueID = entry.slotUniqueID;
        item.itemPositionInRoom = Saved(entry.itemPositionInRoom);
        item.itemRotation = Saved(entry.itemRotation);
        room.furnitureItems.push_back(std::move(item));
    }
    return room;
}

template <class Holds>
bool InOtherRooms(const std::vector<RoomLayoutData>& roomsData, const std::string& roomToIgnoreID, Holds holds) {
    for (const RoomLayoutData& layout : roomsData)
        if (layout.roomUniqueID != roomToIgnoreID && holds(layout)) return true;
    return false;
}

}  // namespace

bool Manager::RoomsLayoutSaveData::SetAndSaveRoomLayout(const RoomLayoutData& layout) {
    RoomIdentity room = IdentityOf(layout);
    for (RoomIdentity& saved : rooms)
        if (saved.roomUniqueID == room.roomUniqueID) {
            saved = std::move(room);
            // The loop has to end here: room has just been moved from, so its id can no longer be
            // compared with the remaining entries.
            return true;
        }
    rooms.push_back(std::move(room));
    return true;
}

bool Manager::RoomsLayoutSaveData::FurnitureExistsInOtherRooms(const std::string& id, const std::string& ignore) const {
    return InOtherRooms(roomsData, ignore, [&id](const RoomLayoutData& l) { return l.ContainsFurniture(id); });
}
bool Manager::RoomsLayoutSaveData::BackgroundExistsInOtherRooms(const std::string& id, const std::string& ignore) const {
    return InOtherRooms(roomsData, ignore, [&id](const RoomLayoutData& l) { return l.ConstainsBackground(id); });
}
bool Manager::RoomsLayoutSaveData::FloorExistsInOtherRooms(const std::string& id, const std::string& ignore) const {
    return InOtherRooms(roomsData, ignore, [&id](const RoomLayoutData& l) { return l.ConstainsFloor(id); });
}

std::optional<Manager::RoomIdentity> Manager::GetRoomSavedData(const std::string& roomUniqueID) {
    // The room is returned as a copy, so a caller that holds it across a wait is not affected by
    // later saves.
    for (const RoomIdentity& room : Record().rooms)
        if (room.roomUniqueID == roomUniqueID) return room;
    return std::nullopt;
}

Manager::RoomsLayoutSaveData& Manager::ReadRoomsLayoutSaveData() {
    const std::string text = rawRoomsLayoutSaveData.Value();
    StoredRecord<RoomsLayoutSaveData> stored;
    // A text that does not read is kept aside before the fresh record overwrites it; when even that
    // is refused, the run goes on with the default layout and leaves the text as it is.
    if (!text.empty()) stored = ReadStoredRecord<RoomsLayoutSaveData>(text, UnreadableKey, "RoomsLayoutSaveData");
    // Set again on each read, so a later read that succeeds or manages to set the text aside lifts
    // the block.
    holdWrites = !stored.kept;
    if (stored.record) {
        roomsLayoutSaveData = std::move(stored.record);
    } else {
        // Reached with an empty text as well as an unreadable one. The new record starts with one
        // room, the default layout.
        roomsLayoutSaveData.emplace();
        roomsLayoutSaveData->SetAndSaveRoomLayout(defaultData);
    }
    // Runs after a successful read too, so the stored text is brought to the current record
    // format. While writes are held this does nothing, and changes live in memory for the rest of
    // the run.
    WriteRoomsLayoutSaveData();
    return *roomsLayoutSaveData;
}

Manager::RoomsLayoutSaveData& Manager::Record() {
    // The read fills the optional, so later calls skip it and return the record in memory.
    if (!roomsLayoutSaveData) return ReadRoomsLayoutSaveData();
    return *roomsLayoutSaveData;
}

void Manager::WriteRoomsLayoutSaveData() {
    // Before the first read there is no record, and writing then would replace the stored rooms
    // with nothing.
    if (roomsLayoutSaveData && !holdWrites) rawRoomsLayoutSaveData.Value(eng::RecordJson::ToJson(*roomsLayoutSaveData));
}

void Manager::SetRoomsLayoutAndSave(const RoomLayoutData& layout) { StartRoutine(SetAndSaveEnumerator(layout)); }

// The layout is taken by value so that the coroutine owns its copy, whatever the caller does with
// the original afterwards.
eng::Routine Manager::SetAndSaveEnumerator(RoomLayoutData layout) {
    Record().SetAndSaveRoomLayout(layout);
    // Memory is already up to date during this wait, so a query in the same frame sees the change.
    // If rooms A and B are both saved in one frame, both writes store a record that holds A and B.
    co_await eng::WaitForEndOfFrame{};
    WriteRoomsLayoutSaveData();
}

bool Manager::FurnitureExistsInOtherRooms(const std::string& furnitureID, const std::string& roomToIgnoreID) {
    return Record().FurnitureExistsInOtherRooms(furnitureID, roomToIgnoreID);
}
bool Manager::BackgroundExistsInOtherRooms(const std::string& backgroundID, const std::string& roomToIgnoreID) {
    return Record().BackgroundExistsInOtherRooms(backgroundID, roomToIgnoreID);
}
bool Manager::FloorExistsInOtherRooms(const std::string& floorID, const std::string& roomToIgnoreID) {
    return Record().FloorExistsInOtherRooms(floorID, roomToIgnoreID);
}

namespace {

// Unlike the saved form, which names pieces by unique id, the designer form names them by resource
// path, so each path has to be loaded to get the record.
struct DesignerFurniture {
    std::string furniture;   // resource path of the record
    std::string slotUniqueID;
    Manager::SavedVector itemPositionInRoom;
    Manager::SavedVector itemRotation;
};
ENG_RECORD(DesignerFurniture, furniture, slotUniqueID, itemPositionInRoom, itemRotation);

struct DesignerLayout {
    std::string roomUniqueID;
    std::string roomName;
    std::string floor;
    std::string background;
    std::vector<DesignerFurniture> furniture;
};
ENG_RECORD(DesignerLayout, roomUniqueID, roomName, floor, background, furniture);

}  // namespace

std::optional<RoomLayoutData> LoadDesignerLayout(const std::string& resourcePath) {
    std::shared_ptr<DesignerLayout> designer = eng::Resources::Load<DesignerLayout>(resourcePath);
    if (!designer) {
        eng::Log::Error("<color=red>ROOMS LAYOUT: no layout at " + resourcePath + "</color>");
        return std::nullopt;
    }
    RoomLayoutData layout;
    layout.roomUniqueID = designer->roomUniqueID;
    layout.roomName = designer->roomName;
    layout.floor = eng::DataAssets::Load<FloorData>(designer->floor);
    layout.background = eng::DataAssets::Load<BackgroundData>(designer->background);
    if (!layout.floor || !layout.background) return std::nullopt;   // the loader has logged which
    for (const DesignerFurniture& entry : designer->furniture) {
        FurnitureRoomLayoutData placed;
        placed.furnitureData = eng::DataAssets::Load<FurnitureData>(entry.furniture);
        // One missing piece rejects the whole layout, so a caller never receives a partly
        // furnished room.
        if (!placed.furnitureData) return std::nullopt;
        placed.slotUniqueID = entry.slotUniqueID;
        placed.itemPositionInRoom = {entry.itemPositionInRoom.x, entry.itemPositionInRoom.y, entry.itemPositionInRoom.z};
        placed.itemRotation = {entry.itemRotation.x, entry.itemRotation.y, entry.itemRotation.z};
        layout.furniture.push_back(std::move(placed));
    }
    return layout;
}

// Each link in the chain may be absent, and the cast gives nullptr when the registered keeper is
// of another type. Callers must therefore handle nullptr; the main room then loads its defaults.
RoomsLayoutSaveDataManager* RoomsLayoutSave() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    SaveDataManager* keepers = refs != nullptr ? refs->SaveData() : nullptr;
    return keepers != nullptr ? dynamic_cast<RoomsLayoutSaveDataManager*>(keepers->RoomsLayout()) : nullptr;
}

}  // namespace bm
