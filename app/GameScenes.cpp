#include "app/GameScenes.h"

#include "app/OnboardingWiring.h"

#include "activities/catalogues/ActivityCatalogues.h"
#include "economy/progression/ProgressionManagers.h"
#include "framework/events/GameEvent.h"
#include "narrative/conversations/ConversationsManager.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "partner/dressup/DressUpSceneController.h"
#include "partner/controller/PartnerController.h"
#include "partner/wearables/ClothingController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "rooms/mainroom/MainRoomController.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/global/LoadingScreenManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/notifications/ProjectNotificationsManager.h"
#include "shell/timers/TimersManager.h"
#include "shell/registry/SaveDataManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm::app {

namespace {

// The game-data-loaded channel lives as long as the main scene's registry that sends it.
class GameDataLoadedChannel : public eng::Component {
public:
    GameEvent event;
};

// What the reminders read of the game. No onboarding runs yet, so it counts as finished, as the
// loading's hand-over counts it; no daily-tasks or conversation clock runs yet either.
class ReminderState : public NotificationGameState {
public:
    explicit ReminderState(ProjectReferencesManager* refs) : refs(refs) {}
    bool OnboardingFinished() const override {
        return !refs || refs->Onboarding() == nullptr || refs->Onboarding()->IsFinished();
    }
    eng::DateTime TasksReloadTime() const override { return eng::DateTime::MinValue(); }
    std::vector<eng::DateTime> DressUpStoreReloadTimes() const override {
        std::vector<eng::DateTime> times;
        const SaveDataManager* keepers = refs ? refs->SaveData() : nullptr;
        const DressUpStoreSaveDataManager* store = keepers ? keepers->dressUpStoreSaveDataManager : nullptr;
        if (store == nullptr) return times;
        for (DressUpSliderType slider : store->interactedOnSliders)
            times.push_back(store->dressUpStoreSaveData.GetSliderReloadTime(slider));
        return times;
    }
    eng::DateTime ConversationNotificationDate() const override { return eng::DateTime::MinValue(); }

private:
    eng::Ref<ProjectReferencesManager> refs;
};

ItemDatabaseManager* BuildCatalogues(eng::GameObject& parent) {
    eng::GameObject* root = eng::GameObject::Create("ItemDatabaseManager", &parent);
    auto* hub = root->AddComponent<ItemDatabaseManager>();
    hub->bundlesDatabaseManager = root->AddComponent<DressUpBundlesDatabaseManager>();
    hub->skinDatabaseManager = root->AddComponent<SkinDatabaseManager>();
    hub->clothingDatabaseManager = root->AddComponent<ClothingDatabaseManager>();
    hub->faceDatabaseManager = root->AddComponent<FaceDatabaseManager>();
    hub->accessoriesDatabaseManager = root->AddComponent<AccessoriesControllerDatabaseManager>();
    hub->hairDatabaseManager = root->AddComponent<HairDatabaseManager>();
    hub->roomDecoratorDatabaseManager = root->AddComponent<RoomDecoratorDatabaseManager>();
    hub->cookingActivityDatabaseManager = root->AddComponent<CookingActivityDatabaseManager>();
    hub->gardeningActivityDatabaseManager = root->AddComponent<GardeningActivityDatabaseManager>();
    hub->photoboothActivityDatabaseManager = root->AddComponent<PhotoboothActivityDatabaseManager>();
    return hub;
}

TransitionBackground* BuildCurtain(eng::GameObject& canvas) {
    eng::GameObject* object = eng::GameObject::Create("TransitionBackground", &canvas);
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {1080.f, 1920.f};
    object->AddComponent<eng::CanvasGroup>();
    auto* curtain = object->AddComponent<TransitionBackground>();
    curtain->maskRawImage = eng::GameObject::Create("Mask", object)->AddComponent<eng::RawImage>();
    curtain->patternRawImage = eng::GameObject::Create("Pattern", object)->AddComponent<eng::RawImage>();
    curtain->maskUVRectXSpeed = 0.1f;
    curtain->patternUVRectSpeed = {0.05f, 0.05f};
    curtain->showDuration = 0.5f;
    curtain->hideDuration = 0.5f;
    return curtain;
}

void BuildLoadingScene() {
    eng::GameObject* canvas = eng::GameObject::Create("LoadingCanvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* image = eng::GameObject::Create("LoadingImage", canvas);
    auto* loading = canvas->AddComponent<LoadingScreenManager>();
    loading->mainSceneName = kMainScene;
    loading->imageCanvasGroup = image->AddComponent<eng::CanvasGroup>();
    loading->barImage = eng::GameObject::Create("Bar", image)->AddComponent<eng::Image>();
}

}  // namespace

void BuildMainScene() {
    eng::GameObject* main = eng::GameObject::Create("GlobalGameStateManager");
    auto* refs = main->AddComponent<ProjectReferencesManager>();
    refs->onGameDataLoadedGameEvent = &main->AddComponent<GameDataLoadedChannel>()->event;
    refs->sceneNavigationManager = eng::GameObject::Create("SceneNavigationManager", main)->AddComponent<SceneNavigationManager>();
    refs->projectAudioManager = eng::GameObject::Create("ProjectAudioManager", main)->AddComponent<ProjectAudioManager>();
    refs->partnerAnalyticsManager = eng::GameObject::Create("PartnerAnalyticsManager", main)->AddComponent<PartnerAnalyticsManager>();
    refs->databasesManager = BuildCatalogues(*main);

    eng::GameObject* saveData = eng::GameObject::Create("SaveDataManager", main);
    auto* keepers = saveData->AddComponent<SaveDataManager>();
    keepers->adsDataManager = saveData->AddComponent<ADsSaveDataManager>();
    keepers->dressUpStoreSaveDataManager = saveData->AddComponent<DressUpStoreSaveDataManager>();
    refs->saveDataManager = keepers;

    eng::GameObject* managers = eng::GameObject::Create("Managers", main);
    refs->levelManager = managers->AddComponent<LevelManager>();
    refs->dailyTasksManager = managers->AddComponent<DailyTasksManager>();
    refs->conversationsManager = managers->AddComponent<ConversationsManager>();

    eng::GameObject* partner = eng::GameObject::Create("Partner", main);
    refs->partnerController = partner->AddComponent<PartnerController>();
    auto* clothing = partner->AddComponent<ClothingController>();
    clothing->onGameDataLoaded = refs->onGameDataLoadedGameEvent;
    refs->worldWearablesTransform = &partner->transform();

    auto* reminders = eng::GameObject::Create("ProjectNotificationsManager", main)->AddComponent<ProjectNotificationsManager>();
    reminders->gardeingSaveDataJson = "User:GardeningPlantData";
    reminders->gameState = std::make_shared<ReminderState>(refs);
    refs->notificationManager = reminders;
    // The timers keep themselves across scene loads, so they stand at the root.
    refs->timersManager = eng::GameObject::Create("TimersManager")->AddComponent<TimersManager>();

    eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas", main);
    canvas->AddComponent<eng::Canvas>()->sortingOrder = 10;
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    refs->transitionBackgroundManager = BuildCurtain(*canvas);
    refs->globalCanvasManager = canvas->AddComponent<GlobalCanvasManager>();

    BuildOnboarding(*main, *refs);

    main->AddComponent<GlobalGameStateManager>()->referencesManager = refs;
}

void RegisterMainRoad() {
    eng::SceneManager::RegisterScene(kLoadingScene, 1, [](eng::Scene&) { BuildLoadingScene(); });
    eng::SceneManager::RegisterScene(kMainScene, 2, [](eng::Scene&) { BuildMainScene(); });
    eng::SceneManager::RegisterScene("MainRoom", 3, [](eng::Scene&) { BuildMainRoomScene(); });
    eng::SceneManager::RegisterScene("DressUp", 4, [](eng::Scene&) { BuildDressUpScene(); });
}

}  // namespace bm::app
