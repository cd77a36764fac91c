/*
 * Builds the start-up screen from game objects, connects it to the online services, and can add a
 * scripted player that answers it. BuildSplash makes the cross-promotion manager and the canvases,
 * then gives SplashScreenController its references and a set of callbacks, through which it
 * reaches consent, attribution and offers. The animation clip counts time while its object is
 * active and reports the end through an AnimationEnd that the controller also holds.
 * StartupAnswers works from outside: it looks up the open screens, presses their buttons, and
 * destroys itself once the controller is gone, so the controller must exist before it starts.
 */
#include "app/SplashScene.h"

#include <string>
#include <vector>

#include "online/CCPA.h"
#include "online/backend/TenjinManager.h"
#include "online/consent/ConsentForm.h"
#include "online/crosspromo/CrossPromoItem.h"
#include "online/crosspromo/CrossPromoManager.h"
#include "online/crosspromo/CrossPromoTemplateTypes.h"
#include "online/privacy/AgeGateNumpad.h"
#include "online/privacy/GDPRPopUp.h"
#include "online/privacy/PrivacyTemplateTypes.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/ConsentManagement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/layout/AnimationEnd.h"
#include "services/splash/LoadSplashPopupsController.h"
#include "services/splash/SplashScreenController.h"

namespace bm::app {
namespace {

// The splash animation: a fixed length, with the end event on its last frame.
class SplashAnimationClip : public eng::Component {
public:
    static constexpr float Length = 2.f;
    eng::Ref<AnimationEnd> animationEnd;

private:
    void Update() override {
        played += eng::Time::DeltaTime();
        // The total keeps growing past Length, so once animationEnded is set this test stops later
        // frames from reporting the end again. With steps of 0.5 s, the fourth Update brings the
        // total to 2.0 and reports.
        if (played >= Length && animationEnd && !animationEnd->animationEnded) animationEnd->AnimationHasEnded();
    }
    float played = 0.f;
};

// A player's hand: one press at a time, a little apart, on whatever start-up screen is showing.
// Its work ends with the start-up screens, when the splash that shows them is gone.
class StartupAnswers : public eng::Component {
public:
    static constexpr float SecondsBetweenPresses = 0.5f;
    static constexpr const char* AdultAge = "30";

private:
    // If no controller is found here, the first Update sees an empty reference and destroys this
    // object.
    void Start() override { splash = eng::GameObject::FindObjectOfType<SplashScreenController>(); }

    void Update() override {
        if (!splash) {
            eng::Destroy(gameObject());
            return;
        }
        // A screen is looked at for a moment before it is tapped, and taps come a little apart.
        if (!ScreenShowing()) {
            // Frames without a screen restart the wait, so a screen that follows a gap stays up
            // for the full half second. With steps of 0.25 s it is pressed in the second frame
            // that sees it, when wait reaches 0.
            wait = SecondsBetweenPresses;
            return;
        }
        wait -= eng::Time::DeltaTime();
        if (wait > 0.f) return;
        // The result is not used: a press that fails is tried again after the next wait.
        PressOne();
        wait = SecondsBetweenPresses;
    }

    // Tests the same four screens as PressOne, on the same conditions; a new kind of screen has to
    // be added to both before it gets pressed.
    static bool ScreenShowing() {
        const auto* notice = eng::GameObject::FindObjectOfType<GDPRPopUp>();
        return (notice != nullptr && notice->IsGDPROn()) || eng::GameObject::FindObjectOfType<AgeGateNumpad>() != nullptr ||
               eng::ConsentManagement::OpenFormName() == "consent" ||
               eng::GameObject::FindObjectOfType<CrossPromoItem>() != nullptr;
    }

    // The label must be exactly the one digit, so a button reading "10" does not match '1'. Empty
    // references and buttons without a text are passed over; null means no match.
    static eng::Button* ButtonLabelled(const std::vector<eng::Ref<eng::Button>>& buttons, char digit) {
        for (const auto& b : buttons) {
            const auto* label = b ? b->gameObject()->GetComponentInChildren<eng::Text>(true) : nullptr;
            if (label != nullptr && label->text == std::string(1, digit)) return b.Get();
        }
        return nullptr;
    }

