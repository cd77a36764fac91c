/*
 * Keeps one item's changing values in memory and mirrors them as JSON in a saved text variable.
 * Values() reads the record on first use, and each setter changes its field and then goes through
 * the owning item to WriteData, which saves the whole record.
 */
#include "framework/inventory/InventoryItemStoredData.h"

#include "framework/inventory/InventoryItemData.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"

namespace bm {

void InventoryItemStoredData::StoredValues::Amount(int32_t value) {
    amount = value;
    Write();
}

void InventoryItemStoredData::StoredValues::FirstUnlockDate(std::string value) {
    firstUnlockDate = std::move(value);
    Write();
}

void InventoryItemStoredData::StoredValues::IsRecentlyUnlock(bool value) {
    isRecentlyUnlock = value;
    Write();
}

void InventoryItemStoredData::StoredValues::UsedInPhotobooth(bool value) {
    usedInPhotobooth = value;
    Write();
}

void InventoryItemStoredData::StoredValues::Write() const {
    // The owner's held record is what gets saved, not this object, so setters must be called on
    // the one Values() returns and not on a copy.
    if (itemData != nullptr) itemData->StoredData().WriteData();
}

std::string InventoryItemStoredData::StoredJsonSmVariableName() const {
    return "InventoryItemStoredData_" + std::to_string(itemData != nullptr ? itemData->ID() : 0);
}

void InventoryItemStoredData::ReadData() {
    if (storedJsonSmVariableID.empty()) {
        eng::Log::Error(MissingIdMessage);
        return;
    }
    // A GUID that does not parse still yields an empty record, but WriteData then returns early
    // and its values live in memory only.
    const std::optional<eng::Guid> id = eng::Guid::Parse(storedJsonSmVariableID);
    const std::string text = id ? SaveManager::GetPersistentVariable<std::string>(*id, std::string()) : std::string();
    StoredValues read;
    if (!text.empty() && !eng::RecordJson::Overwrite(text, read)) {
        // Only the variable's name: the text is part of the player's save.
        eng::Log::Warning("The stored record of " + StoredJsonSmVariableName() + " does not read; it starts empty");
        // Starts over so that no field filled before the failure survives.
        read = StoredValues{};
    }
    // Must follow the reset above, which clears the pointer; without it the setters would change
    // memory and save nothing.
    read.itemData = itemData;
    values = std::move(read);
}

void InventoryItemStoredData::WriteData() const {
    if (!values) return;
    const std::optional<eng::Guid> id = eng::Guid::Parse(storedJsonSmVariableID);
    if (!id) return;
    SaveManager::SetPersistentVariable<std::string>(*id, eng::RecordJson::ToJson(*values));
}

InventoryItemStoredData::StoredValues* InventoryItemStoredData::Values() {
    // Without a GUID the record stays unset, so each call tries again and logs the error again.
    if (!values) ReadData();
    return values ? &*values : nullptr;
}

}  // namespace bm
