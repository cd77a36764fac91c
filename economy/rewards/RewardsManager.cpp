/*
 * Collects grants into a batch, pays them on commit and then hands the batch to the popup.
 * StartTransaction opens the batch, the add calls reach it through OpenForAdds and Building, and
 * Commit runs Pay, the experience boost and Present in that order. While isShowingPopup is set,
 * the same calls work on the next batch's fields, which OnClosePopup later moves into the main
 * ones. Payment does not wait for the popup, so closing it early costs the player nothing.
 */
#include "economy/rewards/RewardsManager.h"

#include <utility>
#include <algorithm>
#include <array>
#include <typeinfo>

#include "economy/EconomyTemplateTypes.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/rewards/RewardsPopup.h"
#include "framework/inventory/InventoryItemData.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "platform/core/Log.h"
#include "platform/core/SaturatingInt.h"
#include "platform/core/Random.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/navigation/SceneNavigationManager.h"

namespace bm {
namespace {

const std::string kTag = "<color=red>REWARDS MANAGER:</color> ";

std::string TypeName(const IReward& reward) { return PopupNavigationController::SimpleTypeName(typeid(reward)); }

// The enum value is the index and is not range checked, so the order and length of the table must
// follow ClothingType. The count of 6 passed to PickBySubcategory must match it too.
const char* NameOf(ClothingType type) {
    static constexpr std::array<const char*, 6> names{"Full", "Top", "Bottom", "Gloves", "Shoes", "Socks"};
    return names[static_cast<size_t>(type)];
}
const char* NameOf(AccessoryType type) {
    static constexpr std::array<const char*, 8> names{"Ears", "Eyes", "LowerFace", "Face", "Hat", "Helmet", "Back", "Tail"};
    return names[static_cast<size_t>(type)];
}

// Compares record pointers, not contents, and looks only at sellable rewards: the same record held
// as a consumable does not count.
bool Holds(const RewardsManager::Batch& batch, const SellablePartnerItemData* item) {
    return std::any_of(batch.begin(), batch.end(), [item](const auto& r) {
        const auto* held = dynamic_cast<const SellableItemReward*>(r.get());
        return held && held->Value().get() == item;
    });
}

bool HoldsEntry(const RewardsManager::Batch& batch, const TuftlingInventoryItemData* entry) {
    return std::any_of(batch.begin(), batch.end(), [entry](const auto& r) {
        const auto* held = dynamic_cast<const InventoryItemReward*>(r.get());
        return held && held->Value().get() == entry;
    });
}

// The wearables the batch already holds, which a random pick leaves out.
std::vector<std::shared_ptr<CharacterCustomizationData>> HeldWearables(const RewardsManager::Batch& batch) {
    std::vector<std::shared_ptr<CharacterCustomizationData>> held;
    for (const auto& reward : batch)
        if (const auto* item = dynamic_cast<const SellableItemReward*>(reward.get()))
            if (auto wearable = std::dynamic_pointer_cast<CharacterCustomizationData>(item->Value())) held.push_back(wearable);
    return held;
}

// Tries the unlocked subcategories of one wearable kind in a random order, each once, asking the
// catalogue for an unowned item of each.
template <class Subcategory, class Catalogue, class Pick>
std::shared_ptr<SellablePartnerItemData> PickBySubcategory(Catalogue& catalogue, int count, Pick pick) {
    std::vector<Subcategory> untried;
    for (int i = 0; i < count; ++i)
        if (catalogue.IsSubcategoryUnlocked(static_cast<Subcategory>(i))) untried.push_back(static_cast<Subcategory>(i));
    while (!untried.empty()) {
        // Relies on Range leaving out its upper bound. With {0, 2, 5} untried and a draw of 1,
        // subcategory 2 is tried and {0, 5} remains, so the loop ends after at most `count`
        // rounds.
        const size_t at = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(untried.size())));
        const Subcategory subcategory = untried[at];
        untried.erase(untried.begin() + static_cast<std::ptrdiff_t>(at));
        eng::Log::Info(kTag + "trying the subcategory " + NameOf(subcategory));
        if (auto item = pick(subcategory)) return item;
    }
    return nullptr;
}

// A Ref instead of a bare pointer, so that Instance gives null once the manager is gone.
eng::Ref<RewardsManager>& Current() {
    static eng::Ref<RewardsManager> current;
    return current;
}

}  // namespace

RewardsManager* RewardsManager::Instance() { return Current().Get(); }

void RewardsManager::Awake() {
    Current() = this;
    RegisterEconomyTemplateTypes();   // the popup is made from its template
}

// Starting twice does not clear what was added: the second caller joins the open batch, and the
// first Commit pays for both.
void RewardsManager::StartTransaction() {
    if (isShowingPopup) {
        if (!nextStarted) {
            nextBatch.clear();
            nextExperience = 0;
            nextStarted = true;
        }
        return;
    }
    if (isTransationStarted) return;
    // The last batch stays readable through CurrentBatch after its popup closes; it is dropped
    // only here or when a next batch replaces it.
    batch.clear();
    experienceToAdd = 0;
    isTransationStarted = true;
}