    // Handles the first screen found, in the order notice, age gate, consent form, offer, and
    // leaves the others for later calls. An open notice without a usable button answers false
    // instead of falling through to the screens after it.
    bool PressOne() {
        if (auto* notice = eng::GameObject::FindObjectOfType<GDPRPopUp>(); notice != nullptr && notice->IsGDPROn()) {
            for (const auto& layout : {notice->GDPRChildPortrait, notice->GDPRChildLandscape})
                if (layout && layout->ActiveSelf())
                    if (auto* accept = layout->GetComponentInChildren<eng::Button>()) return accept->Press();
            return false;
        }
        if (auto* gate = eng::GameObject::FindObjectOfType<AgeGateNumpad>(); gate != nullptr) {
            // One digit goes in per call, and typed advances only when the press is taken, so a
            // refused digit is tried again. For "30" the calls press 3, then 0, and the third
            // finds typed at 2 and presses OK.
            if (typed < std::char_traits<char>::length(AdultAge)) {
                eng::Button* digit = ButtonLabelled(gate->numPadButtons, AdultAge[typed]);
                if (digit != nullptr && digit->Press()) ++typed;
                return true;
            }
            return gate->okButton && gate->okButton->Press();
        }
        if (eng::ConsentManagement::OpenFormName() == "consent") return eng::ConsentManagement::PressConsent();
        if (auto* offer = eng::GameObject::FindObjectOfType<CrossPromoItem>()) {
            // The player looks at the offer and closes it.
            eng::GameObject* item = offer->gameObject();
            // Only direct children are searched, and both the name and a Button component are
            // needed.
            for (int i = 0; i < item->ChildCount(); ++i)
                if (auto* close = item->GetChild(i)->GetComponent<eng::Button>(); close != nullptr && item->GetChild(i)->name == "Close")
                    return close->Press();
            // Reached when the offer has no such close button; the item is then hidden directly.
            offer->HideItem();
            return true;
        }
        return false;
    }

    eng::Ref<SplashScreenController> splash;
    float wait = SecondsBetweenPresses;
    // Digits of AdultAge accepted so far, which is also the index of the next one.
    size_t typed = 0;
};

// The cross-promotion manager's designer values.
struct CrossPromoManagerDesign {
    int32_t configCacheTime = CrossPromoManager::DefaultCacheTime;
    std::vector<std::string> crossAppIds;
    std::string largeBannerPrefab, iconPrefab, rectanglePrefab, popupPrefab, fullscreenPrefabLandscape, fullscreenPrefabPortrait;
};
ENG_RECORD(CrossPromoManagerDesign, configCacheTime, crossAppIds, largeBannerPrefab, iconPrefab, rectanglePrefab, popupPrefab,
           fullscreenPrefabLandscape, fullscreenPrefabPortrait);

// Its own canvas with the two anchors; it wakes once its values are set.
void BuildCrossPromoManager() {
    RegisterCrossPromoTemplateTypes();
    eng::GameObject* object = eng::GameObject::Create("CrossPromoManager");
    // Kept inactive until the last line of this function, so that the manager does not wake with
    // empty prefabs and anchors.
    object->SetActive(false);
    eng::DontDestroyOnLoad(object);
    object->AddComponent<eng::RectTransform>();
    object->AddComponent<eng::Canvas>();
    object->AddComponent<eng::CanvasScaler>();
    auto* manager = object->AddComponent<CrossPromoManager>();
    CrossPromoManagerDesign design;
    // When the file cannot be read the build goes on with the struct's defaults: the default cache
    // time, no app ids and, as the paths are empty, null prefabs.
    if (const auto json = eng::Resources::LoadJson("scenes/CrossPromoManager"); json && json->is_object())
        eng::RecordJson::Read(*json, design);
    else eng::Log::Error("The cross-promotion manager's designer values could not be read at scenes/CrossPromoManager");
    manager->configCacheTime = design.configCacheTime;
    manager->crossAppIds = design.crossAppIds;
    auto load = [](const std::string& path) { return path.empty() ? nullptr : eng::Resources::Load<eng::Template>(path); };
    manager->largeBannerPrefab = load(design.largeBannerPrefab);
    manager->iconPrefab = load(design.iconPrefab);
    manager->rectanglePrefab = load(design.rectanglePrefab);
    manager->popupPrefab = load(design.popupPrefab);
    manager->fullscreenPrefabLandscape = load(design.fullscreenPrefabLandscape);
    manager->fullscreenPrefabPortrait = load(design.fullscreenPrefabPortrait);
    // Both anchors are children of the manager's object, so they last as long as it does.
    manager->bannerPositionTransform = eng::GameObject::Create("BannerPosition", object);
    manager->iconPositionTransform = eng::GameObject::Create("IconPosition", object);
    object->SetActive(true);
}

eng::GameObject* UiObject(const char* name, eng::GameObject* parent) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->AddComponent<eng::RectTransform>();
    return go;
}

}  // namespace

