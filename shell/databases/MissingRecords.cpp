/*
 * Finds records that something names but no catalogue loaded, and writes one message for each.
 * Report first notes which paths and items the loaded records cover, then collects the gaps from
 * two sides: paths named by other records, and items of inventories that at least one loaded
 * record belongs to. Both sides share a map keyed by record name, so a record missed twice yields
 * a single message with all its namers. Sources registered through AddItemNamer are asked only
 * when a gap exists, and they add names to the messages.
 */
#include "shell/databases/MissingRecords.h"

#include <filesystem>
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "framework/inventory/InventoryData.h"
#include "framework/inventory/InventoryDatabase.h"
#include "platform/engine/Resources.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {
namespace {

// One gap; path is set by the first side, item and folder by the second, and an entry can have all
// three.
struct Missing {
    std::string path;     // the named file, when a record names it by path
    std::string item;     // the item database's entry, when it lists the record's item
    std::string folder;   // where the inventory's other records lie
    std::vector<std::string> namers;
};

// Keeps the whole last part, dots included, because these paths carry no extension:
// "Items/Hats/RedHat" gives "RedHat". The ".json" is added only in the messages.
std::string Stem(const std::string& path) { return std::filesystem::path(path).filename().string(); }
std::string Folder(const std::string& path) { return std::filesystem::path(path).parent_path().generic_string(); }

struct Namers {
    std::mutex mutex;
    std::vector<std::pair<std::string, ItemNamer>> sources;
};

// Built on first use, so a source can be registered during static initialisation, whatever order
// the files are initialised in.
Namers& TheNamers() {
    static Namers namers;
    return namers;
}

std::vector<NamedItem> NamedItems() {
    std::vector<std::pair<std::string, ItemNamer>> sources;
    {
        // Copies the list and releases the lock before calling the sources. A source that itself
        // called AddItemNamer would otherwise lock the same mutex twice.
        std::lock_guard lock(TheNamers().mutex);
        sources = TheNamers().sources;
    }
    std::vector<NamedItem> all;
    for (const auto& [name, source] : sources) {
        std::vector<NamedItem> named = source();
        all.insert(all.end(), named.begin(), named.end());
    }
    return all;
}

// Three namers give "A, B and C", two give "A and B", one gives "A" and none gives an empty text.
std::string Joined(const std::vector<std::string>& namers) {
    std::string out;
    for (size_t i = 0; i < namers.size(); ++i) out += (i == 0 ? "" : i + 1 == namers.size() ? " and " : ", ") + namers[i];
    return out;
}

int Report(const std::vector<std::shared_ptr<SellablePartnerItemData>>& records,
           const std::vector<ItemCatalogue::NamedRecord>& namedRecords);

}  // namespace

// The first source under a name is kept; a repeated name or a null source is ignored. The result
// is true in each case, which lets a call initialise a variable at namespace scope.
bool AddItemNamer(std::string_view name, ItemNamer namer) {
    Namers& n = TheNamers();
    std::lock_guard lock(n.mutex);
    const bool known = std::any_of(n.sources.begin(), n.sources.end(), [&](const auto& entry) { return entry.first == name; });
    if (!known && namer != nullptr) n.sources.emplace_back(std::string(name), namer);
    return true;
}

// Pools the records of all catalogues before checking, so a bundle that names an item from another
// catalogue is not reported.
int ReportMissingRecords(const std::vector<const ItemCatalogue*>& catalogues) {
    std::vector<std::shared_ptr<SellablePartnerItemData>> records;
    std::vector<ItemCatalogue::NamedRecord> named;
    for (const ItemCatalogue* catalogue : catalogues) {
        if (catalogue == nullptr) continue;
        const auto all = catalogue->AllRecords();
        records.insert(records.end(), all.begin(), all.end());
        const auto names = catalogue->NamedRecords();
        named.insert(named.end(), names.begin(), names.end());
    }
    return Report(records, named);
}

