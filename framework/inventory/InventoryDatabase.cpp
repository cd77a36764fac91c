/*
 * Builds the inventories from JSON and answers look-ups by scanning them in data order. The
 * look-ups reach the list through Inventories(), which asks AssetInstance() for the one cached
 * record; the first successful load fills that cache and later calls reuse it until
 * ResetForTests() empties it. Nothing is indexed, so a look-up costs a walk over the list, and
 * repeated ids or names give the first match.
 */
#include "framework/inventory/InventoryDatabase.h"

#include "framework/inventory/InventorySystemPaths.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Resources.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::InventoryDatabase", [] { bm::InventoryDatabase::ResetForTests(); });

}  // namespace

namespace bm {
namespace {

std::shared_ptr<InventoryDatabase>& Instance() {
    static std::shared_ptr<InventoryDatabase> instance;
    return instance;
}

// The plain fields of an inventory entry. The type arrives as a bare number and is applied through
// SetID; the items are read separately because each may name its own derived type.
struct InventoryHeader {
    int32_t id = 0;
    std::string uniqueID;
    std::string dataName;
    int32_t inventoryType = 0;
};
ENG_RECORD(InventoryHeader, id, uniqueID, dataName, inventoryType);

template <class Match>
std::shared_ptr<InventoryData> FindInventory(Match match) {
    for (const auto& inventory : InventoryDatabase::Inventories())
        if (inventory && match(*inventory)) return inventory;
    return nullptr;
}

// Goes through the inventories in order and through the items within each, so an id used in two
// inventories gives the item of the earlier one.
template <class Match>
std::shared_ptr<InventoryItemData> FindItem(Match match) {
    for (const auto& inventory : InventoryDatabase::Inventories()) {
        if (!inventory) continue;
        for (const auto& item : inventory->items)
            if (item && match(*item)) return item;
    }
    return nullptr;
}

}  // namespace

void from_json(const eng::Json& json, InventoryDatabase& database) {
    database.inventories.clear();
    const auto list = json.find("inventories");
    // The list is already cleared here, so a missing or non-array "inventories" leaves the
    // database empty rather than with its former content.
    if (list == json.end() || !list->is_array()) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const eng::Json& entry = (*list)[i];
        if (!entry.is_object()) continue;
        auto inventory = std::make_shared<InventoryData>();
        InventoryHeader header;
        eng::RecordJson::Read(entry, header);
        inventory->id = header.id;
        inventory->uniqueID = header.uniqueID;
        inventory->dataName = header.dataName;
        inventory->inventoryType.SetID(header.inventoryType);
        if (const auto items = entry.find("items"); items != entry.end() && items->is_array()) {
            for (size_t k = 0; k < items->size(); ++k) {
                // `k` counts source entries, rejected ones included: if entry 0 is rejected, entry
                // 1 is still called "item 1" although it lands at items[0].
                const std::string where = "inventory " + header.dataName + ", item " + std::to_string(k);
                auto made = eng::DataAssetTypes::Make<InventoryItemData>((*items)[k], where);
                auto item = std::dynamic_pointer_cast<InventoryItemData>(made.record);
                if (!item) continue;
                // The item is handed a raw pointer to its inventory. Moving the shared_ptr into
                // the database later leaves the object where it is, so the address stays the same.
                item->Attach(inventory.get());
                inventory->items.push_back(std::move(item));
            }
        }
        database.inventories.push_back(std::move(inventory));
    }
}

std::shared_ptr<InventoryDatabase> InventoryDatabase::AssetInstance() {
    std::shared_ptr<InventoryDatabase>& instance = Instance();
    if (!instance) {
        const ResourcesAssetPath& path = InventorySystemPaths::Database();
        instance = eng::DataAssets::Load<InventoryDatabase>(path.AssetPathInResources());
        // Once for the run: a look-up tries the load again, but the fault is reported (by the loader, or here).
        if (!instance) eng::Resources::ReportOnce(path.AssetPathInResources(), path.AssetName() + " doesn't exist in " + path.AssetFullPath());
    }
    return instance;
}

const std::vector<std::shared_ptr<InventoryData>>& InventoryDatabase::Inventories() {
    // Static, so that the returned reference outlives the call. A reference to the record's own
    // list is good only while the record lives, so don't keep one across ResetForTests().
    static const std::vector<std::shared_ptr<InventoryData>> none;
    const std::shared_ptr<InventoryDatabase> database = AssetInstance();
    return database ? database->inventories : none;
}

// Builds a new vector on each call, but the items in it are shared with the database, not copied.
std::vector<std::shared_ptr<InventoryItemData>> InventoryDatabase::GetAllItems() {
    std::vector<std::shared_ptr<InventoryItemData>> all;
    for (const auto& inventory : Inventories())
        if (inventory) all.insert(all.end(), inventory->items.begin(), inventory->items.end());
    return all;
}

std::shared_ptr<InventoryData> InventoryDatabase::GetInventoryByID(int id) {
    return FindInventory([id](const InventoryData& i) { return i.id == id; });
}

std::shared_ptr<InventoryData> InventoryDatabase::GetInventoryByUniqueID(std::string_view id) {
    return FindInventory([id](const InventoryData& i) { return i.uniqueID == id; });
}

std::shared_ptr<InventoryData> InventoryDatabase::GetInventoryByName(std::string_view name) {
    return FindInventory([name](const InventoryData& i) { return i.dataName == name; });
}

std::shared_ptr<InventoryItemData> InventoryDatabase::GetItemByID(int id) {
    return FindItem([id](const InventoryItemData& item) { return item.id == id; });
}

std::shared_ptr<InventoryItemData> InventoryDatabase::GetItemByUniqueID(std::string_view uniqueID) {
    return FindItem([uniqueID](const InventoryItemData& item) { return item.uniqueID == uniqueID; });
}

std::shared_ptr<InventoryItemData> InventoryDatabase::GetItemByName(std::string_view name) {
    // An exact name wins over an earlier item whose name merely contains the text.
    if (auto exact = FindItem([name](const InventoryItemData& item) { return item.dataName == name; })) return exact;
    // With items "Gold Key" and "Key" in that order, "Key" has already returned the second above,
    // while "Gol" gets here and gives the first. An empty `name` is contained in every name, so
    // here it gives the first item.
    return FindItem(
        [name](const InventoryItemData& item) { return item.dataName.find(name) != std::string::npos; });
}

std::shared_ptr<InventoryItemData> InventoryDatabase::GetItemBySMVariableID(std::string_view smVariableID) {
    const std::optional<eng::Guid> id = eng::Guid::Parse(smVariableID);
    // The empty GUID is refused as well as unreadable text, since it would otherwise match an item
    // whose stored GUID is empty.
    if (!id || id->IsEmpty()) return nullptr;
    return FindItem([&id](const InventoryItemData& item) { return item.GetStoredDataSMVariableGUID() == *id; });
}

// Drops only the cached reference: code that still holds the record keeps it alive, and the next
// look-up loads again.
void InventoryDatabase::ResetForTests() { Instance().reset(); }

}  // namespace bm
