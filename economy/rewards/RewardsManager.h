#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/rewards/Rewards.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

class BundleData;
class ItemDatabaseManager;
class LevelManager;
class SceneNavigationManager;
class CurrencyManager;

// Every grant the player is shown goes through one batch: a caller opens a transaction, adds
// rewards and experience, and commits; the commit pays everything at once, boosts the experience and
// presents "RewardsPopup". One batch is shown at a time: a batch begun while the popup shows
// collects its rewards apart and is paid and shown once the popup has closed.
class RewardsManager : public eng::Component {
public:
    static constexpr int MaxRewards = 3;
    static constexpr int FallbackCurrency = 50;
    static constexpr const char* PopupName = "RewardsPopup";

    using Batch = std::vector<std::shared_ptr<IReward>>;

    // The manager that woke last and is still alive; nothing when there is none.
    static RewardsManager* Instance();

    void StartTransaction();
    void AddReward(std::shared_ptr<IReward> reward, bool ignoreMaxNumber = false);
    void AddCurrencyReward(int value, bool doubleAvailable, bool showBox);
    void AddRandomSellableReward(bool includePemium, bool showBox);
    template <class Ingredient>
    void AddCookingIngredientsReward(const std::vector<std::shared_ptr<Ingredient>>& ingredients) {
        for (const auto& ingredient : ingredients)
            AddReward(std::make_shared<FoodIngredientReward>(ingredient, true));
    }
    void AddBundle(const BundleData& data);
    void AddExperience(int value);
    // A reward for a random wearable the player does not own and the batch does not hold yet;
    // 50 soft currency in a box when there is none.
    std::shared_ptr<IReward> GetRandomSellableReward(bool includePemium, bool showBox);
    void Commit();

    void OnOpenPopup();
    void OnClosePopup();
    // A direct write of the soft balance: no fly-in.
    void PaySoftCurrency(int value);

    const Batch& CurrentBatch() const { return batch; }
    int ExperienceToAdd() const { return experienceToAdd; }
    bool IsTransactionStarted() const { return isTransationStarted; }
    bool IsShowingPopup() const { return isShowingPopup; }

    // Set in the scene.
    eng::Ref<ItemDatabaseManager> databases;
    eng::Ref<LevelManager> levelManager;
    eng::Ref<SceneNavigationManager> sceneNavigation;
    eng::Ref<CurrencyManager> currencyManager;   // the registry's when unset

protected:
    void Awake() override;

private:
    // The batch that adds go to now: the one being built, or, while a committed batch is shown,
    // the next one.
    struct Target {
        Batch& rewards;
        int& experience;
    };
    bool OpenForAdds();   // while a batch shows, an add begins the next one
    Target Building();
    void Pay(const Batch& rewards);
    void Present();

    Batch batch;
    int experienceToAdd = 0;
    bool isTransationStarted = false;
    bool isShowingPopup = false;

    Batch nextBatch;
    int nextExperience = 0;
    bool nextStarted = false;
    bool nextCommitted = false;
};

}  // namespace bm
