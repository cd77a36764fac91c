#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/RecordJson.h"

namespace bm {

class InventoryItemData;

// Where an item's changing state lives: one saved text variable per item holding a JSON record.
class InventoryItemStoredData {
public:
    static constexpr const char* SmVariableCollection = "InventoryStoredData";
    static constexpr const char* MissingIdMessage = "Inventory Item stored data json cloudn't be empty.";

    // The saved record. Each setter stores its field and writes the whole record back.
    class StoredValues {
    public:
        int32_t amount = 0;
        std::string firstUnlockDate;   // the invariant general date-time text; empty until the first amount write
        bool isRecentlyUnlock = false;
        bool usedInPhotobooth = false;

        InventoryItemData* itemData = nullptr;   // not saved: set when the record is read

        int32_t Amount() const { return amount; }
        void Amount(int32_t value);
        const std::string& FirstUnlockDate() const { return firstUnlockDate; }
        void FirstUnlockDate(std::string value);
        bool IsRecentlyUnlock() const { return isRecentlyUnlock; }
        void IsRecentlyUnlock(bool value);
        bool UsedInPhotobooth() const { return usedInPhotobooth; }
        void UsedInPhotobooth(bool value);

        void Write() const;
    };

    InventoryItemData* itemData = nullptr;   // the owning item, set when the item is loaded
    std::string storedJsonSmVariableID;      // GUID text of the item's saved variable

    // "InventoryItemStoredData_" and the item's id.
    std::string StoredJsonSmVariableName() const;

    void Initialize() { ReadData(); }
    // Reads the saved record (a new empty one when nothing is stored). Without a GUID it logs and
    // leaves the item without a record.
    void ReadData();
    void WriteData() const;

    bool HasValues() const { return values.has_value(); }
    // The record, read first when not read yet; nullptr for an item without a GUID.
    StoredValues* Values();

private:
    std::optional<StoredValues> values;
};
ENG_RECORD(InventoryItemStoredData::StoredValues, amount, firstUnlockDate, isRecentlyUnlock, usedInPhotobooth);
ENG_RECORD(InventoryItemStoredData, storedJsonSmVariableID);

}  // namespace bm
