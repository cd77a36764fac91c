/*
 * Builds the loading scene and the main scene out of game objects and components, and registers
 * scenes by name and build index together with the functions that build them. The main scene hangs
 * its managers, partner and global interface on one object and lists them in a
 * ProjectReferencesManager. The helpers copy pointers out of that list while they build, so the
 * order of steps in BuildMainScene matters: catalogues before rewards, economy before the partner,
 * curtain before the HUD. One game-data-loaded event, owned by the main object, tells the parts
 * when the data is there. Callbacks given to static hooks or buttons hold an eng::Ref and test it
 * before use.
 */
#include "app/GameScenes.h"

#include "app/AccountScreenWiring.h"
#include "app/DevToolsWiring.h"
#include "app/NavigationMenuWiring.h"
#include "app/OnboardingWiring.h"

#include "activities/common/OwedActivityRewards.h"
#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/album/AlbumSceneController.h"
#include "activities/cooking/CookingSceneController.h"
#include "activities/inroom/EatingActivity.h"
#include "activities/gardening/GardeningSceneController.h"
#include "activities/inroom/PlantingActivity.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/CurrencyUIController.h"
#include "framework/ui/QuarnButton.h"
#include "platform/ui/Text.h"
#include "economy/levels/HUDUIController.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/dailytasks/DailyTasksUIController.h"
#include "economy/levels/LevelManager.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "economy/levels/LevelManager.h"
#include "economy/rewards/RewardedVideoAds.h"
#include "economy/rewards/RewardsManager.h"
#include "platform/engine/DataAssets.h"
#include "framework/events/GameEvent.h"
#include "narrative/NarrativeCommands.h"
#include "narrative/conversations/ConversationsManager.h"
#include "narrative/conversations/ConversationsSceneController.h"
#include "narrative/engine/NActivityDatabaseLoader.h"
#include "online/backend/PushedCheats.h"
#include "narrative/engine/NarrativeHostScene.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "partner/dressup/DressUpSceneController.h"
#include "rooms/dressupstore/DressUpStoreController.h"
#include "rooms/dressupstore/DressUpStoreSaveDataManager.h"
#include "partner/face/FaceAndSkinSetUp.h"
#include "partner/face/FaceController.h"
#include "partner/skin/SkinController.h"
#include "partner/controller/PartnerController.h"
#include "partner/bubble/BubbleController.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/input/WorldTapInput.h"
#include "partner/input/WorldTapTrigger.h"
#include "partner/rig/ArmsController.h"
#include "partner/rig/RigController.h"
#include "partner/scene/AnimationEventRelays.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextureResources.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/PartnerWearables.h"
#include "partner/wearables/WearableRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "rooms/layout/RoomsLayoutSaveDataManager.h"
#include "rooms/furniturestore/FurnitureStoreController.h"
#include "rooms/mainroom/MainRoomController.h"
#include "services/Quarn.h"
#include "services/particles/ParticleController.h"
#include "rooms/tapreward/TapRewardsScene.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/global/LoadingScreenManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/notifications/ProjectNotificationsManager.h"
#include "shell/timers/TimersManager.h"
#include "shell/registry/SaveDataManager.h"
#include "shell/widgets/JuiceEffects.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm::app {

