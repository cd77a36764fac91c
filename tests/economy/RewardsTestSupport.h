/*
 * Builds the world in which reward tests run, and a video service that answers only when told to.
 * RewardsWorld clears the shared databases, creates the managers under one parent object, wires
 * them to each other by hand and loads the item databases before the reward objects are made.
 * FakeVideos records each request and holds its callback, so a test can look at the state between
 * request and answer. TearDown takes the fake out of the global registration and clears the shared
 * data again.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTemplateTypes.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/rewards/RewardedVideoAds.h"
#include "economy/rewards/RewardsManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "platform/engine/DataAssets.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace bm::test {

// Rewarded videos that wait for the test to answer them.
class FakeVideos : public RewardedVideoAds {
public:
    bool available = true;
    // Names of the videos asked for, in order. Answering does not shorten this list, so tests can
    // check how many were started.
    std::vector<std::string> requests;
    // Callbacks still waiting for an answer, oldest first.
    std::vector<Callback> pending;

    bool IsAdAvailable() override { return available; }
    void ShowDoubleReward(Callback callback) override {
        requests.emplace_back(DoubleRewardPlacement);
        pending.push_back(std::move(callback));
    }
    void ShowTapReward(Callback callback) override {
        requests.emplace_back(TapRewardPlacement);
        pending.push_back(std::move(callback));
    }
    int GetRewardVideoAd(const std::string& placementName) override {
        // Other placements give -1, and so does this one until a test sets levelUpAmount.
        return placementName == "LevelUpDoubleReward" ? levelUpAmount : -1;
    }
    // Answers the oldest request.
    void Answer(bool completed) {
        // ASSERT leaves only this function, so with nothing pending the failure is recorded and
        // the calling test goes on.
        ASSERT_FALSE(pending.empty());
        // Moved out and erased before it is called, because the callback may ask for another video
        // and so add to the queue while it runs.
        Callback callback = std::move(pending.front());
        pending.erase(pending.begin());
        callback(PlacementReward{requests.back(), "Coins", 1}, completed);
    }
    int levelUpAmount = -1;
};

// The game's own designer data: inventory, wearable catalogues, level table and the rewards popup,
// with the root service object, scene navigation, the item hub, the level manager and the rewards
// manager of the main scene. The soft currency starts at 1000.
class RewardsWorld : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        // Inventory and assets are shared by the whole process, so leftovers go before anything is
        // loaded.
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        RegisterEconomyTemplateTypes();
        MakeRoot();
        // Only the address is registered; the fake is a member of the fixture, so TearDown must
        // unregister it before the fixture goes.
        RewardedVideoAds::Register(&videos);
        main = eng::GameObject::Create("Global");
        navigation = eng::GameObject::Create("Navigation", main)->AddComponent<SceneNavigationManager>();
        eng::GameObject* hubObject = eng::GameObject::Create("Databases", main);
        hub = hubObject->AddComponent<ItemDatabaseManager>();
        clothing = hubObject->AddComponent<ClothingDatabaseManager>();
        accessories = hubObject->AddComponent<AccessoriesControllerDatabaseManager>();
        hair = hubObject->AddComponent<HairDatabaseManager>();
        hub->clothingDatabaseManager = clothing;
        hub->accessoriesDatabaseManager = accessories;
        hub->hairDatabaseManager = hair;
        // The databases load as a routine that advances only while the engine is stepped. The
        // limit makes a load that never ends fail the test instead of hanging it.
        const eng::RoutineHandle load = hub->StartRoutine(hub->LoadDatabaseEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 100));
        levels = eng::GameObject::Create("Levels", main)->AddComponent<LevelManager>();
        levels->levelDatabase = eng::DataAssets::Load<LevelsDatabase>(LevelsDatabase::ResourcePath);
        rewards = eng::GameObject::Create("Rewards", main)->AddComponent<RewardsManager>();
        rewards->databases = hub;
        rewards->levelManager = levels;
        rewards->sceneNavigation = navigation;
        currencies = eng::GameObject::Create("Currencies", main)->AddComponent<CurrencyManager>();
        // The cast gives null if the item is of another type.
        currencies->softCurrencyVariable = std::dynamic_pointer_cast<TuftlingInventoryItemData>(Item("cur-soft"));
        rewards->currencyManager = currencies;
        Item("cur-soft")->SetAmount(1000);
    }
    void TearDown() override {
        RewardedVideoAds::Register(nullptr);
        ServicesWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    static std::shared_ptr<InventoryItemData> Item(const std::string& uniqueID) {
        return InventoryDatabase::GetItemByUniqueID(uniqueID);
    }
    // The item is used without a check, so this is valid only once the inventory data can be
    // found.
    static int Soft() { return Item("cur-soft")->GetAmount(); }
    // Every wearable of the three catalogues owned, but those named.
    void OwnAllWearablesBut(const std::vector<std::string>& left) {
        // A generic lambda, as the three lists hold different record types. With an empty list of
        // exceptions it adds one of each record.
        auto own = [&left](const auto& records) {
            for (const auto& r : records)
                if (std::find(left.begin(), left.end(), r->InventoryUniqueID()) == left.end()) r->AddItemToInventory(1, false);
        };
        own(clothing->GetAllList());
        own(accessories->GetAllList());
        own(hair->Hairs());
    }
    void UnlockAllSubcategories() {
        // Runs over the numeric values from 0 up to and including Socks, as the next loop does up
        // to Tail. A type numbered after those would stay locked.
        for (int i = 0; i <= static_cast<int>(ClothingType::Socks); ++i) hub->UnlockSubcategory(static_cast<ClothingType>(i));
        for (int i = 0; i <= static_cast<int>(AccessoryType::Tail); ++i) hub->UnlockSubcategory(static_cast<AccessoryType>(i));
    }
    int Count(eng::LogLevel level, std::string_view text) const { return log->Count(level, text); }
    int Count(std::string_view text) const { return log->Count(text); }

    FakeVideos videos;
    // Parent of the objects created in SetUp.
    eng::GameObject* main = nullptr;
    SceneNavigationManager* navigation = nullptr;
    ItemDatabaseManager* hub = nullptr;
    ClothingDatabaseManager* clothing = nullptr;
    AccessoriesControllerDatabaseManager* accessories = nullptr;
    HairDatabaseManager* hair = nullptr;
    LevelManager* levels = nullptr;
    RewardsManager* rewards = nullptr;
    CurrencyManager* currencies = nullptr;
};

}  // namespace bm::test
