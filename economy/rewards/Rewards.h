#pragma once
#include <memory>

#include "shell/items/SellablePartnerItemData.h"
#include "shell/items/TuftlingInventoryItemData.h"

namespace bm {

class BundleData;

enum class RewardType { Currency = 0, SellableItem = 1, Consumable = 2, FoodIngredient = 3, InventoryItem = 4 };

// One grant of a reward batch.
class IReward {
public:
    virtual ~IReward() = default;
    virtual RewardType Type() const = 0;
};

// An amount of soft currency; the popup may offer to double it with a rewarded video.
class CurrencyReward : public IReward {
public:
    CurrencyReward(int value, bool doubleAvailable, bool showBox)
        : value(value), doubleAvailable(doubleAvailable), showBox(showBox) {}
    RewardType Type() const override { return RewardType::Currency; }
    int Value() const { return value; }
    bool DoubleAvailable() const { return doubleAvailable; }
    bool ShowBox() const { return showBox; }

private:
    int value;
    bool doubleAvailable;
    bool showBox;
};

// The rewards that hand over one ownable record. The consumable and cooking-ingredient records
// belong to the activities, above this subsystem, so they are held as the ownable records they are.
template <RewardType kind, class Item>
class ItemReward : public IReward {
public:
    ItemReward(std::shared_ptr<Item> value, bool showBox) : value(std::move(value)), showBox(showBox) {}
    RewardType Type() const override { return kind; }
    const std::shared_ptr<Item>& Value() const { return value; }
    bool ShowBox() const { return showBox; }

private:
    std::shared_ptr<Item> value;
    bool showBox;
};

class SellableItemReward : public ItemReward<RewardType::SellableItem, SellablePartnerItemData> {
    using ItemReward::ItemReward;
};
class ConsumableReward : public ItemReward<RewardType::Consumable, SellablePartnerItemData> {
    using ItemReward::ItemReward;
};
class FoodIngredientReward : public ItemReward<RewardType::FoodIngredient, SellablePartnerItemData> {
    using ItemReward::ItemReward;
};
// A bare inventory entry, such as a subcategory unlock.
class InventoryItemReward : public ItemReward<RewardType::InventoryItem, TuftlingInventoryItemData> {
    using ItemReward::ItemReward;
};

// The reward's thumbnail-bearing record, when it is one of the three record-carrying kinds whose
// class matches its type; nothing otherwise.
std::shared_ptr<SellablePartnerItemData> RewardedRecord(const IReward& reward);

}  // namespace bm
