#pragma once
#include <memory>
#include <string>

#include "economy/EconomyTemplateTypes.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/QuestManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/rewards/RewardsManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/popups/ShellPopupTypes.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm::test {

// What an activity's paid actions and rewards need of the economy: the shipped currencies, the level
// table and the rewards manager with its popup, made under the registry.
struct ActivityEconomy {
    CurrencyManager* currencies = nullptr;
    LevelManager* levels = nullptr;
    RewardsManager* rewards = nullptr;

    static std::shared_ptr<TuftlingInventoryItemData> Item(const std::string& id) {
        return std::dynamic_pointer_cast<TuftlingInventoryItemData>(InventoryDatabase::GetItemByUniqueID(id));
    }

    void Make(ProjectReferencesManager& refs, ItemDatabaseManager& databases, SceneNavigationManager& navigation) {
        RegisterEconomyTemplateTypes();
        RegisterShellPopupTypes();
        currencies = eng::GameObject::Create("Currencies", refs.gameObject())->AddComponent<CurrencyManager>();
        currencies->softCurrencyVariable = Item("cur-soft");
        currencies->hardCurrencyVariable = Item("cur-hard");
        currencies->ticketCurrencyVariable = Item("cur-ticket");
        refs.currencyManager = currencies;
        levels = eng::GameObject::Create("Levels", refs.gameObject())->AddComponent<LevelManager>();
        levels->levelDatabase = eng::DataAssets::Load<LevelsDatabase>(LevelsDatabase::ResourcePath);
        rewards = eng::GameObject::Create("Rewards", refs.gameObject())->AddComponent<RewardsManager>();
        rewards->databases = &databases;
        rewards->levelManager = levels;
        rewards->sceneNavigation = &navigation;
        rewards->currencyManager = currencies;
    }
};

// The daily tasks under the registry, over a quest manager that keeps each quest's all-time progress.
struct ActivityDailyTasks {
    QuestManager* quests = nullptr;
    DailyTasksManager* tasks = nullptr;

    void Make(ProjectReferencesManager& refs) {
        quests = eng::GameObject::Create("Quests", refs.gameObject())->AddComponent<QuestManager>();
        tasks = eng::GameObject::Create("DailyTasks", refs.gameObject())->AddComponent<DailyTasksManager>();
        tasks->questManager = quests;
        refs.dailyTasksManager = tasks;
    }
    int Progress(const Quest& quest) const { return QuestManager::AllTimeProgress(quests->TrackedQuests(), quest); }
};

}  // namespace bm::test
