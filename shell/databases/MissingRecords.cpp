#include "shell/databases/MissingRecords.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "framework/inventory/InventoryData.h"
#include "framework/inventory/InventoryDatabase.h"
#include "platform/engine/Resources.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {
namespace {

struct Missing {
    std::string path;     // the named file, when a record names it by path
    std::string item;     // the item database's entry, when it lists the record's item
    std::string folder;   // where the inventory's other records lie
    std::vector<std::string> namers;
};

std::string Stem(const std::string& path) { return std::filesystem::path(path).filename().string(); }
std::string Folder(const std::string& path) { return std::filesystem::path(path).parent_path().generic_string(); }

std::string Joined(const std::vector<std::string>& namers) {
    std::string out;
    for (size_t i = 0; i < namers.size(); ++i) out += (i == 0 ? "" : " and ") + namers[i];
    return out;
}

}  // namespace

int ReportMissingRecords(const std::vector<const ItemCatalogue*>& catalogues) {
    std::set<std::string> loadedPaths;
    std::set<std::string> heldItems;
    std::map<const InventoryData*, std::string> inventoryFolders;   // inventories some record stands for
    for (const ItemCatalogue* catalogue : catalogues) {
        if (catalogue == nullptr) continue;
        for (const auto& record : catalogue->AllRecords()) {
            if (!record) continue;
            loadedPaths.insert(record->path);
            if (record->inventoryData.empty()) continue;
            heldItems.insert(record->inventoryData);
            const auto item = InventoryDatabase::GetItemByUniqueID(record->inventoryData);
            if (item && item->ParentInventory() != nullptr) inventoryFolders.try_emplace(item->ParentInventory(), Folder(record->path));
        }
    }

    std::map<std::string, Missing> missing;   // by the record's name (its file stem, its item's name)
    for (const ItemCatalogue* catalogue : catalogues) {
        if (catalogue == nullptr) continue;
        for (const auto& named : catalogue->NamedRecords()) {
            if (loadedPaths.count(named.path) > 0 || eng::Resources::HasRecord(named.path)) continue;
            Missing& entry = missing[Stem(named.path)];
            entry.path = named.path;
            entry.namers.push_back(named.namer);
        }
    }
    for (const auto& [inventory, folder] : inventoryFolders) {
        for (const auto& item : inventory->Items()) {
            if (!item || heldItems.count(item->UniqueID()) > 0) continue;
            Missing& entry = missing[item->DataName()];
            entry.item = item->UniqueID();
            entry.folder = folder;
            entry.namers.push_back("the item database's \"" + inventory->DataName() + "\" inventory");
        }
    }

    int written = 0;
    for (const auto& [name, entry] : missing) {
        const std::string path = entry.path.empty() ? entry.folder + "/" + name : entry.path;
        const std::string what = entry.path.empty()
            ? "no record file for \"" + name + "\" (item \"" + entry.item + "\") under \"" + entry.folder + "\""
            : "the record file \"" + entry.path + ".json\" is missing" +
                  (entry.item.empty() ? std::string() : " (item \"" + entry.item + "\")");
        if (eng::Resources::ReportOnce(path, "Designer data: " + what + "; it is named by " + Joined(entry.namers))) ++written;
    }
    return written;
}

}  // namespace bm