namespace {

constexpr int kPartnerLayer = WorldTapLayers::Partner;   // the physics layer of the partner's tap triggers
constexpr const char* kDefaultRoomsLayout = "Rooms/DefaultRoomsLayout";

// The game-data-loaded channel lives as long as the main scene's registry that sends it.
class GameDataLoadedChannel : public eng::Component {
public:
    // Held by value while the references list and many controllers keep its plain address, so this
    // component must not be removed or replaced while they still listen.
    GameEvent event;
    // Declared after the event on purpose: members are destroyed in reverse order, so the
    // subscription ends while the event it belongs to still exists.
    eng::Subscription readyForPushedCheats;
};

// What the reminders read of the game. No onboarding runs yet, so it counts as finished, as the
// loading's hand-over counts it.
class ReminderState : public NotificationGameState {
public:
    // Only the references list is kept, not the services in it. Each question looks its service up
    // again, so a service that joins the list after this object was made is still found.
    explicit ReminderState(ProjectReferencesManager* refs) : refs(refs) {}
    bool OnboardingFinished() const override {
        // The tests run left to right and stop at the first that holds, so IsFinished is asked
        // only of an onboarding that exists. A missing list or a missing onboarding counts as
        // finished.
        return !refs || refs->Onboarding() == nullptr || refs->Onboarding()->IsFinished();
    }
    eng::DateTime TasksReloadTime() const override {
        const DailyTasksService* tasks = refs ? refs->DailyTasks() : nullptr;
        // MinValue stands for "no reload time" when there is no task service: it lies before every
        // real date, so it can't be taken for a coming reload.
        return tasks ? tasks->ReloadTime() : eng::DateTime::MinValue();
    }
    std::vector<eng::DateTime> DressUpStoreReloadTimes() const override {
        // Gives one time for each slider in interactedOnSliders, in that container's order, so two
        // touched sliders give two times. The list is empty both when no slider was touched and
        // when the store's save data isn't there; a caller can't tell these apart.
        std::vector<eng::DateTime> times;
        const SaveDataManager* keepers = refs ? refs->SaveData() : nullptr;
        const DressUpStoreSaveDataManager* store = keepers ? keepers->dressUpStoreSaveDataManager : nullptr;
        if (store == nullptr) return times;
        for (DressUpSliderType slider : store->interactedOnSliders)
            times.push_back(store->dressUpStoreSaveData.GetSliderReloadTime(slider));
        return times;
    }
    eng::DateTime ConversationNotificationDate() const override {
        const ConversationsService* conversations = refs ? refs->Conversations() : nullptr;
        // Without a conversations service the answer is MinValue, as for the tasks' reload time
        // above.
        return conversations ? conversations->GetNotificationDate() : eng::DateTime::MinValue();
    }

private:
    eng::Ref<ProjectReferencesManager> refs;
};

// Whether any of the lists still holds an item the player does not own (premium ones only when asked).
template <class... Lists>
bool AnyUnowned(bool countPremium, const Lists&... lists) {
    // Stops at the first item that counts and skips null records. With countPremium false, a list
    // whose only unowned item is premium gives false; with countPremium true the same list gives
    // true.
    const auto unowned = [countPremium](const auto& list) {
        for (const auto& record : list)
            if (record && !record->ExistsInInventory() && (countPremium || !record->IsPremium())) return true;
        return false;
    };
    // The fold joins the lists with ||, so later lists aren't searched once one has an unowned
    // item. Called with no lists at all it gives false.
    return (unowned(lists) || ...);
}

// The buying tasks are offered only while their store has something left to sell.
void RegisterBuyingTaskChecks(eng::Ref<ClothingDatabaseManager> clothing, eng::Ref<AccessoriesControllerDatabaseManager> accessories,
                              eng::Ref<HairDatabaseManager> hair, eng::Ref<RoomDecoratorDatabaseManager> decoration) {
    // The check is kept in the quest database and runs long after this function has returned, so
    // it captures the references by value and tests each one. A catalogue that is gone counts as
    // having nothing to sell, and one catalogue with stock is enough for the task to be offered.
    ProjectQuestDatabase::SetBoutiqueAvailability([clothing, accessories, hair] {
        return (clothing && clothing->AreThereItemsAvailableToPurchase(false)) ||
               (accessories && accessories->AreThereItemsAvailableToPurchase(false)) ||
               (hair && hair->AreThereItemsAvailableToPurchase(false));
    });
    ProjectQuestDatabase::SetFurnitureAvailability([decoration] {
        // Premium pieces count here: with all the free furniture owned and one premium floor left,
        // the task is still offered. A missing catalogue gives false.
        return decoration && AnyUnowned(true, decoration->Furniture(), decoration->Backgrounds(), decoration->Floors());
    });
}

// Puts the hub and its catalogues on one object, so they live and die together, and hands the hub
// back for the references list. The task checks are registered last because they copy the hub's
// fields, which must be filled by then.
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
    hub->pictureDatabaseManager = root->AddComponent<PictureDatabaseManager>();
    // The casts are unchecked and hold only because the lines above put exactly these types into
    // these fields. Whoever gives a field another class must change its cast here too.
    RegisterBuyingTaskChecks(static_cast<ClothingDatabaseManager*>(hub->clothingDatabaseManager.Get()),
                             static_cast<AccessoriesControllerDatabaseManager*>(hub->accessoriesDatabaseManager.Get()),
                             static_cast<HairDatabaseManager*>(hub->hairDatabaseManager.Get()),
                             static_cast<RoomDecoratorDatabaseManager*>(hub->roomDecoratorDatabaseManager.Get()));
    return hub;
}

