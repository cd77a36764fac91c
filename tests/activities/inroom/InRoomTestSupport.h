/*
 * Builds one fully wired world for tests of the in-room activities and offers the helpers they
 * share. SetUp hangs the managers, a currency bar, a partner and a camera under the globals'
 * object, takes one engine step and then sets the currency amounts. A test then changes amounts,
 * opens an activity through OpenScene and steps the engine until the state it wants is reached.
 * The inventory database and the data assets are static, so they are cleared on both sides of a
 * test.
 */
#pragma once
#include <memory>
#include <string>

#include "economy/currencies/CurrencyManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/rig/ArmsController.h"
#include "partner/scene/AnimationEventRelays.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/ads/ProjectAdsManager.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "tests/activities/ActivityEconomySupport.h"
#include "tests/shell/OnboardingTestSupport.h"

namespace bm::test {

// The shell's globals over the game's designer data, with the ads facade and its placements,
// recorded analytics, the currencies (100 coins, 3 tickets), levels, rewards and daily tasks, a
// currency bar, a camera at (0, 1, -10) and a partner whose body animator plays the eating clip
// with its moments and celebration channels and the watering clip with its can-spawn puff, as the
// main scene has them. The wrong-action cue is
// "MENU_CLOSE" and the purchase-consumable cue "MENU_OPEN".
class InRoomWorld : public OnboardingWorld {
protected:
    // The static stores are emptied before the base class builds anything, so nothing a previous
    // test left in them is picked up. The globals come next, because the rest is attached to refs.
    void SetUp() override {
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        OnboardingWorld::SetUp();
        MakeGlobals(false);
        eng::GameObject* main = refs->gameObject();
        refs->partnerAnalyticsManager = eng::GameObject::Create("Analytics", main)->AddComponent<PartnerAnalyticsManager>();
        refs->adsManager = eng::GameObject::Create("Placements", main)->AddComponent<ProjectAdsManager>();
        economy.Make(*refs, *databases, *navigation);
        daily.Make(*refs);
        cues->wrongAction = "MENU_CLOSE";
        cues->purchaseConsumable = "MENU_OPEN";
        eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas", main);
        refs->globalCanvasManager = canvas->AddComponent<GlobalCanvasManager>();
        eng::GameObject* bar = eng::GameObject::Create("CurrencyBar", canvas);
        bar->AddComponent<eng::RectTransform>();
        bar->AddComponent<eng::CanvasGroup>();
        currencyBar = bar->AddComponent<QuarnDisplay>();
        refs->globalCanvasManager->currencyDisplay = currencyBar;

        eng::GameObject* partnerObject = eng::GameObject::Create("Partner", main);
        tuftling = partnerObject->AddComponent<PartnerController>();
        eng::GameObject* model = eng::GameObject::Create("Model", partnerObject);
        // Both sets of animation behaviours are registered before the controller is loaded, so
        // they are known by the time its clips need them.
        RegisterEatingAnimationBehaviours();
        RegisterGardeningAnimationBehaviours();
        tuftling->animator = model->AddComponent<eng::Animator>();
        tuftling->animator->SetController(eng::Resources::Load<eng::AnimatorController>("Partner/BodyAnimator"));
        auto* eating = model->AddComponent<EatingAnimationEvents>();
        channels = model->AddComponent<EatingCelebrationChannels>();
        eating->partnerController = tuftling;
        // The events are addresses of members of the channels component. It sits on the same model
        // object as the eating component, so the two are destroyed together.
        eating->startCelebrateGameEvent = &channels->start;
        eating->endCelebrateGameEvent = &channels->end;
        auto* gardening = model->AddComponent<GardeningAnimationEvents>();
        gardening->partnerController = tuftling;
        // The fixture and the gardening component share one particle system, so a test can count
        // the plays the watering clip causes.
        canPuff = gardening->puff = eng::GameObject::Create("CanPuff", partnerObject)->AddComponent<eng::ParticleSystem>();
        arms = partnerObject->AddComponent<ArmsController>();
        tuftling->armsController = arms;
        tuftling->foodAttachPoint = &eng::GameObject::Create("FoodAttachPoint", model)->transform();
        tuftling->leftHandAttachPoint = &eng::GameObject::Create("LeftHand", partnerObject)->transform();
        tuftling->rightHandAttachPoint = &eng::GameObject::Create("RightHand", partnerObject)->transform();
        refs->partnerController = tuftling;
        eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera", main);
        cameraObject->transform().SetPosition({0.f, 1.f, -10.f});
        camera = cameraObject->AddComponent<eng::Camera>();
        camera->isMainCamera = true;
        // The whole wired world gets one step before the amounts are set, so that first step
        // cannot change the 100 coins and 3 tickets a test starts from.
        engine->Step();
        Item("cur-soft")->SetAmount(100);
        Item("cur-ticket")->SetAmount(3);
    }
    // The world is taken down first and the static stores after it, so objects being destroyed can
    // still reach their data.
    void TearDown() override {
        OnboardingWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    static std::shared_ptr<TuftlingInventoryItemData> Item(const std::string& id) { return ActivityEconomy::Item(id); }
    static int Soft() { return Item("cur-soft")->GetAmount(); }
    // Sets an exact count, 0 included. The change is made to the item Item finds by id, so a later
    // lookup in the same test sees it.
    static void SetOwned(const std::string& id, int amount) {
        auto item = Item(id);
        item->hasDefaultValue = false;
        item->SetAmount(amount);
    }
    // Navigation loads the scene as the root; true once `idle` says it is idle.
    template <class Controller>
    bool OpenScene(const char* name, Controller*& scene) {
        // Pending work must settle first; if it doesn't, the result is false and scene is left as
        // it was. Afterwards scene is looked up again at each check, so it may be non-null even
        // when the wait fails. Idle alone isn't enough: navigation must also have stopped being
        // busy.
        if (!Settle(400)) return false;
        navigation->LoadRootScene(name);
        return engine->StepUntil([&] {
            scene = eng::GameObject::FindObjectOfType<Controller>();
            return scene != nullptr && scene->StateMachine()->CurrentState() == scene->IdleState() && !navigation->busy;
        }, 400);
    }
    bool Playing(const std::string& cue) const { return audio->GetAudioSourceOfCurrentSFXPlayingByName(cue) != nullptr; }
    // Frames until the ads facade has answered the video asked for.
    void PlayVideo() { engine->StepFor(eng::AdMediation::VideoSeconds() + 0.5); }

    // Both helpers are held by value and filled by their Make calls in SetUp.
    ActivityEconomy economy;
    ActivityDailyTasks daily;
    // These pointers don't own anything. They are set in SetUp and point at components that belong
    // to the world's game objects, so they are of no use after TearDown.
    QuarnDisplay* currencyBar = nullptr;
    PartnerController* tuftling = nullptr;
    ArmsController* arms = nullptr;
    EatingCelebrationChannels* channels = nullptr;
    eng::ParticleSystem* canPuff = nullptr;
    eng::Camera* camera = nullptr;
};

}  // namespace bm::test
