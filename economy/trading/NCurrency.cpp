#include "economy/trading/NCurrency.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "framework/inventory/InventoryData.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Log.h"

namespace bm {
namespace {

// Drops the fraction, then limits the result: 2.9 gives 2, -2.9 gives -2 and 3000000000 gives
// 2147483647.
int32_t ToAmount(double value) {
    const double whole = std::trunc(value);
    // Must come before the range checks: NaN would fail both of them and reach the cast, whose
    // result is undefined for it.
    if (!std::isfinite(whole)) return 0;
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

}  // namespace

NCurrency::NCurrency(const VariableBase* variable) {
    if (variable == nullptr) return;
    variableSelected = true;
    guid = variable->StringIdVariable();
}

NCurrency::NCurrency(const InventoryItemData& item) : variableSelected(false), guid(item.UniqueID()) {}

eng::Guid NCurrency::GetGuid() const {
    if (const auto parsed = eng::Guid::Parse(guid)) return *parsed;
    eng::Log::Error("\"" + guid + "\" isn't a GUID");
    return eng::Guid();
}

double NCurrency::GetValue() const {
    if (variableSelected) {
        const auto id = eng::Guid::Parse(guid);
        return id ? SaveManager::GetPersistentVariable<double>(*id, 0.0) : 0.0;
    }
    const auto item = InventoryDatabase::GetItemByUniqueID(guid);
    return item ? static_cast<double>(item->GetAmount()) : 0.0;
}

// Can be const because the balance is stored outside this object.
void NCurrency::SetValue(double value) const {
    if (variableSelected) {
        if (const auto id = eng::Guid::Parse(guid)) SaveManager::SetPersistentVariable<double>(*id, value);
        else eng::Log::Error("The currency \"" + guid + "\" names no saved variable; its balance is not written");
        return;
    }
    const auto item = InventoryDatabase::GetItemByUniqueID(guid);
    if (item) item->SetAmount(ToAmount(value));
    else eng::Log::Error("The currency \"" + guid + "\" names no inventory item; its balance is not written");
}

void NCurrency::AddValue(double value) const {
    if (variableSelected) {
        SetValue(GetValue() + value);
        return;
    }
    // An item takes only the whole part of the change, cut before the sum: 5 plus -1.5 gives 4,
    // whereas cutting only the sum of 3.5 would give 3. A variable, handled above, keeps the
    // fraction.
    SetValue(GetValue() + std::trunc(value));
}

std::string NCurrency::GetName() const {
    if (variableSelected) {
        const auto id = eng::Guid::Parse(guid);
        const VariableBase* variable = id ? SaveManager::GetPersistentVariableBase(*id) : nullptr;
        return variable ? variable->NameVariable() : "<none>";
    }
    const auto item = InventoryDatabase::GetItemByUniqueID(guid);
    return item ? item->DataName() : "<none>";
}

std::string NCurrency::GetFullName() const {
    if (variableSelected) {
        const auto id = eng::Guid::Parse(guid);
        const VariableBase* variable = id ? SaveManager::GetPersistentVariableBase(*id) : nullptr;
        return variable ? variable->FullPath() : "<none>";
    }
    const auto item = InventoryDatabase::GetItemByUniqueID(guid);
    if (!item) return "<none>";
    const InventoryData* inventory = item->ParentInventory();
    // The result reads "inventory/item"; an item without a parent inventory keeps the leading
    // slash.
    return (inventory ? inventory->DataName() : std::string()) + "/" + item->DataName();
}

// Mixes the flag into the hash of the text, so a variable and an item with the same guid text do
// not hash alike. Equals compares nothing but this value, so a new field that tells currencies
// apart has to be mixed in here as well.
size_t NCurrency::GetHashCode() const {
    const size_t text = std::hash<std::string>{}(guid);
    return text ^ (std::hash<bool>{}(variableSelected) + 0x9e3779b97f4a7c15ULL + (text << 6) + (text >> 2));
}

}  // namespace bm
