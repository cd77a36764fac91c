#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/trading/NStoreObject.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"

namespace bm {

class InventoryItemData;
class NStoreControllerBase;

// One slot's saved record: the catalogue index of its product, whether it was bought, the slot number.
struct NStoreItemSerializable {
    int itemId = 0;
    bool tierUnlocked = false;
    int prefId = 0;
};
ENG_RECORD(NStoreItemSerializable, itemId, tierUnlocked, prefId);

// One offered item. `index` is always the product's catalogue index.
class NStoreItemBase {
public:
    NStoreItemBase() = default;
    NStoreItemBase(std::shared_ptr<InventoryItemData> inventoryItem, const GenericObject* item, const NEconomyModifier* modifier,
                   int index);
    virtual ~NStoreItemBase() = default;

    const GenericObject* Item() const { return item; }
    const std::shared_ptr<InventoryItemData>& InventoryItem() const { return inventoryItem; }
    const NStoreItemSerializable& SerializedData() const { return serialized; }
    bool Bought() const { return serialized.tierUnlocked; }

    // The plain costs changed by the slot's modifier, as shown in the slot.
    std::vector<double> Cost() const;
    virtual void SetSerializableData(const NStoreItemSerializable& data) { serialized = data; }
    // Buys through the store; false for a slot already bought.
    virtual bool OnBuy(NStoreControllerBase& controller, int quantity);
    // Sells one unit back for the sell amounts; nothing is paid when none is owned.
    virtual void OnSell();

    const GenericObject* item = nullptr;
    std::shared_ptr<InventoryItemData> inventoryItem;
    int index = -1;
    const NEconomyModifier* modifier = nullptr;
    NStoreItemSerializable serialized;
};

// A store screen of a fixed number of slots filled with a random choice of one store's products,
// kept with each slot's sold state in player preferences until the store's restock time.
class NStoreControllerBase : public eng::Component {
public:
    NStoreObject* store = nullptr;
    eng::Transform* itemsHolder = nullptr;   // the slot views' container; emptied when enabled

    const std::vector<std::shared_ptr<NStoreItemBase>>& ItemsOnStore() const { return itemsOnStore; }

    virtual std::string StorePref() const { return "StoreReload_" + std::to_string(GetPrefsKey()); }
    virtual int GetPrefsKey() const { return store != nullptr ? store->idStore : 0; }
    std::string SlotKey(int slot) const { return std::to_string(GetPrefsKey()) + "_Item_" + std::to_string(slot); }

    virtual void SetUp();
    virtual void SetUpItemsFromPersistentData();
    virtual void SetUpNewItems();
    virtual std::vector<std::shared_ptr<NStoreItemBase>> ConfigureEconomyModifiers(
        std::vector<std::shared_ptr<NStoreItemBase>> storeItems, bool refreshSerializedData);
    virtual void SaveReloadTime(const std::string& dateString);
    virtual bool CanReload() const;
    virtual void StartReloadTimer();
    virtual void OnTimeUp();
    virtual std::vector<std::shared_ptr<NStoreItemBase>> GetNewItemsToShow();
    virtual std::vector<std::shared_ptr<NStoreItemBase>> GetRandomUniqueItems(
        const std::vector<std::shared_ptr<InventoryItemData>>& items);
    // Buys one of the item; only a purchase that went through marks its slot sold and is reported.
    virtual std::shared_ptr<NStoreItemBase> OnBuyItem(std::shared_ptr<NStoreItemBase> item);
    virtual void OnInventoryItemSelect(const std::shared_ptr<NStoreItemBase>& /*item*/) {}
    virtual void OnItemSelect(eng::Component* /*view*/, int /*option*/) {}

    bool IsStoreSoldOut() const;
    const std::vector<const ProductObject*>& GetInventory() const;

protected:
    void OnEnable() override;
    void ClearHolder();
    virtual void EnabledHook();

    std::vector<std::shared_ptr<NStoreItemBase>> itemsOnStore;

private:
    std::optional<NStoreItemSerializable> ReadSlot(int slot) const;
    void WriteSlot(const NStoreItemSerializable& record) const;
};

// The concrete screen, whose preferences are keyed by `storeName` (a number, despite its name).
class NStoreController : public NStoreControllerBase {
public:
    int storeName = 0;

    int GetPrefsKey() const override { return storeName; }

protected:
    void EnabledHook() override;
};

}  // namespace bm
