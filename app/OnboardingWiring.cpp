/*
 * Creates the onboarding objects and the ads objects and hooks them into the managers that use
 * them. BuildOnboarding makes the background, the ad placements and the onboarding manager, stores
 * each in the shared references, then places five steps as inactive children of the manager and
 * switches them on at the end. It reads the level manager from those references, so that one has
 * to be set beforehand. BuildAds is independent of this and joins the mediation wrapper and the
 * offerwall behind one facade on the root object.
 */
#include "app/OnboardingWiring.h"

#include <memory>
#include <vector>

#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextureResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/Quarn.h"
#include "services/ads/AdsManager.h"
#include "services/ads/ToolAdsManager.h"
#include "shell/ads/ProjectAdsManager.h"
#include "economy/EconomyTemplateTypes.h"
#include "economy/levels/LevelManager.h"
#include "shell/onboarding/OnboardingManager.h"
#include "shell/onboarding/TutorialSteps.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm::app {
namespace {


// Derives a whole look from one colour: the pattern keeps it at 0.6 opacity, the gradient takes 80
// percent of each channel and the background half. A red of 0.55 becomes 0.44 in the gradient and
// 0.275 in the background. The result is shared and const, so several users can hold the same
// look.
std::shared_ptr<const BackgroundPattern> Pattern(float r, float g, float b, const char* texture) {
    auto pattern = std::make_shared<BackgroundPattern>();
    pattern->uvRectSpeed = {0.02f, 0.01f};
    pattern->patternColor = {r, g, b, 0.6f};
    pattern->gradientColor = {r * 0.8f, g * 0.8f, b * 0.8f, 1.f};
    pattern->backgroundColor = {r * 0.5f, g * 0.5f, b * 0.5f, 1.f};
    pattern->texture = texture;
    pattern->gradientSprite = "Gradients/Soft";
    return pattern;
}

// The five layers are created first, in the order colour, back pair, front pair. The images are
// added to them afterwards in a different order, which leaves the order of the children as it was.
// Each image has its own object, so the controller can address the back and front pairs
// separately.
WorldBackgroundController* BuildWorldBackground(eng::GameObject& main, std::shared_ptr<const BackgroundPattern> look) {
    eng::GameObject* root = eng::GameObject::Create("WorldBackground", &main);
    root->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    const auto layer = [root](const char* name) { return eng::GameObject::Create(name, root); };
    eng::GameObject* color = layer("Color");
    eng::GameObject* backGradient = layer("BackGradient");
    eng::GameObject* backPattern = layer("BackPattern");
    eng::GameObject* frontGradient = layer("FrontGradient");
    eng::GameObject* frontPattern = layer("FrontPattern");
    auto* world = root->AddComponent<WorldBackgroundController>();
    world->defaultPatternBackground = std::move(look);
    world->transitionDuration = 0.5f;
    world->colorImage = color->AddComponent<eng::Image>();
    world->backGradientImage = backGradient->AddComponent<eng::Image>();
    world->frontGradientImage = frontGradient->AddComponent<eng::Image>();
    world->backPatternImage = backPattern->AddComponent<eng::RawImage>();
    world->frontPatternImage = frontPattern->AddComponent<eng::RawImage>();
    return world;
}

// Creates a step on an inactive child object and returns it still asleep. The caller fills in the
// remaining fields and has to activate the object afterwards, as the loop at the end of
// BuildOnboarding does.
template <class Step>
Step* PlaceStep(eng::GameObject& parent, const char* name, TutorialKeys key) {
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    object->SetActive(false);   // the key is set before the step wakes
    auto* step = object->AddComponent<Step>();
    step->key = key;
    return step;
}

}  // namespace