TransitionBackground* BuildCurtain(eng::GameObject& canvas) {
    eng::GameObject* object = eng::GameObject::Create("TransitionBackground", &canvas);
    auto* rect = object->AddComponent<eng::RectTransform>();
    // The same size that BuildMainScene gives the global canvas, so the curtain covers it whole.
    // Change the two together, or a strip of the screen stays uncovered during a transition.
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

// The partner's model: root, hips, the visible group, two animators, the companions and one tap
// trigger for each of head, torso and legs.
PartnerController* BuildPartner(eng::GameObject& parent, ProjectReferencesManager& refs) {
    eng::GameObject* root = eng::GameObject::Create("Partner", &parent);
    eng::GameObject* model = eng::GameObject::Create("Model", root);
    eng::GameObject* hips = eng::GameObject::Create("Hips", model);
    hips->transform().localPosition = {0.f, 0.6f, 0.f};
    eng::GameObject* chest = eng::GameObject::Create("Chest", hips);
    // Chest hangs from Hips, so its height adds to theirs: 0.6 + 0.45 = 1.05 above the model's
    // origin. Moving the hips moves the chest and both hand points with them.
    chest->transform().localPosition = {0.f, 0.45f, 0.f};
    // A child of the root and not of the model, so scaling or hiding the model leaves the shadow's
    // own transform and object alone.
    eng::GameObject* shadow = eng::GameObject::Create("Shadow", root);

    auto* body = model->AddComponent<eng::Animator>();
    // Both registrations come before the body's controller is loaded and set, so that the
    // behaviours its states name are already known.
    RegisterEatingAnimationBehaviours();   // the body's eating and watering states name them
    RegisterGardeningAnimationBehaviours();
    // When the data can't be loaded the animator is left without a controller and the build goes
    // on. The face below is treated the same way.
    if (auto data = eng::Resources::Load<eng::AnimatorController>("Partner/BodyAnimator")) body->SetController(data);
    eng::GameObject* faceObject = eng::GameObject::Create("Face", model);
    auto* face = faceObject->AddComponent<eng::Animator>();
    if (auto data = eng::Resources::Load<eng::AnimatorController>("Partner/FaceAnimator")) face->SetController(data);

    auto* partner = root->AddComponent<PartnerController>();
    partner->animator = body;
    partner->faceAnimatorController = faceObject->AddComponent<FaceAnimatorController>();
    partner->faceAnimatorController->animator = face;
    partner->armsController = root->AddComponent<ArmsController>();
    partner->rigController = root->AddComponent<RigController>();
    partner->bubbleController = root->AddComponent<BubbleController>();
    partner->squashJuiceEffect = model->AddComponent<SquashJuiceEffect>();
    // Three scales the model passes through: wide and low (1.1 across, 0.9 high), then slightly
    // narrow and tall (0.95 across, 1.05 high), then back to 1. The last entry must stay at 1 on
    // all axes for the model to end at its normal size.
    partner->squashJuiceEffect->scaleSequence = {{1.1f, 0.9f, 1.1f}, {0.95f, 1.05f, 0.95f}, {1.f, 1.f, 1.f}};
    partner->squashJuiceEffect->duration = 0.25f;
    partner->partnerObject = &root->transform();
    partner->modelGroup = model;
    partner->hipsBone = &hips->transform();
    partner->chestBone = &chest->transform();
    partner->shadow = &shadow->transform();
    partner->foodAttachPoint = &eng::GameObject::Create("FoodAttachPoint", model)->transform();
    // Where the partner's hands hold the kitchen's tools.
    partner->leftHandAttachPoint = &eng::GameObject::Create("LeftHandAttachPoint", chest)->transform();
    // Relative to the chest, so the hand rests at 1.05 - 0.1 = 0.95 above the model's origin. The
    // right hand below mirrors it with the sign of x turned.
    partner->leftHandAttachPoint->localPosition = {-0.3f, -0.1f, 0.15f};
    partner->rightHandAttachPoint = &eng::GameObject::Create("RightHandAttachPoint", chest)->transform();
    partner->rightHandAttachPoint->localPosition = {0.3f, -0.1f, 0.15f};
    // The object's name also picks the field that receives the particles. The comparison goes
    // through std::string because comparing two char pointers would compare addresses and not the
    // text.
    for (const char* poof : {"TopPoof", "BottomPoof"}) {
        auto* particles = eng::GameObject::Create(poof, root)->AddComponent<eng::ParticleSystem>();
        (std::string(poof) == "TopPoof" ? partner->topPoofParticleSystem : partner->bottomPoofParticleSystem) = particles;
    }
    // Read once, here, so BuildMainScene has to put the daily tasks into the references before it
    // builds the partner. Tasks set later would not reach this field.
    partner->dailyTasksManager = refs.DailyTasks();
    // The eating clip's moments reach the partner and, through the channels, the feeding scene.
    auto* eating = model->AddComponent<EatingAnimationEvents>();
    auto* celebration = model->AddComponent<EatingCelebrationChannels>();
    eating->partnerController = partner;
    // These are addresses of members inside the celebration component. It sits on the same object
    // as the relay that uses them, so neither should be moved elsewhere on its own.
    eating->startCelebrateGameEvent = &celebration->start;
    eating->endCelebrateGameEvent = &celebration->end;
    // The watering clip shows the can a gardening scene put in the partner's hand, with a puff.
    auto* gardening = model->AddComponent<GardeningAnimationEvents>();
    gardening->partnerController = partner;
    gardening->puff = eng::GameObject::Create("CanPuff", root)->AddComponent<eng::ParticleSystem>();

    // Pairs each trigger's name and height with the partner's method for it, so a further tap
    // region takes one more row in the loop's list and no new code.
    struct Region { const char* name; float height; void (PartnerController::*tap)(); };
    for (const Region& region : {Region{"HeadTrigger", 1.2f, &PartnerController::TapHead},
                                 Region{"TorsoTrigger", 0.7f, &PartnerController::TapTorso},
                                 Region{"LegsTrigger", 0.2f, &PartnerController::TapLegs}}) {
        eng::GameObject* trigger = eng::GameObject::Create(region.name, model);
        // The heights lie 0.5 apart and the boxes are 0.4 high, which leaves 0.1 between
        // neighbours. Raising the box height above 0.5 would make the regions overlap, and one
        // point could then belong to two of them.
        trigger->transform().localPosition = {0.f, region.height, 0.f};
        auto* box = trigger->AddComponent<eng::BoxCollider>();
        box->size = {0.8f, 0.4f, 0.8f};
        box->layer = kPartnerLayer;
        const eng::Ref<PartnerController> self(partner);
        // Copied out because `region` refers to an entry of the loop's temporary list, which is
        // gone when the loop ends, while the tap handler lives on with the trigger.
        const auto tap = region.tap;
        trigger->AddComponent<WorldTapTrigger>()->onTap.Add([self, tap] {
            if (self) (self.Get()->*tap)();
        });
    }
    return partner;
}

// The soft currency and ticket counters at the top of the global interface, each a button with its
// balance text over its clear graphic, in the row between the scenes' corner buttons.
// The panel that slides the object in and out, starting hidden: the scene that wants it shows it.
QuarnDisplay* SlidingPanel(eng::GameObject& object) {
    object.AddComponent<eng::CanvasGroup>();
    return object.AddComponent<QuarnDisplay>();
}

CurrencyUIController* BuildCurrencyBar(GlobalCanvasManager& global, GameEvent* dataLoaded) {
    eng::GameObject* bar = eng::GameObject::Create("CurrencyBar", global.gameObject());
    bar->AddComponent<eng::RectTransform>()->anchoredPosition = {0.f, 880.f};
    global.currencyDisplay = SlidingPanel(*bar);
    auto* counters = bar->AddComponent<CurrencyUIController>();
    // The outline uses the same picture as the plain icon, for this currency and for the tickets
    // below.
    counters->softCurrencySprite = counters->softCurrencyOutlineSprite = "Icons/Currencies/Soft";
    counters->ticketCurrencySprite = counters->ticketCurrencyOutlineSprite = "Icons/Currencies/Ticket";
    // Builds one counter and writes what it made into the controller's fields through the
    // reference parameters. It is called twice right below and not kept, so holding references is
    // fine here. The amount text is appended, not assigned, since the controller takes a list of
    // texts for each currency.
    const auto counter = [bar](const char* name, float x, QuarnButton*& button, eng::GameObject*& container,
                               std::vector<eng::Text*>& texts, eng::Transform*& target) {
        container = eng::GameObject::Create(std::string(name) + "Container", bar);
        eng::GameObject* buttonObject = eng::GameObject::Create(std::string(name) + "Button", container);
        auto* rect = buttonObject->AddComponent<eng::RectTransform>();
        // The row leaves room between its buttons. Soft, at -265 and 160 wide, spans -345 to -185;
        // tickets, at 140, span 60 to 220; the HUD's settings button, at 290 and 100 wide, spans
        // 240 to 340. So 20 units part tickets from settings, and widening either means moving
        // one.
        rect->anchoredPosition = {x, 0.f};
        rect->sizeDelta = {160.f, 80.f};
        buttonObject->AddComponent<eng::Image>()->color = eng::Color::clear();
        button = buttonObject->AddComponent<QuarnButton>();
        texts.push_back(eng::GameObject::Create("Amount", buttonObject)->AddComponent<eng::Text>());
        // The place the icon flights are aimed at: the button's own transform, so the icons follow
        // when the counter is moved.
        target = &buttonObject->transform();
    };
    counter("Soft", -265.f, counters->softCurrencyButton, counters->softCurrencyButtonContainer, counters->softTMP,
            counters->softCurrencyTarget);
    counter("Tickets", 140.f, counters->ticketsButton, counters->ticketsButtonContainer, counters->ticketTMP,
            counters->ticketCurrencyTarget);
    counters->onGameDataLoaded = dataLoaded;
    // The root object's interface particles carry the icons; without them the gain shows in the counts only.
    counters->iconFlights = [](int steps, eng::Vector3 from, const std::string& sprite, eng::Transform* target, float delay,
                               CurrencyUIController::Callback end, CurrencyUIController::Callback interval) {
        if (ParticleController* particles = Quarn::ParticleController())
            particles->SpawnBunch(steps, from, sprite, target, delay, std::move(end), std::move(interval));
    };
    return counters;
}

// The partner's name and the level badge, listening for the game data. The settings button shares
// the counters' row at the top, after the tickets, clear of the scenes' album corner and of the
// dress-up's categories below; the name stands under the badge at the left edge.
void BuildHud(GlobalCanvasManager& global, ProjectReferencesManager& refs, LevelManager* levels, RewardsManager* rewards) {
    eng::GameObject* object = eng::GameObject::Create("HUD", global.gameObject());
    object->AddComponent<eng::RectTransform>();
    global.hUDDisplay = SlidingPanel(*object);
    auto* hud = object->AddComponent<HUDUIController>();
    global.hUDUIController = hud;
    // The badge takes its tap over its clear graphic at the left edge, below the tasks button.
    eng::GameObject* badgeObject = eng::GameObject::Create("LevelBadge", object);
    auto* badgeRect = badgeObject->AddComponent<eng::RectTransform>();
    // The left column is tightly packed. The tasks button, at 580 and 160 high, ends at 500; the
    // badge, at 400 and 140 high, spans 470 down to 330; the name, at 290 and 80 high, starts at
    // that same 330. Making the badge taller would lay it over the name's tap area.
    badgeRect->anchoredPosition = {-440.f, 400.f};
    badgeRect->sizeDelta = {140.f, 140.f};
    badgeObject->AddComponent<eng::Image>()->color = eng::Color::clear();
    auto* badge = badgeObject->AddComponent<LevelBadgeController>();
    badge->levelTMP = eng::GameObject::Create("Level", badgeObject)->AddComponent<eng::Text>();
    badge->backBarImage = eng::GameObject::Create("BackBar", badgeObject)->AddComponent<eng::Image>();
    badge->frontBarImage = eng::GameObject::Create("FrontBar", badgeObject)->AddComponent<eng::Image>();
    badge->frontBarPivotTransform = eng::GameObject::Create("FrontBarPivot", badgeObject);
    badge->backBarPivotTransform = eng::GameObject::Create("BackBarPivot", badgeObject);
    badge->levelManager = levels;
    hud->levelBadgeController = badge;
    hud->levelBadge = badgeObject;
    // The HUD and the badge share this one text object, so what either writes is seen by the
    // other.
    hud->levelTMP = badge->levelTMP;
    eng::GameObject* nameObject = eng::GameObject::Create("Name", object);
    auto* nameRect = nameObject->AddComponent<eng::RectTransform>();
    nameRect->anchoredPosition = {-420.f, 290.f};
    nameRect->sizeDelta = {200.f, 80.f};
    hud->nameTMP = nameObject->AddComponent<eng::Text>();
    // One reference serves the three handlers below. Each copies it and tests it at the tap, so a
    // tap after the HUD is gone does nothing.
    const eng::Ref<HUDUIController> self(hud);
    badgeObject->AddComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->OnLevelButtonTap();
    });
    nameObject->AddComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->OpenNamePopup();
    });
    eng::GameObject* settings = eng::GameObject::Create("SettingsButton", object);
    auto* settingsRect = settings->AddComponent<eng::RectTransform>();
    settingsRect->anchoredPosition = {290.f, 880.f};
    settingsRect->sizeDelta = {100.f, 80.f};
    settings->AddComponent<eng::Image>();
    settings->AddComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->OpenSettingsPopup();
    });
    hud->settingsButton = settings;
    hud->levelHighlightImage = eng::GameObject::Create("LevelHighlight", object)->AddComponent<eng::Image>();
    hud->levelBadgeUpBadgePoint = eng::GameObject::Create("LevelBadgeUpPoint", object);
    hud->levelBadgeFixedPoint = eng::GameObject::Create("LevelBadgeFixedPoint", object);
    // Copied now and not looked up later, so the curtain and the scene navigation must already be
    // in the references when this function is called.
    hud->transitionBackground = refs.transitionBackgroundManager;
    hud->levelManager = levels;
    hud->rewardsManager = rewards;
    hud->sceneNavigation = refs.sceneNavigationManager;
    // `levels` is dereferenced without a test, so the caller must pass a level manager, and one
    // whose database is already set, since the pointer is copied here.
    hud->levelDatabase = levels->levelDatabase;
    // Without the channel the HUD is still built and its buttons work, but it hears nothing of the
    // loaded data.
    if (refs.onGameDataLoadedGameEvent) hud->ListenTo(*refs.onGameDataLoadedGameEvent);
}

