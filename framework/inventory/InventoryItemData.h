#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/inventory/InventoryItemStoredData.h"
#include "framework/save/VariableInfo.h"
#include "platform/core/Event.h"
#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/DataAsset.h"

namespace bm {

class InventoryData;

// One ownable thing: a designer-made record (its fields below are set in the data and read through
// the properties) and its saved state (amount, first-unlock date, flags) in its stored record.
// Amounts stay within 0 .. the upper bound at every write.
class InventoryItemData : public eng::DataAsset {
public:
    using AmountChangedCallback = std::function<void(int32_t)>;
    static constexpr int32_t UnlimitedAmount = 2147483647;

    InventoryItemData();
    ~InventoryItemData() override = default;
    InventoryItemData(const InventoryItemData&) = delete;
    InventoryItemData& operator=(const InventoryItemData&) = delete;

    int32_t MultiplyIDAtCreationBy() const { return multiplyIDAtCreationBy; }
    int32_t ID() const { return id; }
    int32_t LocalID() const { return localID; }
    const std::string& UniqueID() const { return uniqueID; }
    const std::string& DataName() const { return dataName; }
    InventoryItemStoredData& StoredData() { return storedData; }
    const InventoryItemStoredData& StoredData() const { return storedData; }
    bool HasDefaultValue() const { return hasDefaultValue; }
    int32_t DefaultValue() const { return defaultValue; }
    bool HasUnlimitedAmount() const { return hasUnlimitedAmount; }
    int32_t TopAmount() const { return topAmount; }
    const std::string& Description() const { return description; }
    const std::string& Icon() const { return icon; }
    InventoryData* ParentInventory() const { return parentInventory; }
    const AmountChangedCallback& AmountChanged() const { return amountChanged; }
    void AmountChanged(AmountChangedCallback callback) { amountChanged = std::move(callback); }
    // Every listener of the item's amount, called after the single callback above with the stored amount.
    eng::Event<int32_t>& AmountChangedListeners() { return amountChangedListeners; }

    virtual int32_t GetAmount();
    virtual void SetAmount(int32_t newAmount);
    // How many more the item can take before its upper bound (0 when it is full).
    int32_t Room();
    // `hasLimitedAmount` is stored as the unlimited flag: true means no upper bound.
    virtual void SetTopAmount(int32_t newTopAmount, bool hasLimitedAmount);
    virtual std::string GetFirstUnlockDate();
    virtual void SetFirstUnlockDate(std::string newValue);
    virtual bool GetIsRecentlyUnlock();
    virtual void SetIsRecentlyUnlock(bool newValue);
    virtual bool IsUnlocked();
    virtual bool IsConsumable();

    eng::Guid GetStoredDataSMVariableGUID() const;   // the empty GUID when none is set
    std::string GetStoredDataSMVariableName() const { return storedData.StoredJsonSmVariableName(); }
    void InitializeStoredData() { storedData.Initialize(); }
    // The definition of the stored-data variable; `oldAmountVariable` gets the old amount variable's,
    // or nothing when the item never had one.
    VariableRev GetStoredDataSMVariableForReview(std::optional<VariableRev>& oldAmountVariable) const;

    // Set by the loader: the inventory that lists the item, and the stored data's owner.
    void Attach(InventoryData* parent);

    // Designer data.
    int32_t multiplyIDAtCreationBy = 100000;
    int32_t id = 0;
    int32_t localID = 0;
    std::string uniqueID;
    std::string dataName;
    InventoryItemStoredData storedData;
    std::string amountSmVariableID;
    bool hasDefaultValue = false;
    int32_t defaultValue = 0;
    bool hasUnlimitedAmount = false;
    int32_t topAmount = 1;
    std::string description;
    std::string icon;   // resource path of the item's picture

private:
    int32_t UpperBound() const { return hasUnlimitedAmount ? UnlimitedAmount : topAmount; }
    std::optional<eng::Guid> OldAmountVariable() const;
    void ClearOldAmount() const;

    InventoryData* parentInventory = nullptr;
    AmountChangedCallback amountChanged;
    eng::Event<int32_t> amountChangedListeners;
};
ENG_RECORD(InventoryItemData, multiplyIDAtCreationBy, id, localID, uniqueID, dataName, storedData, amountSmVariableID,
           hasDefaultValue, defaultValue, hasUnlimitedAmount, topAmount, description, icon);

}  // namespace bm
