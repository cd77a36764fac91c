#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/DataAssets.h"
#include "shell/databases/BaseDatabaseManager.h"

namespace bm {

// Which new-item counter of the hub a catalogue's refresh adds to.
enum class NewItemCounter { None, DressUp, Decoration, Photobooth };

// The common form of the game's catalogues: a few lists, one per record kind, each loaded from a
// folder below the catalogue's resource folder. A derived catalogue declares its lists as members
// and names them in its constructor with AddList.
class ItemCatalogue : public BaseDatabaseManager {
public:
    // A record that a record of this catalogue names by resource path, and who names it.
    struct NamedRecord {
        std::string namer;   // such as: the bundle "SummerBundle"
        std::string path;
    };

    eng::Routine LoadDataEnumerator() override;
    eng::Routine RefreshRecentlyUnlocked() override;
    void CheatGiveAll(bool marksAsRecentlyUnlocked) override;
    void CheatResetAll() override;

    // Recently unlocked records per list, as the last refresh counted them (in AddList order).
    const std::vector<int>& RecentlyUnlockedPerList() const { return recentCounts; }

    // The records of every list, list by list.
    std::vector<std::shared_ptr<SellablePartnerItemData>> AllRecords() const;
    // The records that this catalogue's records name by path (a bundle's items); none unless a
    // catalogue's records name others. The hub checks them once every catalogue has loaded.
    virtual std::vector<NamedRecord> NamedRecords() const { return {}; }

protected:
    template <class T>
    void AddList(std::vector<std::shared_ptr<T>>& list, std::string subFolder) {
        lists.push_back({std::move(subFolder),
                         [&list] { list.clear(); },
                         [&list](const std::string& folder) { list = eng::DataAssets::LoadAll<T>(folder); },
                         [&list] { return std::vector<std::shared_ptr<SellablePartnerItemData>>(list.begin(), list.end()); }});
    }
    virtual NewItemCounter Counter() const = 0;

private:
    struct List {
        std::string subFolder;
        std::function<void()> clear;
        std::function<void(const std::string&)> load;
        std::function<std::vector<std::shared_ptr<SellablePartnerItemData>>()> records;
    };
    std::string FolderOf(const List& list) const;

    std::vector<List> lists;
    std::vector<int> recentCounts;
};

}  // namespace bm