void BuildOnboarding(eng::GameObject& main, ProjectReferencesManager& refs) {
    const auto first = Pattern(0.55f, 0.8f, 0.95f, "Patterns/Dots");
    const auto second = Pattern(0.95f, 0.75f, 0.55f, "Patterns/Stars");
    const auto third = Pattern(0.7f, 0.95f, 0.6f, "Patterns/Leaves");
    // The default background and the egg and name steps share this first pattern.
    refs.worldBackgroundController = BuildWorldBackground(main, first);
    refs.adsManager = eng::GameObject::Create("ProjectAdsManager", &main)->AddComponent<ProjectAdsManager>();

    // The cast gives null both when no level manager is set and when it is of another type, and
    // the egg step then receives a null table. Otherwise levels is a plain pointer to a table that
    // the level manager's own pointer holds, so the egg step does not keep it alive.
    auto* levelManager = dynamic_cast<LevelManager*>(refs.levelManager);
    const LevelsTable* levels = levelManager != nullptr ? levelManager->levelDatabase.get() : nullptr;

    eng::GameObject* onboardingObject = eng::GameObject::Create("OnboardingManager", &main);
    auto* onboarding = onboardingObject->AddComponent<OnboardingManager>();
    // The manager's own object serves as the canvas for the hands, and both hand objects are its
    // children beside the steps.
    onboarding->handsCanvas = onboardingObject;
    onboarding->pointerHandParticleTransform = eng::GameObject::Create("PointerHand", onboardingObject);
    onboarding->tapHandParticleTransform = eng::GameObject::Create("TapHand", onboardingObject);
    refs.onboardingManager = onboarding;

    auto* egg = PlaceStep<OpenEggTutorialStep>(*onboardingObject, "OpenEggStep", TutorialKeys::OpenEgg);
    egg->levelsDatabase = levels;
    egg->patternBackground = first;
    egg->patternBackground2 = second;
    egg->patternBackground3 = third;
    egg->noCracks = eng::TextureResources::Load("Textures/Egg/NoCracks");
    egg->crack1Texture = eng::TextureResources::Load("Textures/Egg/Crack1");
    egg->crack2Texture = eng::TextureResources::Load("Textures/Egg/Crack2");
    egg->crack3Texture = eng::TextureResources::Load("Textures/Egg/Crack3");
    egg->eggMeshRenderer = eng::GameObject::Create("EggModel", egg->gameObject())->AddComponent<eng::SkinnedMeshRenderer>();
    egg->tapParticleSystem = eng::GameObject::Create("EggTapParticles", egg->gameObject())->AddComponent<eng::ParticleSystem>();
    egg->crackParticleSystem = eng::GameObject::Create("EggCrackParticles", egg->gameObject())->AddComponent<eng::ParticleSystem>();
    eng::GameObject* eggButton = eng::GameObject::Create("EggButton", egg->gameObject());
    // Its own canvas, so a finger on the egg meets its clear graphic.
    eggButton->AddComponent<eng::Canvas>();
    eggButton->AddComponent<eng::RectTransform>()->sizeDelta = {400.f, 500.f};
    eggButton->AddComponent<eng::Image>()->color = eng::Color::clear();
    // The click handler holds a Ref rather than the raw pointer and tests it at each tap, so a tap
    // after the step is gone does nothing.
    const eng::Ref<OpenEggTutorialStep> eggRef(egg);
    eggButton->AddComponent<eng::Button>()->onClick.Add([eggRef] {
        if (eggRef) eggRef->OnTap();
    });
    auto* naming = PlaceStep<SetNameTutorialStep>(*onboardingObject, "SetNameStep", TutorialKeys::SetName);
    naming->patternBackground = first;
    PlaceStep<ClosetTutorialStep>(*onboardingObject, "ClosetStep", TutorialKeys::Closet);
    PlaceStep<WelcomeTutorialStep>(*onboardingObject, "WelcomeStep", TutorialKeys::WelcomeMessage);
    // The shell's step takes "TodaysTasksPopup" by name; its template names the economy's popup.
    RegisterEconomyTemplateTypes();
    PlaceStep<TaskPopupTutorialStep>(*onboardingObject, "TaskPopupStep", TutorialKeys::TaskPopup);
    // Wakes the steps in the order of this list, after the fields of all five are set. The names
    // have to match those given to PlaceStep exactly: a step missing from the list, or spelled
    // differently, stays switched off. PointerHand and TapHand are children of the same object but
    // match no name, so the loop leaves them alone.
    for (const char* name : {"OpenEggStep", "SetNameStep", "ClosetStep", "WelcomeStep", "TaskPopupStep"})
        for (int i = 0; i < onboardingObject->ChildCount(); ++i)
            if (onboardingObject->GetChild(i)->name == name) onboardingObject->GetChild(i)->SetActive(true);
}

void BuildAds(eng::GameObject& root) {
    eng::GameObject* object = eng::GameObject::Create("Ads", &root);
    auto* mediation = object->AddComponent<AdsManager>();
    auto* offerwall = object->AddComponent<TapJoyOfferwall>();
    auto* facade = object->AddComponent<ToolAdsManager>();
    facade->_adsManager = mediation;
    facade->_offerwallManager = offerwall;
    eng::GameObject* loader = eng::GameObject::Create("AdLoader", object);
    // The loader object starts hidden, and the facade gets a pointer to it for later use.
    loader->SetActive(false);
    facade->loaderObject = loader;
    // The facade is handed over only if the root already carries a Quarn component, so that
    // component has to be added before BuildAds is called. Without it the ads objects still exist,
    // but nothing here links them to the root.
    if (Quarn* quarn = root.GetComponent<Quarn>()) quarn->adsManager = facade;
}

}  // namespace bm::app
