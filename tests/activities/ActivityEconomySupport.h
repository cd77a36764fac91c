/*
 * Builds small pieces of the economy under a test's registry object and wires them by hand. Each
 * struct with a Make has null pointers until that runs, and tests then reach the made components
 * through them. Within a Make the order matters where one object is handed to the next.
 * CloseRewardsPopup works on a running engine instead, stepping it until a rewards popup can be
 * pressed and then until no popup is left.
 */
#pragma once
#include <memory>
#include <string>

#include "economy/EconomyTemplateTypes.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/CurrencyUIController.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/QuestManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/rewards/RewardCard.h"
#include "economy/rewards/RewardsManager.h"
#include "economy/rewards/RewardsPopup.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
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

    // Gives null when the item found is of another kind, so a currency field set from it would be
    // empty.
    static std::shared_ptr<TuftlingInventoryItemData> Item(const std::string& id) {
        return std::dynamic_pointer_cast<TuftlingInventoryItemData>(InventoryDatabase::GetItemByUniqueID(id));
    }

    // The databases and the navigation are passed on by address, so both must outlive their use by
    // the rewards manager. Only the currency manager is entered in the registry; levels and
    // rewards are reached through this struct.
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
        // Needs the managers made above, which is why the rewards manager comes last.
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
        // The tasks get the same quest manager that Progress reads.
        tasks->questManager = quests;
        refs.dailyTasksManager = tasks;
    }
    // Dereferences quests, so Make has to run first.
    int Progress(const Quest& quest) const { return QuestManager::AllTimeProgress(quests->TrackedQuests(), quest); }
};

// Presses the close button of the rewards popup's front card once it takes a press; true once no
// popup is left.
inline bool CloseRewardsPopup(eng::Engine& engine, PopupNavigationController& popups) {
    // Looked up anew on each call, as the top popup can change between steps. The cast gives null
    // for another kind of popup and for none.
    const auto shown = [&popups] { return dynamic_cast<RewardsPopup*>(popups.Top()); };
    // The conditions run left to right, so cards[0] is read only once the list is known to hold a
    // card. If the button cannot be pressed within the limit of 200, the function gives false
    // without pressing anything.
    if (!engine.StepUntil([&] {
            RewardsPopup* popup = shown();
            return popup != nullptr && !popup->animating && !popup->cards.empty() && popup->cards[0] && popup->cards[0]->closeButton &&
                   popup->cards[0]->closeButton->gameObject()->ActiveInHierarchy();
        }, 200))
        return false;
    shown()->cards[0]->closeButton->Press();
    // Waits for no popup at all, so another one that stays open after the rewards popup closes
    // makes this false.
    return engine.StepUntil([&popups] { return popups.Top() == nullptr; }, 120);
}

// The global canvas's currency bar with its soft-currency counter, which the activity scenes show
// and hide as they open, play and close.
struct ActivityCurrencyBar {
    QuarnDisplay* bar = nullptr;
    eng::GameObject* softCounter = nullptr;

    void Make(ProjectReferencesManager& refs) {
        eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas", refs.gameObject());
        refs.globalCanvasManager = canvas->AddComponent<GlobalCanvasManager>();
        eng::GameObject* object = eng::GameObject::Create("CurrencyBar", canvas);
        object->AddComponent<eng::RectTransform>();
        object->AddComponent<eng::CanvasGroup>();
        bar = object->AddComponent<QuarnDisplay>();
        softCounter = eng::GameObject::Create("SoftCurrency", object);
        auto* counters = object->AddComponent<CurrencyUIController>();
        counters->softCurrencyButtonContainer = softCounter;
        // Goes through the registry entry set at the top of Make, so that one must be set first.
        refs.globalCanvasManager->currencyDisplay = bar;
        refs.globalCanvasManager->currencyUIController = counters;
    }
};

}  // namespace bm::test
