/*
 * Loads, counts and cheats a catalogue by walking its lists through the functions AddList stored,
 * so no concrete record type is named here. Loading must come before a refresh, which reads the
 * loaded records and adds its total to one of the hub's shared counters.
 */
#include "shell/databases/ItemCatalogue.h"

#include "shell/databases/ItemDatabaseManager.h"

namespace bm {

// Adds the slash only where it is missing: "Items" and "Items/" with "Hats" both give
// "Items/Hats", and an empty base gives "Hats".
std::string ItemCatalogue::FolderOf(const List& list) const {
    std::string folder = scriptablePath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + list.subFolder;
}

std::vector<std::shared_ptr<SellablePartnerItemData>> ItemCatalogue::AllRecords() const {
    std::vector<std::shared_ptr<SellablePartnerItemData>> all;
    for (const List& list : lists) {
        auto records = list.records();
        all.insert(all.end(), records.begin(), records.end());
    }
    return all;
}

eng::Routine ItemCatalogue::LoadDataEnumerator() {
    for (const List& list : lists) list.clear();
    // Until the frame ends, readers find the lists empty.
    co_await eng::WaitForEndOfFrame{};
    for (const List& list : lists) list.load(FolderOf(list));
}

eng::Routine ItemCatalogue::RefreshRecentlyUnlocked() {
    const NewItemCounter counter = Counter();
    if (counter == NewItemCounter::None) {
        co_await eng::WaitForEndOfFrame{};
        co_return;
    }
    recentCounts.clear();
    for (const List& list : lists) {
        // Ignores the owned amount, unlike GetNewItemCount below, so the two totals can differ.
        int recent = 0;
        for (const auto& record : list.records())
            if (record && record->GetRecentlyUnlocked()) ++recent;
        recentCounts.push_back(recent);
    }
    co_await eng::WaitForEndOfFrame{};
    int added = 0;
    for (const List& list : lists) added += GetNewItemCount(list.records());
    // Looked up after the wait, since the hub may have gone meanwhile.
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    if (hub == nullptr) co_return;
    // Adds rather than sets, because catalogues can share a counter: 3 from one and 2 from the
    // next give 5. The hub zeroes the counters beforehand.
    switch (counter) {
        case NewItemCounter::DressUp: hub->GlobalDressUpNewItemCounter(hub->GlobalDressUpNewItemCounter() + added); break;
        case NewItemCounter::Decoration:
            hub->GlobalDecorationNewItemCounter(hub->GlobalDecorationNewItemCounter() + added);
            break;
        case NewItemCounter::Photobooth:
            hub->GlobalPhotoboothNewItemCounter(hub->GlobalPhotoboothNewItemCounter() + added);
            break;
        case NewItemCounter::None: break;
    }
}

void ItemCatalogue::CheatGiveAll(bool marksAsRecentlyUnlocked) {
    for (const auto& record : AllRecords())
        if (record) record->AddItemToInventory(1, marksAsRecentlyUnlocked);
}

void ItemCatalogue::CheatResetAll() {
    for (const auto& record : AllRecords())
        if (record) record->ResetItemFromInventory();
}

}  // namespace bm