// The HUD's tasks button with its progress text and glow, over its clear graphic at the left edge:
// clear of the partner in the middle and of the account button above it.
DailyTasksUIController* BuildTasksButton(GlobalCanvasManager& global, DailyTasksManager* tasks) {
    eng::GameObject* button = eng::GameObject::Create("DailyTasksButton", global.gameObject());
    auto* rect = button->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {160.f, 160.f};
    rect->anchoredPosition = {-440.f, 580.f};
    global.dailyTasksDisplay = SlidingPanel(*button);
    button->AddComponent<eng::Image>()->color = eng::Color::clear();
    auto* view = button->AddComponent<DailyTasksUIController>();
    view->quarnButton = button->AddComponent<QuarnButton>();
    view->progressTMP = eng::GameObject::Create("Progress", button)->AddComponent<eng::Text>();
    view->completedHighlightCanvasGroup = eng::GameObject::Create("Glow", button)->AddComponent<eng::CanvasGroup>();
    // The glow starts invisible, so the button doesn't look completed before the tasks' state is
    // known.
    view->completedHighlightCanvasGroup->alpha = 0.f;
    // One half of a two-way link: the view gets its manager here, and BuildMainScene hands the
    // returned view to that same manager.
    view->dailyTasksManager = tasks;
    const eng::Ref<DailyTasksUIController> opener(view);
    view->quarnButton->onClick.Add([opener] { if (opener) opener->OpenPopup(); });
    return view;
}