// Not a plain query: while the popup shows it also marks the next batch as started, so adds are
// taken then even without StartTransaction. That batch needs no clearing here, as OnClosePopup
// leaves it empty.
bool RewardsManager::OpenForAdds() {
    if (!isShowingPopup) return isTransationStarted;
    nextStarted = true;
    return true;
}

// The references point at whichever fields are current now. Don't keep them across Commit or
// OnClosePopup, which can change the batch that adds go to.
RewardsManager::Target RewardsManager::Building() {
    return isShowingPopup ? Target{nextBatch, nextExperience} : Target{batch, experienceToAdd};
}

void RewardsManager::AddReward(std::shared_ptr<IReward> reward, bool ignoreMaxNumber) {
    if (!OpenForAdds() || !reward) return;
    Batch& rewards = Building().rewards;
    // With 3 rewards held, a fourth is dropped with a warning, not kept for a later batch.
    if (!ignoreMaxNumber && static_cast<int>(rewards.size()) >= MaxRewards) {
        eng::Log::Warning(kTag + "the limit of the batch of rewards is 3 for now :)");
        return;
    }
    // Only sellable items and inventory entries are checked for duplicates; repeated currency,
    // consumables and ingredients stay as separate entries.
    if (reward->Type() == RewardType::SellableItem) {
        const auto* sellable = dynamic_cast<const SellableItemReward*>(reward.get());
        if (sellable == nullptr) {
            eng::Log::Error(kTag + TypeName(*reward) + " wrong type of reward");
            return;
        }
        if (Holds(rewards, sellable->Value().get())) {
            eng::Log::Warning(kTag + TypeName(*reward) + " already added");
            return;
        }
    } else if (reward->Type() == RewardType::InventoryItem) {
        const auto* entry = dynamic_cast<const InventoryItemReward*>(reward.get());
        if (entry == nullptr) {
            eng::Log::Error(kTag + TypeName(*reward) + " wrong type of reward");
            return;
        }
        if (HoldsEntry(rewards, entry->Value().get())) {
            eng::Log::Warning(kTag + TypeName(*reward) + " already added");
            return;
        }
    }
    rewards.push_back(std::move(reward));
}

void RewardsManager::AddCurrencyReward(int value, bool doubleAvailable, bool showBox) {
    AddReward(std::make_shared<CurrencyReward>(value, doubleAvailable, showBox));
}

void RewardsManager::AddRandomSellableReward(bool includePemium, bool showBox) {
    // Checked before the search, so a closed transaction costs no random draws or catalogue
    // lookups.
    if (!OpenForAdds()) return;
    AddReward(GetRandomSellableReward(includePemium, showBox));
}

void RewardsManager::AddBundle(const BundleData& data) {
    if (!OpenForAdds()) return;
    Batch& rewards = Building().rewards;
    for (const auto& ref : data.bundleItems) {
        const std::shared_ptr<SellablePartnerItemData> item = ref.Get();
        if (!item) continue;
        if (Holds(rewards, item.get())) {
            eng::Log::Warning(kTag + item->name + " already added");
            continue;
        }
        // Pushed directly, past the MaxRewards check: a bundle of 5 gives 5 rewards, and a later
        // AddReward is then refused unless it ignores the limit. Holds sees the items pushed so
        // far, so a record listed twice in the bundle is added once.
        rewards.push_back(std::make_shared<SellableItemReward>(item, true));
    }
}

void RewardsManager::AddExperience(int value) {
    // Experience outside a transaction would be lost at the next start anyway; it is refused.
    if (OpenForAdds()) Building().experience += value;
}

// Only builds the reward; the caller has to add it. Reading Building() does not start the next
// batch.
std::shared_ptr<IReward> RewardsManager::GetRandomSellableReward(bool includePemium, bool showBox) {
    const Batch& rewards = Building().rewards;
    // A missing database, or one of another class, leaves its pointer null; that kind then yields
    // no item and the loop goes on to the next.
    auto* clothing = databases ? dynamic_cast<ClothingDatabaseManager*>(databases->Clothing()) : nullptr;
    auto* accessories = databases ? dynamic_cast<AccessoriesControllerDatabaseManager*>(databases->Accessory()) : nullptr;
    auto* hair = databases ? dynamic_cast<HairDatabaseManager*>(databases->Hair()) : nullptr;
    const auto held = HeldWearables(rewards);
    std::array<bool, 3> tried{};
    // Three rounds for three kinds. Each round redraws until it hits an untried kind, and since at
    // most two are marked when a round begins, the redraw has one to find.
    for (int left = 3; left > 0; --left) {
        int kind = eng::Random::Range(0, 3);
        while (tried[static_cast<size_t>(kind)]) kind = eng::Random::Range(0, 3);
        tried[static_cast<size_t>(kind)] = true;
        std::shared_ptr<SellablePartnerItemData> item;
        if (kind == 0 && clothing)
            item = PickBySubcategory<ClothingType>(*clothing, 6, [&](ClothingType type) {
                return clothing->GetRandomClothingData(includePemium, type, &held);
            });
        else if (kind == 1 && accessories)
            item = PickBySubcategory<AccessoryType>(*accessories, 8, [&](AccessoryType type) {
                return accessories->GetRandomAccessoryData(includePemium, type, &held);
            });
        else if (kind == 2 && hair)
            item = hair->GetRandomHairData(includePemium, &held);
        if (item) return std::make_shared<SellableItemReward>(item, showBox);
    }
    eng::Log::Warning("<color=red>REWARDS MANAGEr: </color> No more sellables as reward, giving currency instead");
    // The fallback ignores showBox: it comes boxed and without the offer to double.
    return std::make_shared<CurrencyReward>(FallbackCurrency, false, true);
}

