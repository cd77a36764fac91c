#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "rooms/layout/RoomLayoutData.h"

namespace bm {

// Keeps what the player placed in each room: one JSON record in "User" "RoomsLayoutSaveData",
// read on the first question, rewritten whole after every change. It lives outside the rooms'
// scenes, under the registry's save-data holder.
class RoomsLayoutSaveDataManager : public eng::Component {
public:
    static constexpr const char* UnreadableKey = "RoomsLayoutSaveData.Unreadable";

    struct SavedVector {
        float x = 0.f;
        float y = 0.f;
        float z = 0.f;
    };
    struct BackgroundItemIdentity {
        std::string itemUniqueID;
        std::string itemName;   // informative only; reading matches by id
    };
    struct FloorItemIdentity {
        std::string itemUniqueID;
        std::string itemName;
    };
    struct FurnitureItemIdentity {
        std::string itemUniqueID;
        std::string itemSlotUniqueID;
        std::string itemName;
        SavedVector itemPositionInRoom;
        SavedVector itemRotation;
    };
    struct RoomIdentity {
        std::string roomUniqueID;
        std::string roomName;
        std::vector<FurnitureItemIdentity> furnitureItems;
        BackgroundItemIdentity backgroundItem;
        FloorItemIdentity floorItem;
    };
    struct RoomsLayoutSaveData {
        std::string version = "1.0";
        std::vector<RoomIdentity> rooms;   // in the order first saved
        std::vector<RoomLayoutData> roomsData;   // not saved; nothing fills it

        const std::vector<RoomIdentity>& Rooms() const { return rooms; }
        // Replaces the first room with the layout's id in place, else appends. Always true.
        bool SetAndSaveRoomLayout(const RoomLayoutData& layout);
        bool FurnitureExistsInOtherRooms(const std::string& furnitureID, const std::string& roomToIgnoreID) const;
        bool BackgroundExistsInOtherRooms(const std::string& backgroundID, const std::string& roomToIgnoreID) const;
        bool FloorExistsInOtherRooms(const std::string& floorID, const std::string& roomToIgnoreID) const;
    };

    RoomLayoutData defaultData;   // saved for a player who has nothing saved yet
    PersistentVariable<std::string> rawRoomsLayoutSaveData{"85be6611-e5dc-49ad-9225-145c6d4d4d2f", "User",
                                                           "RoomsLayoutSaveData"};

    // The first saved room with that id (read on first use), or nothing.
    std::optional<RoomIdentity> GetRoomSavedData(const std::string& roomUniqueID);
    // Reads the stored text, or makes a record holding the default layout, and writes it back.
    RoomsLayoutSaveData& ReadRoomsLayoutSaveData();
    void WriteRoomsLayoutSaveData();
    void SetRoomsLayoutAndSave(const RoomLayoutData& layout);
    // The record changes at once; its text is written at the end of the frame.
    eng::Routine SetAndSaveEnumerator(RoomLayoutData layout);

    bool FurnitureExistsInOtherRooms(const std::string& furnitureID, const std::string& roomToIgnoreID);
    bool BackgroundExistsInOtherRooms(const std::string& backgroundID, const std::string& roomToIgnoreID);
    bool FloorExistsInOtherRooms(const std::string& floorID, const std::string& roomToIgnoreID);

    bool IsLoaded() const { return roomsLayoutSaveData.has_value(); }

private:
    RoomsLayoutSaveData& Record();
    std::optional<RoomsLayoutSaveData> roomsLayoutSaveData;
    bool holdWrites = false;   // the stored text is unreadable and could not be kept aside
};

ENG_RECORD(RoomsLayoutSaveDataManager::SavedVector, x, y, z);
ENG_RECORD(RoomsLayoutSaveDataManager::BackgroundItemIdentity, itemUniqueID, itemName);
ENG_RECORD(RoomsLayoutSaveDataManager::FloorItemIdentity, itemUniqueID, itemName);
ENG_RECORD(RoomsLayoutSaveDataManager::FurnitureItemIdentity, itemUniqueID, itemSlotUniqueID, itemName,
           itemPositionInRoom, itemRotation);
ENG_RECORD(RoomsLayoutSaveDataManager::RoomIdentity, roomUniqueID, roomName, furnitureItems, backgroundItem, floorItem);
ENG_RECORD(RoomsLayoutSaveDataManager::RoomsLayoutSaveData, version, rooms);

// The designer's default layout at a resource path: records named by their resource paths.
//   {"roomUniqueID": "...", "roomName": "...", "floor": "ScriptableObjectsRuntime/Floors/OakFloor",
//    "background": "...", "furniture": [{"furniture": "...", "slotUniqueID": "...",
//    "itemPositionInRoom": {"x":0,"y":0,"z":0}, "itemRotation": {...}}]}
// Nothing, with an error log, when the file is missing or a named record is.
std::optional<RoomLayoutData> LoadDesignerLayout(const std::string& resourcePath);

// The layout keeper held by the registry's save-data holder; nullptr when there is none.
RoomsLayoutSaveDataManager* RoomsLayoutSave();

}  // namespace bm