// The partner's face and skin on its body, beside the wearables: both restore the player's choice
// once the game data has loaded and show the designer's defaults until then (or when nothing is
// saved). The designer data "scenes/PartnerFace" names the defaults.
void AttachPartnerFace(PartnerController& partner, const PartnerWearables& wearables, GameEvent* onGameDataLoaded) {
    // May be null, in which case the face and skin are attached without a relay and the last step
    // is skipped. The wearables must have been built before this call, because face and skin are
    // attached with them.
    FaceAnimatorController* relay = partner.FaceAnimatorController();
    const FaceAndSkin attached = AttachFaceAndSkin(*partner.gameObject(), wearables, relay);
    partner.faceController = attached.face;
    partner.skinController = attached.skin;
    // Face, skin and relay all get the same channel, so one sending of it reaches the three of
    // them.
    attached.face->onGameDataLoaded = onGameDataLoaded;
    attached.skin->partner = &partner;
    attached.skin->onGameDataLoaded = onGameDataLoaded;
    if (relay != nullptr) relay->onGameDataLoaded = onGameDataLoaded;
}

void BuildLoadingScene() {
    eng::GameObject* canvas = eng::GameObject::Create("LoadingCanvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* image = eng::GameObject::Create("LoadingImage", canvas);
    auto* loading = canvas->AddComponent<LoadingScreenManager>();
    // The same constant under which RegisterMainRoad registers the main scene, so the name can't
    // drift apart between the two.
    loading->mainSceneName = kMainScene;
    // The group sits on the image and the bar is the image's child, so fading the group fades both
    // while the canvas itself is untouched.
    loading->imageCanvasGroup = image->AddComponent<eng::CanvasGroup>();
    loading->barImage = eng::GameObject::Create("Bar", image)->AddComponent<eng::Image>();
}

}  // namespace

