/*
 * Answers what stands in one room by scanning its furniture list, and clears or copies a whole
 * layout. Pieces are matched by unique id, not by pointer, so two records with the same id count
 * as the same piece.
 */
#include "rooms/layout/RoomLayoutData.h"

namespace bm {

namespace {

// An entry may carry no record, for instance when a saved id was not found in the catalogue. It
// never matches by furniture id, though SlotsFurniture still finds it by slot.
bool HoldsRecord(const FurnitureRoomLayoutData& entry, const std::string& furnitureUniqueID) {
    return entry.furnitureData != nullptr && entry.furnitureData->UniqueID() == furnitureUniqueID;
}

}  // namespace

bool RoomLayoutData::ContainsFurniture(const std::string& furnitureUniqueID) const {
    for (const FurnitureRoomLayoutData& entry : furniture)
        if (HoldsRecord(entry, furnitureUniqueID)) return true;
    return false;
}

bool RoomLayoutData::ConstainsBackground(const std::string& backgroundUniqueID) const {
    return background != nullptr && background->UniqueID() == backgroundUniqueID;
}

bool RoomLayoutData::ConstainsFloor(const std::string& floorUniqueID) const {
    return floor != nullptr && floor->UniqueID() == floorUniqueID;
}

bool RoomLayoutData::FurnitureIsPlacedInSlot(const std::string& slotUinqueID, const std::string& furnitureToCheck) const {
    for (const FurnitureRoomLayoutData& entry : furniture)
        if (HoldsRecord(entry, furnitureToCheck)) return entry.slotUniqueID == slotUinqueID;
    return false;
}

FurnitureRoomLayoutData RoomLayoutData::SlotsFurniture(const std::string& slotUniqueID) const {
    for (const FurnitureRoomLayoutData& entry : furniture)
        if (entry.slotUniqueID == slotUniqueID) return entry;
    return {};
}

void RoomLayoutData::Reset() {
    roomUniqueID.clear();
    roomName.clear();
    floor.reset();
    background.reset();
    furniture.clear();
}

void RoomLayoutData::CopyFrom(const RoomLayoutData& other) {
    roomUniqueID = other.roomUniqueID;
    roomName = other.roomName;
    floor = other.floor;
    background = other.background;
    // The entries are copied but their shared pointers are not followed, so both layouts refer to
    // the same furniture records.
    furniture.assign(other.furniture.begin(), other.furniture.end());
}

}  // namespace bm
