#pragma once
#include <string>
#include <vector>

#include "framework/utils/AnalyticsEvents.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/services/OfferwallService.h"
#include "services/ads/ToolAdsManager.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/onboarding/OnboardingManager.h"
#include "shell/onboarding/TutorialSteps.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/popups/SetNameOnboardingPopup.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {

// Stands in for the analytics front: the names of the events sent, with their data.
class EventRecorder : public AnalyticsEvents::Sender, public AttributionEvents::Client {
public:
    // One event with its own copy of the name and of the data as text, because the views passed to
    // `SendEvent` may not outlive the call.
    struct Sent {
        std::string name;
        std::vector<std::pair<std::string, std::string>> data;
    };
    std::vector<Sent> events;   // attribution events too: both fronts send by name

    // An event sent without data is kept with an empty list, so it counts like the others.
    void SendEvent(std::string_view eventName) override { events.push_back({std::string(eventName), {}}); }
    void SendEvent(std::string_view eventName, const AnalyticsData& d) override {
        Sent e{std::string(eventName), {}};
        for (const auto& [k, v] : d) e.data.emplace_back(k, v.Text());
        events.push_back(std::move(e));
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const Sent& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    // Searches from the newest event back and gives null when none has that name. The pointer
    // leads into `events`, so it must not be kept across another send, which can move the
    // elements.
    const Sent* Last(std::string_view name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

// The partner's onboarding poses, with the game time each was taken at.
class PosingPartner : public eng::Component, public PartnerService {
public:
    // Poses stay in the order they were taken. The time lets a test measure the gap between an
    // action and the pose that follows, as with the egg's 1.25 s.
    std::vector<std::pair<std::string, double>> poses;
    void Init() override {}
    void OnboardingFetalPosition() override { poses.emplace_back("fetal", eng::Time::TimeSinceStartup()); }
    void OnboardingHatch() override { poses.emplace_back("hatch", eng::Time::TimeSinceStartup()); }
};

// Holds the balances in plain fields that tests can set before the onboarding starts. Both start
// at zero, which the egg step takes as a player without currency, and a setter replaces the
// balance instead of adding to it.
class RecordedCurrencies : public eng::Component, public CurrencyService {
public:
    int soft = 0;
    int tickets = 0;
    int SoftCurrency() const override { return soft; }
    int TicketCurrency() const override { return tickets; }
    void SoftCurrency(int value) override { soft = value; }
    void TicketCurrency(int value) override { tickets = value; }
};

// A level table with one adjustable value. The default of 1 makes the starting soft currency 200 x
// 1 / 2 = 100 when no placement reward is configured.
class FixedLevels : public LevelsTable {
public:
    int firstSoft = 1;
    int FirstLevelSoftCurrency() const override { return firstSoft; }
};

// The currency bar: its four icons and the payments it was asked for.
class RecordedCurrencyBar : public CurrencyUIService {
public:
    // Amount and currency type of the payments, in the order they arrived; the object passed along
    // with them is not kept.
    std::vector<std::pair<int, CurrencyTypes>> paid;
    void OnAdSuccess(int reward, CurrencyTypes type, eng::GameObject*) override { paid.emplace_back(reward, type); }
};

// The shell's globals with the onboarding in the main scene, its five steps, the root object's
// ads facade over the mediation stand-in, and recorded analytics, partner and currencies.
// "DressUp" is a scene of its own; the tutorial flags start cleared.
class OnboardingWorld : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        // These services keep state outside the fixture, so it is cleared before the test as well
        // as after it; otherwise a finished step or configured placement could carry over from one
        // test to the next.
        TutorialManager::ResetForTests();
        eng::AdMediation::ResetForTests();
        eng::OfferwallService::ResetForTests();
        recorder = std::make_shared<EventRecorder>();
        // The same recorder serves both fronts, so a count covers analytics and attribution events
        // together. The fixture keeps its own shared pointer for the tests to read from.
        AnalyticsEvents::Register(recorder);
        AttributionEvents::Register(recorder);
        eng::SceneManager::RegisterScene("DressUp", -1, [](eng::Scene&) {
            eng::GameObject::Create("Controller")->AddComponent<CountingSceneController>();
        });
        eng::GameObject* adsObject = eng::GameObject::Create("Ads", quarn->gameObject());
        mediation = adsObject->AddComponent<AdsManager>();
        offerwall = adsObject->AddComponent<TapJoyOfferwall>();
        ads = adsObject->AddComponent<ToolAdsManager>();
        // The facade gets its two managers before `Init`, and it is also set on the root object
        // first, so that initialisation finds the wiring complete.
        ads->_adsManager = mediation;
        ads->_offerwallManager = offerwall;
        quarn->adsManager = ads;
        ads->Init();
    }
    void TearDown() override {
        // The recorder is taken out of both fronts before the base class tears the world down, so
        // that events sent from then on no longer reach it.
        AnalyticsEvents::Register(nullptr);
        AttributionEvents::Register(nullptr);
        TutorialManager::ResetForTests();
        eng::AdMediation::ResetForTests();
        eng::OfferwallService::ResetForTests();
        SpineWorld::TearDown();
    }

    // The globals, the onboarding manager and its steps, all started.
    void MakeOnboarding() {
        // The globals come first because everything below hangs on `refs`. The partner,
        // currencies, canvas and manager are then entered there before the steps are activated, so
        // that a step can find them as soon as it starts.
        MakeGlobals(false);
        eng::GameObject* main = refs->gameObject();
        refs->partnerAnalyticsManager = eng::GameObject::Create("Analytics", main)->AddComponent<PartnerAnalyticsManager>();
        partner = eng::GameObject::Create("Partner", main)->AddComponent<PosingPartner>();
        refs->partnerController = partner;
        currencies = eng::GameObject::Create("Currencies", main)->AddComponent<RecordedCurrencies>();
        refs->currencyManager = currencies;
        eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas", main);
        refs->globalCanvasManager = canvas->AddComponent<GlobalCanvasManager>();
        bar = canvas->AddComponent<RecordedCurrencyBar>();
        bar->softCurrencySprite = "Icons/Soft";
        bar->ticketCurrencySprite = "Icons/Ticket";
        bar->softCurrencyOutlineSprite = "Icons/SoftOutline";
        bar->ticketCurrencyOutlineSprite = "Icons/TicketOutline";
        refs->globalCanvasManager->currencyUIController = bar;
        onboarding = eng::GameObject::Create("Onboarding", main)->AddComponent<OnboardingManager>();
        refs->onboardingManager = onboarding;
        egg = Step<OpenEggTutorialStep>("Egg", TutorialKeys::OpenEgg);
        // `Step` can return null, so the egg's fields are filled in only when the component is
        // there.
        if (egg != nullptr) {
            // The step gets the address of a fixture member, so tests can still change `firstSoft`
            // up to the moment `Init` triggers the step.
            egg->levelsDatabase = &levels;
            egg->noCracks = noCracks;
            egg->crack1Texture = crack1;
            egg->crack2Texture = crack2;
            egg->crack3Texture = crack3;
            eggRenderer = eng::GameObject::Create("EggModel", egg->gameObject())->AddComponent<eng::SkinnedMeshRenderer>();
            egg->eggMeshRenderer = eggRenderer;
            tapParticles = eng::GameObject::Create("TapParticles", egg->gameObject())->AddComponent<eng::ParticleSystem>();
            crackParticles = eng::GameObject::Create("CrackParticles", egg->gameObject())->AddComponent<eng::ParticleSystem>();
            egg->tapParticleSystem = tapParticles;
            egg->crackParticleSystem = crackParticles;
        }
        naming = Step<SetNameTutorialStep>("Naming", TutorialKeys::SetName);
        Step<ClosetTutorialStep>("Closet", TutorialKeys::Closet);
        Step<WelcomeTutorialStep>("Welcome", TutorialKeys::WelcomeMessage);
        Step<TaskPopupTutorialStep>("Tasks", TutorialKeys::TaskPopup);
        // One engine step lets the new components start before a test calls `Init` on the manager.
        engine->Step();
    }

    // Creates a tutorial step on an inactive object, so that its key is set before activation runs
    // any of its code. The component is looked up again afterwards instead of returning `step`, so
    // one that did not survive activation would give null and not a dangling pointer.
    template <class T>
    T* Step(const char* name, TutorialKeys key) {
        eng::GameObject* object = eng::GameObject::Create(name, refs->gameObject());
        object->SetActive(false);
        auto* step = object->AddComponent<T>();
        step->key = key;
        object->SetActive(true);
        return object->GetComponent<T>();
    }

    // The crack overlay the egg's renderer shows.
    std::shared_ptr<const eng::Texture> EggCrack() const {
        // Reads the overlay from the renderer's property block, which is what would be drawn, and
        // not from the egg step's own fields. It needs `eggRenderer`, so `MakeOnboarding` must
        // have run.
        eng::MaterialPropertyBlock block;
        eggRenderer->GetPropertyBlock(block);
        return block.GetTexture(OpenEggTutorialStep::CrackTextureProperty);
    }

    // The button at `path` under the active popup object `popupName`, pressed.
    bool Press(const std::string& objectName) {
        // Finds the object by its name. The result is false when there is no such object, when it
        // has no button, or when the button itself reports that the press did not work, so tests
        // assert on it.
        eng::GameObject* target = eng::GameObject::Find(objectName);
        auto* button = target != nullptr ? target->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->Press();
    }

    std::shared_ptr<EventRecorder> recorder;
    AdsManager* mediation = nullptr;
    TapJoyOfferwall* offerwall = nullptr;
    ToolAdsManager* ads = nullptr;
    PosingPartner* partner = nullptr;
    RecordedCurrencies* currencies = nullptr;
    RecordedCurrencyBar* bar = nullptr;
    FixedLevels levels;
    OnboardingManager* onboarding = nullptr;
    OpenEggTutorialStep* egg = nullptr;
    eng::SkinnedMeshRenderer* eggRenderer = nullptr;
    eng::ParticleSystem* tapParticles = nullptr;
    eng::ParticleSystem* crackParticles = nullptr;
    // Four separate texture objects of the same size: the tests tell them apart by pointer, so
    // their content does not matter.
    std::shared_ptr<const eng::Texture> noCracks = std::make_shared<eng::Texture>(1, 1);
    std::shared_ptr<const eng::Texture> crack1 = std::make_shared<eng::Texture>(1, 1);
    std::shared_ptr<const eng::Texture> crack2 = std::make_shared<eng::Texture>(1, 1);
    std::shared_ptr<const eng::Texture> crack3 = std::make_shared<eng::Texture>(1, 1);
    SetNameTutorialStep* naming = nullptr;
};

}  // namespace bm::test