int ReportMissingRecordsOf(const std::vector<std::shared_ptr<SellablePartnerItemData>>& records) { return Report(records, {}); }

namespace {

int Report(const std::vector<std::shared_ptr<SellablePartnerItemData>>& records,
           const std::vector<ItemCatalogue::NamedRecord>& namedRecords) {
    std::set<std::string> loadedPaths;
    std::set<std::string> heldItems;
    std::map<const InventoryData*, std::string> inventoryFolders;   // inventories some record stands for
    for (const auto& record : records) {
        if (!record) continue;
        loadedPaths.insert(record->path);
        if (record->inventoryData.empty()) continue;
        heldItems.insert(record->inventoryData);
        const auto item = InventoryDatabase::GetItemByUniqueID(record->inventoryData);
        // try_emplace keeps the folder of the first record seen for an inventory; later records do
        // not change it.
        if (item && item->ParentInventory() != nullptr) inventoryFolders.try_emplace(item->ParentInventory(), Folder(record->path));
    }

    std::map<std::string, Missing> missing;   // by the record's name (its file stem, its item's name)
    for (const auto& named : namedRecords) {
        // A path counts as present if it was loaded or if its file exists, so a record outside the
        // given catalogues is not reported.
        if (loadedPaths.count(named.path) > 0 || eng::Resources::HasRecord(named.path)) continue;
        Missing& entry = missing[Stem(named.path)];
        entry.path = named.path;
        entry.namers.push_back(named.namer);
    }
    // Inventories without any loaded record are not judged, since no folder is known for their
    // items.
    for (const auto& [inventory, folder] : inventoryFolders) {
        for (const auto& item : inventory->Items()) {
            if (!item || heldItems.count(item->UniqueID()) > 0) continue;
            Missing& entry = missing[item->DataName()];
            entry.item = item->UniqueID();
            entry.folder = folder;
            entry.namers.push_back("the item database's \"" + inventory->DataName() + "\" inventory");
        }
    }
    // The other sources only add who names an item found missing above; asked only then, so a
    // sound load does not load what they read.
    for (const NamedItem& named : missing.empty() ? std::vector<NamedItem>() : NamedItems()) {
        if (heldItems.count(named.item) > 0) continue;
        const auto item = InventoryDatabase::GetItemByUniqueID(named.item);
        // Passes over unknown items and those whose inventory no loaded record stands for.
        if (!item || inventoryFolders.count(item->ParentInventory()) == 0) continue;
        auto& namers = missing[item->DataName()].namers;
        // A source may name the same item several times; the message lists it once.
        if (std::find(namers.begin(), namers.end(), named.namer) == namers.end()) namers.push_back(named.namer);
    }

    int written = 0;
    for (const auto& [name, entry] : missing) {
        // A path named by a record wins; otherwise the expected one is built, such as folder
        // "Items/Hats" and name "RedHat" giving "Items/Hats/RedHat".
        const std::string path = entry.path.empty() ? entry.folder + "/" + name : entry.path;
        // A file of the item's name that is there holds a record of another kind, or none.
        const bool otherKind = entry.path.empty() && eng::Resources::HasRecord(path);
        // Three wordings: a file that exists but gave no record of this kind, no file for a listed
        // item, and a named file that is absent.
        const std::string what = otherKind
            ? "the record file \"" + path + ".json\" holds no record of the kind under \"" + entry.folder + "\" (item \"" +
                  entry.item + "\")"
            : entry.path.empty()
            ? "no record file for \"" + name + "\" (item \"" + entry.item + "\") under \"" + entry.folder + "\""
            : "the record file \"" + entry.path + ".json\" is missing" +
                  (entry.item.empty() ? std::string() : " (item \"" + entry.item + "\")");
        // Counts just the messages for which ReportOnce returns true, so the result can be smaller
        // than the number of gaps.
        if (eng::Resources::ReportOnce(path, "Designer data: " + what + "; it is named by " + Joined(entry.namers))) ++written;
    }
    return written;
}

}  // namespace

}  // namespace bm