// Runs when the scene manager loads the main scene. Each step may use only what earlier steps have
// put into `refs`, because the helpers copy the pointers at once; before moving a step, check
// which fields it reads.
void BuildMainScene() {
    eng::GameObject* main = eng::GameObject::Create("GlobalGameStateManager");
    auto* refs = main->AddComponent<ProjectReferencesManager>();
    auto* dataLoaded = main->AddComponent<GameDataLoadedChannel>();
    refs->onGameDataLoadedGameEvent = &dataLoaded->event;
    // A pushed cheat waits for the game's data: the currencies and levels it works on load with it.
    dataLoaded->readyForPushedCheats = dataLoaded->event.Subscribe([] { PushedCheats::Ready(); });
    // What an activity's result earned before the last run ended is paid once the data is there.
    main->AddComponent<OwedActivityRewardsPayer>()->Listen(dataLoaded->event);
    refs->sceneNavigationManager = eng::GameObject::Create("SceneNavigationManager", main)->AddComponent<SceneNavigationManager>();
    refs->projectAudioManager = eng::GameObject::Create("ProjectAudioManager", main)->AddComponent<ProjectAudioManager>();
    refs->partnerAnalyticsManager = eng::GameObject::Create("PartnerAnalyticsManager", main)->AddComponent<PartnerAnalyticsManager>();
    refs->databasesManager = BuildCatalogues(*main);

    eng::GameObject* saveData = eng::GameObject::Create("SaveDataManager", main);
    auto* keepers = saveData->AddComponent<SaveDataManager>();
    keepers->adsDataManager = saveData->AddComponent<ADsSaveDataManager>();
    keepers->dressUpStoreSaveDataManager = saveData->AddComponent<DressUpStoreSaveDataManager>();
    auto* roomsLayout = saveData->AddComponent<RoomsLayoutSaveDataManager>();
    // The designer's layout replaces the default data only if it can be loaded; otherwise the
    // component keeps the default it was made with.
    if (auto layout = LoadDesignerLayout(kDefaultRoomsLayout)) roomsLayout->defaultData = *layout;
    keepers->roomsLayoutDataManager = roomsLayout;
    refs->saveDataManager = keepers;

    eng::GameObject* managers = eng::GameObject::Create("Managers", main);
    auto* levels = managers->AddComponent<LevelManager>();
    levels->levelDatabase = eng::DataAssets::Load<LevelsDatabase>(LevelsDatabase::ResourcePath);
    refs->levelManager = levels;
    auto* rewards = managers->AddComponent<RewardsManager>();
    // The rewards copy the catalogues, the levels and the navigation, which is why all three are
    // made above this point.
    rewards->databases = refs->databasesManager;
    rewards->levelManager = levels;
    rewards->sceneNavigation = refs->sceneNavigationManager;
    refs->rewardsManager = rewards;
    auto* dailyTasks = managers->AddComponent<DailyTasksManager>();
    // The quest manager is attached before the designer values are loaded, so the tasks already
    // have it when LoadDesignerValues runs.
    dailyTasks->questManager = managers->AddComponent<QuestManager>();
    dailyTasks->rewardsManager = rewards;
    dailyTasks->LoadDesignerValues(DailyTasksManager::DesignerData);
    refs->dailyTasksManager = dailyTasks;
    // The wearables sit below the economy; their purchases reach the boutique task through this hook.
    BoutiquePurchaseReport::Register([tasks = eng::Ref<DailyTasksManager>(dailyTasks)] {
        if (tasks) tasks.Get()->UpdateTask(Quest::BuySomethingAtBoutique);
    });
    refs->conversationsManager = managers->AddComponent<ConversationsManager>();
    refs->narrativeDataManager = managers->AddComponent<NActivityDatabaseLoader>();
    auto* currencies = managers->AddComponent<CurrencyManager>();
    // The cast gives a null pointer both for an ID the database doesn't know and for an item of
    // another class, so that currency is then left without its item and nothing fails here.
    const auto currencyItem = [](const char* uniqueID) {
        return std::dynamic_pointer_cast<TuftlingInventoryItemData>(InventoryDatabase::GetItemByUniqueID(uniqueID));
    };
    currencies->softCurrencyVariable = currencyItem("cur-soft");
    currencies->hardCurrencyVariable = currencyItem("cur-hard");
    currencies->ticketCurrencyVariable = currencyItem("cur-ticket");
    refs->currencyManager = currencies;

    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera", main);
    cameraObject->transform().SetPosition({0.f, 1.f, -10.f});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->isMainCamera = true;

    // Comes after the managers because BuildPartner reads the daily tasks from the references, and
    // before the wearables, face and skin, which are attached to the object it makes.
    PartnerController* partner = BuildPartner(*main, *refs);
    refs->partnerController = partner;
    PartnerWearables wearables =
        BuildPartnerWearables(*partner->gameObject(), refs->databasesManager, refs->onGameDataLoadedGameEvent, partner);
    // BuildPartner leaves these three fields unset; they can be filled only now, since the
    // wearables need the partner's object to be built on.
    partner->clothingController = wearables.clothing;
    partner->accessoriesController = wearables.accessories;
    partner->hairController = wearables.hair;
    AttachPartnerFace(*partner, wearables, refs->onGameDataLoadedGameEvent);
    refs->worldWearablesTransform = &partner->gameObject()->transform();

    auto* tapInput = eng::GameObject::Create("WorldTapInput", main)->AddComponent<WorldTapInput>();
    tapInput->mainCamera = camera;
    // Looks on all the tap layers and not just the partner's, so triggers that other scenes place
    // on the remaining layers answer to this one input too.
    tapInput->targetLayer = WorldTapLayers::All;
    tapInput->airDragTrailRenderer = eng::GameObject::Create("AirDragTrail", main)->AddComponent<eng::TrailRenderer>();
    refs->worldTapInput = tapInput;

    auto* reminders = eng::GameObject::Create("ProjectNotificationsManager", main)->AddComponent<ProjectNotificationsManager>();
    reminders->gardeingSaveDataJson = "User:GardeningPlantData";
    // Given the list and not the single services, so the onboarding built further down is seen as
    // well, although it doesn't exist yet at this point.
    reminders->gameState = std::make_shared<ReminderState>(refs);
    refs->notificationManager = reminders;
    // The timers keep themselves across scene loads, so they stand at the root.
    refs->timersManager = eng::GameObject::Create("TimersManager")->AddComponent<TimersManager>();

    eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas", main);
    canvas->AddComponent<eng::Canvas>()->sortingOrder = 10;
    // The frame for the positions in the builders above, measured from the middle: the edges lie
    // at 540 to each side and 960 up and down. So x = -440 is 100 from the left edge and y = 880
    // is 80 from the top.
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    // Must stand before BuildHud, which copies this curtain out of the references.
    refs->transitionBackgroundManager = BuildCurtain(*canvas);
    // Made before the bar, the HUD and the tasks button, since each of those builders stores its
    // sliding panel in this manager's fields.
    refs->globalCanvasManager = canvas->AddComponent<GlobalCanvasManager>();
    refs->globalCanvasManager->currencyUIController =
        BuildCurrencyBar(*refs->globalCanvasManager, refs->onGameDataLoadedGameEvent);
    BuildNavigationMenu(*refs->globalCanvasManager);
    BuildHud(*refs->globalCanvasManager, *refs, levels, rewards);
    BuildCloudSave(*main);
    BuildAccountScreen(*canvas);
    dailyTasks->dailyTasksUIController = BuildTasksButton(*refs->globalCanvasManager, dailyTasks);
    BuildDevTools(*canvas);

    BuildOnboarding(*main, *refs);
    // The rewards ask for their videos through the game's placements.
    static std::unique_ptr<ProjectRewardedVideoAds> videos;
    videos = std::make_unique<ProjectRewardedVideoAds>(refs->adsManager);
    RewardedVideoAds::Register(videos.get());

    // Joins last, so the references it is given already name the managers, the partner and the
    // interface built above.
    main->AddComponent<GlobalGameStateManager>()->referencesManager = refs;
}

