#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "rooms/decoration/DecorationRecords.h"

namespace bm {

// The designer record of one room: its id, its scene and what it shows when nothing is placed.
struct RoomData {
    std::string uniqueID;
    std::string sceneName;
    std::shared_ptr<BackgroundData> defaultBackground;
    std::shared_ptr<FloorData> defaultFloor;
    bool enableDecoration = true;   // nothing consults it

    const std::string& UniqueID() const { return uniqueID; }
    const std::string& SceneName() const { return sceneName; }
    const std::shared_ptr<BackgroundData>& DefaultBackground() const { return defaultBackground; }
    const std::shared_ptr<FloorData>& DefaultFloor() const { return defaultFloor; }
    bool DecorationEnabled() const { return enableDecoration; }
};

// One placed piece of furniture: a value, copied when stored.
struct FurnitureRoomLayoutData {
    std::shared_ptr<FurnitureData> furnitureData;
    std::string slotUniqueID;
    eng::Vector3 itemPositionInRoom;   // the slot's world position when placed
    eng::Vector3 itemRotation;         // Euler degrees of the slot's rotation handle when placed
};

// What stands in one room.
struct RoomLayoutData {
    std::string roomUniqueID;
    std::string roomName;
    std::shared_ptr<FloorData> floor;
    std::shared_ptr<BackgroundData> background;
    std::vector<FurnitureRoomLayoutData> furniture;

    bool ContainsFurniture(const std::string& furnitureUniqueID) const;
    bool ConstainsBackground(const std::string& backgroundUniqueID) const;
    bool ConstainsFloor(const std::string& floorUniqueID) const;
    // Looks only at the first entry of that furniture.
    bool FurnitureIsPlacedInSlot(const std::string& slotUinqueID, const std::string& furnitureToCheck) const;
    // The first entry placed in the slot, or an empty entry.
    FurnitureRoomLayoutData SlotsFurniture(const std::string& slotUniqueID) const;
    // Ids empty, no floor or background, the furniture list emptied in place.
    void Reset();
    // The same id, name, floor and background, and a copy of every entry.
    void CopyFrom(const RoomLayoutData& other);
};

}  // namespace bm