void RewardsManager::Commit() {
    if (isShowingPopup) {
        // Several commits during one popup merge into a single later payment. Rewards added after
        // such a commit, but before the popup closes, are paid with it as well.
        if (nextStarted) nextCommitted = true;   // paid and shown once the popup closes
        return;
    }
    if (!isTransationStarted) return;
    if (batch.empty() && experienceToAdd <= 0) {
        // A popup without a card would have no button to close it.
        isTransationStarted = false;
        return;
    }
    // Paid before anything is shown, so the grants do not depend on the popup being found or on
    // the player tapping through it.
    Pay(batch);
    // Follows Pay, which has just set the recently unlocked marks on the granted items.
    if (databases) StartRoutine(databases->RefreshRecentlyUnlockedItems());
    if (experienceToAdd > 0 && levelManager)
        levelManager->BoostExperience(experienceToAdd, eng::Vector3{}, ParticlesOrigin::Canvas);
    Present();
}

void RewardsManager::Pay(const Batch& rewards) {
    for (const auto& reward : rewards) {
        if (!reward) continue;
        if (reward->Type() == RewardType::Currency) {
            if (const auto* currency = dynamic_cast<const CurrencyReward*>(reward.get())) PaySoftCurrency(currency->Value());
        } else if (reward->Type() == RewardType::InventoryItem) {
            const auto* entry = dynamic_cast<const InventoryItemReward*>(reward.get());
            if (entry && entry->Value()) {
                // The amount is set, not raised, so granting an entry again leaves it at 1.
                entry->Value()->SetAmount(1);
                entry->Value()->SetIsRecentlyUnlock(true);
            }
        } else if (const auto item = RewardedRecord(*reward)) {
            item->AddItemToInventory(1, false);
            item->SetRecentlyUnlocked(true);
        }
    }
}

void RewardsManager::PaySoftCurrency(int value) {
    CurrencyManager* currencies = currencyManager ? currencyManager.Get() : CurrencyManager::Registered();
    // The saturating add holds the balance at the limit of int, where a plain sum would overflow.
    if (currencies) currencies->SoftCurrency(eng::SaturatingAdd(currencies->SoftCurrency(), value));
}

void RewardsManager::Present() {
    PopupNavigationController* popups = Quarn::PopUp();
    RewardsPopup* popup = popups ? popups->GetPopup<RewardsPopup>(PopupName) : nullptr;
    if (popup == nullptr) {
        // The batch is already paid, so the transaction just ends; left open, it would make the
        // next start join it and pay it again.
        isTransationStarted = false;
        return;
    }
    // Set before Setup and Present, so that rewards added while the popup opens go to the next
    // batch and not into the one already paid.
    isShowingPopup = true;
    popup->Setup(batch, experienceToAdd);
    // The popup may outlive this manager, so its callbacks test a Ref first.
    const eng::Ref<RewardsManager> self(this);
    popup->SetCustomOnOpen([self] {
        if (self) self->OnOpenPopup();
    });
    popup->SetCustomOnClose([self] {
        if (self) self->OnClosePopup();
    });
    popup->Present();
}

void RewardsManager::OnOpenPopup() {
    if (sceneNavigation) sceneNavigation->OnOpenRewardPopup();
}

void RewardsManager::OnClosePopup() {
    // Both flags drop before the check for a next batch, as Commit below would only mark a commit
    // if the popup still counted as showing.
    isTransationStarted = false;
    isShowingPopup = false;
    if (sceneNavigation) sceneNavigation->OnCloseRewardPopup();
    if (!nextStarted) return;
    // The batch begun while the popup showed becomes the open one, and is shown now when committed.
    batch = std::move(nextBatch);
    // A moved-from vector has no guaranteed content, and the next popup relies on this one being
    // empty.
    nextBatch.clear();
    experienceToAdd = nextExperience;
    nextExperience = 0;
    nextStarted = false;
    isTransationStarted = true;
    // The mark is cleared before Commit, which may present another popup whose own commits set it
    // anew. Without a commit the moved batch simply stays open for more adds.
    if (std::exchange(nextCommitted, false)) Commit();
}

}  // namespace bm
