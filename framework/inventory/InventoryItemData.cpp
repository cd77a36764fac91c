/*
 * Reads and changes an item's saved amount, first-unlock date and recent flag, all through the
 * record that storedData.Values() loads on first use. Setters on that record write it back at
 * once, so nothing here saves separately. Amounts may also sit in an older integer variable: reads
 * fall back to it, and amount writes zero it so that the record takes over. Attach or the
 * constructor must have set the back pointer before the record is read, since the record copies it
 * then and saves through it.
 */
#include "framework/inventory/InventoryItemData.h"

#include <algorithm>

#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryData.h"
#include "framework/save/SaveManager.h"
#include "framework/utils/InvariantDate.h"

namespace bm {

InventoryItemData::InventoryItemData() { storedData.itemData = this; }

void InventoryItemData::Attach(InventoryData* parent) {
    parentInventory = parent;
    storedData.itemData = this;
}

std::optional<eng::Guid> InventoryItemData::OldAmountVariable() const {
    if (amountSmVariableID.empty()) return std::nullopt;
    return eng::Guid::Parse(amountSmVariableID);
}

// Zeroing is enough to retire the old variable, because GetAmount treats 0 as nothing stored.
void InventoryItemData::ClearOldAmount() const {
    if (const std::optional<eng::Guid> old = OldAmountVariable()) SaveManager::SetPersistentVariable<int32_t>(*old, 0);
}

// Tries the record, then the old variable, then the default, moving on while the result is 0. With
// 0 in the record and 7 in the old variable it returns 7; with 0 in both and a default of 3 it
// returns 3.
int32_t InventoryItemData::GetAmount() {
    const InventoryItemStoredData::StoredValues* values = storedData.Values();
    int32_t a = values ? values->amount : 0;
    // Amounts saved in the old form are kept until the item's first write.
    if (a == 0) {
        if (const std::optional<eng::Guid> old = OldAmountVariable()) a = SaveManager::GetPersistentVariable<int32_t>(*old, 0);
    }
    if (a == 0 && hasDefaultValue) return defaultValue;
    return a;
}

void InventoryItemData::SetAmount(int32_t newAmount) {
    const int32_t upper = UpperBound();
    InventoryItemStoredData::StoredValues* values = storedData.Values();
    // The inner max keeps the high limit from falling below 0, as std::clamp is undefined when its
    // limits cross. With a top of 5, 9 becomes 5 and -2 becomes 0.
    const int32_t clamped = std::clamp(newAmount, 0, std::max(upper, 0));
    if (values != nullptr) {
        // Only the first amount write stamps the date; later ones find it filled and keep it.
        if (values->firstUnlockDate.empty())
            values->FirstUnlockDate(InvariantDate::Format(NTimeManager::CurrentTime()));
        values->Amount(clamped);
    }
    ClearOldAmount();
    // Callbacks run after the record is updated, so a listener that reads the record sees the new
    // amount.
    if (amountChanged) amountChanged(clamped);
    amountChangedListeners.Invoke(clamped);
}

// Counting a negative amount as 0 keeps the subtraction from overflowing when the bound is the
// largest int32_t. A top of 5 with 3 held leaves 2.
int32_t InventoryItemData::Room() { return std::max(UpperBound() - std::max(GetAmount(), 0), 0); }

void InventoryItemData::SetTopAmount(int32_t newTopAmount, bool hasLimitedAmount) {
    hasUnlimitedAmount = hasLimitedAmount;
    topAmount = newTopAmount;
    // An amount above the new bound is cut at once: 8 held with a new top of 5 is saved as 5.
    if (InventoryItemStoredData::StoredValues* values = storedData.Values())
        values->Amount(std::clamp(values->amount, 0, std::max(UpperBound(), 0)));
    ClearOldAmount();
}

std::string InventoryItemData::GetFirstUnlockDate() {
    const InventoryItemStoredData::StoredValues* values = storedData.Values();
    return values ? values->firstUnlockDate : std::string();
}

void InventoryItemData::SetFirstUnlockDate(std::string newValue) {
    if (InventoryItemStoredData::StoredValues* values = storedData.Values()) values->FirstUnlockDate(std::move(newValue));
}

bool InventoryItemData::GetIsRecentlyUnlock() {
    const InventoryItemStoredData::StoredValues* values = storedData.Values();
    return values != nullptr && values->isRecentlyUnlock;
}

void InventoryItemData::SetIsRecentlyUnlock(bool newValue) {
    if (InventoryItemStoredData::StoredValues* values = storedData.Values()) values->IsRecentlyUnlock(newValue);
}

// Goes through GetAmount, so a nonzero default counts as unlocked before anything is saved.
bool InventoryItemData::IsUnlocked() { return GetAmount() != 0; }

bool InventoryItemData::IsConsumable() { return topAmount > 1 || hasUnlimitedAmount; }

eng::Guid InventoryItemData::GetStoredDataSMVariableGUID() const {
    if (storedData.storedJsonSmVariableID.empty()) return eng::Guid::Empty();
    // Text that does not parse gives the same empty GUID as no text.
    return eng::Guid::Parse(storedData.storedJsonSmVariableID).value_or(eng::Guid::Empty());
}

VariableRev InventoryItemData::GetStoredDataSMVariableForReview(std::optional<VariableRev>& oldAmountVariable) const {
    // Reset first so that a value left by the caller is not taken for this item's old variable.
    oldAmountVariable.reset();
    if (const std::optional<eng::Guid> old = OldAmountVariable()) {
        const std::string inventoryName = parentInventory ? parentInventory->DataName() : std::string();
        oldAmountVariable = VariableRev(inventoryName + "_" + dataName, "0", PersistentTypeData::TypeData::Int,
                                        inventoryName, description, *old);
    }
    return VariableRev(GetStoredDataSMVariableName(), "{}", PersistentTypeData::TypeData::String,
                       InventoryItemStoredData::SmVariableCollection, std::string(), GetStoredDataSMVariableGUID());
}

}  // namespace bm
