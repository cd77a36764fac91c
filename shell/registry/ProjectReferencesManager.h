/*
 * Gives the game's code one object through which to reach its managers. The fields are filled from
 * outside and the accessors hand them back unchanged. Code such as ProjectPopup::Cues gets the
 * registry from GlobalGameStateManager and then asks it for one manager. Managers of later
 * subsystems are held through the interfaces of EconomyServices.h and GameServices.h, others
 * through forward-declared classes, so their definitions are not needed here.
 */
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "shell/registry/EconomyServices.h"
#include "shell/registry/GameServices.h"

namespace bm {

class SceneNavigationManager;
class RewardsManager;
class TimersManager;
class ProjectAudioManager;
class PartnerAnalyticsManager;
class ItemDatabaseManager;
// Must stay a forward declaration: SaveDataManager.h includes this header, and including it back
// would form a cycle.
class SaveDataManager;
class TransitionBackground;
class GlobalCanvasManager;
class GameEvent;
class ProjectAdsManager;
class WorldBackgroundController;
class WorldTapInput;
class CurrencyManager;

// Which slider the dress-up store opens on.
enum class DressUpSliderType : int { MainBody = 1, Limbs = 2, Head = 3, Bundles = 4 };

// The main scene's holder of the game's single managers. The scene sets every reference; the
// registry looks nothing up and creates nothing.
class ProjectReferencesManager : public eng::Component {
public:
    // Plain pointers that own nothing: the registry deletes no manager, and a field stays null
    // until it is set.
    SceneNavigationManager* sceneNavigationManager = nullptr;
    ProjectAudioManager* projectAudioManager = nullptr;
    OnboardingService* onboardingManager = nullptr;
    PartnerAnalyticsManager* partnerAnalyticsManager = nullptr;
    LevelService* levelManager = nullptr;
    RewardsManager* rewardsManager = nullptr;
    DailyTasksService* dailyTasksManager = nullptr;
    ConversationsService* conversationsManager = nullptr;
    NarrativeDataService* narrativeDataManager = nullptr;
    ItemDatabaseManager* databasesManager = nullptr;
    SaveDataManager* saveDataManager = nullptr;
    NotificationsService* notificationManager = nullptr;
    TimersManager* timersManager = nullptr;
    GlobalCanvasManager* globalCanvasManager = nullptr;
    TransitionBackground* transitionBackgroundManager = nullptr;
    PartnerService* partnerController = nullptr;
    // Has no accessor below, so users go through the field itself, as they do for sliderFromPages.
    WorldTapInput* worldTapInput = nullptr;
    eng::Transform* worldWearablesTransform = nullptr;
    GameEvent* onGameDataLoadedGameEvent = nullptr;
    CurrencyService* currencyManager = nullptr;
    ProjectAdsManager* adsManager = nullptr;
    WorldBackgroundController* worldBackgroundController = nullptr;
    // A plain value, not a reference: it starts on MainBody, slider 1, until someone changes it.
    DressUpSliderType sliderFromPages = DressUpSliderType::MainBody;

    // These accessors return null for a field that was not set, which is why Cues tests both the
    // registry and what it then passes on. They are const but return non-const pointers, so a
    // const registry still lets callers change the managers.
    SceneNavigationManager* SceneNavigation() const { return sceneNavigationManager; }
    ProjectAudioManager* Audio() const { return projectAudioManager; }
    OnboardingService* Onboarding() const { return onboardingManager; }
    PartnerAnalyticsManager* Analytics() const { return partnerAnalyticsManager; }
    LevelService* Level() const { return levelManager; }
    RewardsManager* Rewards() const { return rewardsManager; }
    DailyTasksService* DailyTasks() const { return dailyTasksManager; }
    ConversationsService* Conversations() const { return conversationsManager; }
    NarrativeDataService* NarrativeData() const { return narrativeDataManager; }
    ItemDatabaseManager* Databases() const { return databasesManager; }
    SaveDataManager* SaveData() const { return saveDataManager; }
    NotificationsService* Notifications() const { return notificationManager; }
    TimersManager* Timers() const { return timersManager; }
    GlobalCanvasManager* GlobalCanvas() const { return globalCanvasManager; }
    // Cannot simply be called TransitionBackground: a member of that name would hide the class
    // that this line returns.
    TransitionBackground* TransitionBackgroundCurtain() const { return transitionBackgroundManager; }
    PartnerService* Partner() const { return partnerController; }
    eng::Transform* WearablesTransform() const { return worldWearablesTransform; }
    GameEvent* OnGameDataLoadedGameEvent() const { return onGameDataLoadedGameEvent; }
    CurrencyService* Currency() const { return currencyManager; }
    ProjectAdsManager* Ads() const { return adsManager; }
    WorldBackgroundController* WorldBackground() const { return worldBackgroundController; }
};

}  // namespace bm
