#pragma once
#include <cstddef>
#include <string>

#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"

namespace bm {

class InventoryItemData;
class VariableBase;

// One currency of a price: a saved numeric variable (by GUID) or an inventory item (by unique id),
// whose amount is the balance.
class NCurrency {
public:
    NCurrency() = default;
    explicit NCurrency(const VariableBase* variable);   // both fields stay unset without one
    explicit NCurrency(const InventoryItemData& item);

    bool isVariable() const { return variableSelected; }
    bool isInventoryItem() const { return !variableSelected; }
    const std::string& GetGuidString() const { return guid; }
    // The empty GUID, after a log line, when the text is not a GUID.
    eng::Guid GetGuid() const;

    // The balance: the variable as a double (0 by default) or the item's amount; 0 when neither exists.
    double GetValue() const;
    // An item's amount takes the value truncated toward zero and kept within the int range.
    void SetValue(double value) const;
    void AddValue(double value) const;
    std::string GetName() const;
    std::string GetFullName() const;

    bool Equals(const NCurrency& other) const { return GetHashCode() == other.GetHashCode(); }
    size_t GetHashCode() const;

    bool variableSelected = false;
    std::string guid;
};
ENG_RECORD(NCurrency, variableSelected, guid);

}  // namespace bm