void BuildSplash() {
    RegisterPrivacyTemplateTypes();

    eng::GameObject* tenjin = eng::GameObject::Create("TenjinManager");
    auto* attribution = tenjin->AddComponent<TenjinManager>();
    BuildCrossPromoManager();

    // The splash's interface lives under its controller, so it goes when the controller goes: the
    // animation canvas at the end of the chain, the splash picture after its fade. The controller
    // is the screen's canvas, so the privacy notice and the age gate it makes show over the picture
    // and take the player's finger.
    eng::GameObject* root = UiObject("SplashScreenController", nullptr);
    root->GetComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    root->AddComponent<eng::Canvas>();
    eng::GameObject* pictureCanvas = UiObject("SplashImageCanvas", root);
    pictureCanvas->AddComponent<eng::Canvas>();
    eng::GameObject* background = UiObject("GameSplashBackground", pictureCanvas);
    background->AddComponent<eng::Image>();
    eng::GameObject* splashImage = UiObject("GameSplashImage", pictureCanvas);
    splashImage->AddComponent<eng::Image>();
    auto* splashGroup = splashImage->AddComponent<eng::CanvasGroup>();
    // The bar is a child of the splash picture, so the picture's CanvasGroup fades the two
    // together.
    auto* barImage = UiObject("ProgressBar", splashImage)->AddComponent<eng::Image>();
    barImage->fillAmount = 0.f;

    eng::GameObject* canvas = UiObject("SplashCanvas", root);
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* logo = UiObject("MWLogo", canvas);
    logo->AddComponent<eng::Image>();
    eng::GameObject* offerParent = UiObject("FullscreenPopup", canvas);
    eng::GameObject* animation = UiObject("SplashAnimation", canvas);
    // Inactive objects get no Update, so the clip's two seconds start only when this object is
    // activated.
    animation->SetActive(false);
    auto* end = animation->AddComponent<AnimationEnd>();
    animation->AddComponent<SplashAnimationClip>()->animationEnd = end;

    eng::GameObject* eventSystem = eng::GameObject::Create("EventSystem");

    // The root is already active, unlike the cross-promotion manager's object, so the fields below
    // are filled only after AddComponent returns. Whatever the controller does during that call
    // sees them unset.
    auto* splash = root->AddComponent<SplashScreenController>();
    splash->canvasAnimation = canvas;
    splash->progressBar = barImage;
    splash->gameSplashBackground = background;
    splash->gameSplashImage = splashGroup;
    splash->splashAnimation = animation;
    splash->MWLogo = logo;
    splash->fullscreenpopup = offerParent;
    splash->animationEnd = end;
    splash->eventSystem = eventSystem;

    // The callback holds a reference that can turn empty, not a bare pointer, because it may be
    // called after the TenjinManager is destroyed. It then answers an empty routine.
    const eng::Ref<TenjinManager> tenjinRef(attribution);
    splash->services.isMinor = &CCPA::isMinor;
    splash->services.consentForm = &ConsentForm::ShowIfRequired;
    splash->services.firstConnect = [tenjinRef](bool firstTime) -> eng::Routine {
        return tenjinRef ? tenjinRef->FirstConnect(firstTime, nullptr) : eng::Routine{};
    };
    // The manager is looked up at each call; without one the answer is false, the same as when no
    // offer is shown.
    splash->services.showFullscreenOffer = [](eng::Transform* parent) {
        CrossPromoManager* manager = CrossPromoManager::Instance();
        return manager != nullptr && manager->ShowFullscreen(parent);
    };
    // The call binds before the &, so this answers the address of the object that
    // OnCloseCrossPromo() refers to, not a function pointer like the ones assigned to isMinor and
    // consentForm.
    splash->services.offerClosed = [] { return &CrossPromoItem::OnCloseCrossPromo(); };
}

void BuildStartupAnswers() {
    eng::GameObject* hand = eng::GameObject::Create("StartupAnswers");
    // Lets the object outlive a scene change; its own Update ends it.
    eng::DontDestroyOnLoad(hand);
    hand->AddComponent<StartupAnswers>();
}

}  // namespace bm::app
