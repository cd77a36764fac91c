#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

class ItemCatalogue;
class SellablePartnerItemData;

// An item that designer data beyond the catalogues names (a store's product), and who names it.
struct NamedItem {
    std::string namer;   // such as: the store "FurnitureStore"
    std::string item;    // the item's unique id
};
using ItemNamer = std::vector<NamedItem> (*)();

// Adds a source of named items, asked at every check; a subsystem above the shell (the stores)
// registers at its source file's start: `const bool named = AddItemNamer("stores", &StoreItems);`.
// A name added again keeps its first source. A code registry: tests do not reset it. Answers true.
bool AddItemNamer(std::string_view name, ItemNamer namer);

// Designer data that names a record whose file is gone: a bundle naming it by path, or the item
// database or a registered source (the stores) naming an item of an inventory whose other items
// the catalogues hold records for.
// Catalogues load whole folders, so a deleted record would otherwise vanish without a word. Each
// missing record gets one error line naming its file (or its item and folder) and everything that
// names it; a record reported before is not reported again. Answers how many lines were written.
int ReportMissingRecords(const std::vector<const ItemCatalogue*>& catalogues);

// The same check over records a scene loads from a folder of its own (the in-room foods and seeds):
// an item of an inventory they stand for that has no record of theirs, its file gone or holding a
// record of another kind, gets its one error line.
int ReportMissingRecordsOf(const std::vector<std::shared_ptr<SellablePartnerItemData>>& records);

}  // namespace bm