// Only records names, indices and builders; no scene is built here. Each lambda runs when its
// scene is loaded, so the builders may count on whatever exists by then and not merely on what
// exists at registration.
void RegisterMainRoad() {
    eng::SceneManager::RegisterScene(kLoadingScene, 1, [](eng::Scene&) { BuildLoadingScene(); });
    eng::SceneManager::RegisterScene(kMainScene, 2, [](eng::Scene&) { BuildMainScene(); });
    eng::SceneManager::RegisterScene("MainRoom", 3, [](eng::Scene&) { BuildMainRoomScene(); });
    eng::SceneManager::RegisterScene("DressUp", 4, [](eng::Scene&) { BuildDressUpScene(); });
    eng::SceneManager::RegisterScene(DressUpStoreController::SceneName, 5, [](eng::Scene&) { BuildDressUpStoreScene(); });
    eng::SceneManager::RegisterScene("FurnitureStore", 6, [](eng::Scene&) { BuildFurnitureStoreScene(); });
    eng::SceneManager::RegisterScene(PhotoboothSceneController::SceneName, 7, [](eng::Scene&) { BuildPhotoboothScene(); });
    eng::SceneManager::RegisterScene(CookingSceneController::SceneName, 8, [](eng::Scene&) { BuildCookingScene(); });
    // The index is passed explicitly and doesn't follow from the order of the calls, so rows can
    // be moved freely, but a new scene needs an index that no other row uses.
    eng::SceneManager::RegisterScene(GardeningSceneController::SceneName, 20, [](eng::Scene&) { BuildGardeningScene(); });
    eng::SceneManager::RegisterScene(AlbumSceneController::SceneName, 21, [](eng::Scene&) { BuildAlbumScene(); });
    RegisterPhotoboothStageScenes();
    // This scene and the next both pass -1, so they have no index of their own to be told apart by
    // and are to be loaded by name.
    eng::SceneManager::RegisterScene(TempEatingActivityController::SceneName, -1, [](eng::Scene&) { BuildEatingScene(); });
    eng::SceneManager::RegisterScene(TempGardeningActivityController::SceneName, -1, [](eng::Scene&) { BuildPlantingScene(); });
    // The dialogue flowcharts name the game's commands, so these are known before any flowchart is read.
    RegisterNarrativeCommands();
    eng::SceneManager::RegisterScene(ConversationsSceneController::SceneName, 9, [](eng::Scene&) { BuildConversationsScene(); });
    eng::SceneManager::RegisterScene(NarrativeHostSceneController::SceneName, 15, [](eng::Scene&) { BuildNarrativeHostScene(); });
}

}  // namespace bm::app
