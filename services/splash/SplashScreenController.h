#pragma once
#include <functional>
#include <memory>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "services/splash/BasicSetupData.h"

namespace eng {
class CanvasGroup;
class Image;
class Transform;
}

namespace bm {

class AnimationEnd;

// What the consent chain asks of the online services. The scene that holds the splash sets them;
// a step whose service is not set is passed over.
struct ConsentChainServices {
    std::function<bool()> isMinor;
    std::function<eng::Routine()> consentForm;                   // ends when the platform answered
    std::function<eng::Routine(bool firstTime)> firstConnect;    // the attribution start-up
    std::function<bool(eng::Transform* parent)> showFullscreenOffer;   // false: nothing shown
    std::function<eng::Event<>*()> offerClosed;                  // raised when a shown offer closes
};

// The first seconds of every launch: the settings, the consent region, the next scene loaded
// behind the splash with its activation held, the consent chain, then the hand-over to that scene.
class SplashScreenController : public eng::Component {
public:
    static constexpr const char* HasShownGDPRKey = "HasShownGDPR";
    static constexpr const char* PlayerAgeKey = "PlayerAge";
    static constexpr const char* TutorialFinishedKey = "TutorialFinished";
    static constexpr const char* MySessionsKey = "MySessions";
    static constexpr const char* UserTypeKey = "UserType";
    static constexpr int NoAge = 999;

    eng::Ref<eng::GameObject> canvasAnimation;
    eng::Ref<eng::Image> progressBar;
    eng::Ref<eng::GameObject> gameSplashBackground;
    eng::Ref<eng::CanvasGroup> gameSplashImage;
    eng::Ref<eng::GameObject> splashAnimation;
    eng::Ref<eng::GameObject> MWLogo;
    eng::Ref<eng::GameObject> fullscreenpopup;
    eng::Ref<AnimationEnd> animationEnd;
    eng::Ref<eng::GameObject> eventSystem;
    ConsentChainServices services;

    int sceneToLoad = 1;
    std::shared_ptr<eng::AsyncOperation> asynOperation;
    std::shared_ptr<const BasicSetupData> data;
    bool firstTime = false;
    float startingTime = 0.f;

    // Raised when the chain hands on to the next scene; nothing in the game listens.
    static eng::Event<>& OnStartLoading();
    // True once a consent chain of this launch has run to its end.
    static bool ChainDone() { return chainDone; }
    static void ResetForTests();
    static void SetChainDoneForTests(bool done) { chainDone = done; }

    eng::Routine GameLoadRoutine();
    eng::Routine LoadPopups();
    eng::Routine GDPR();
    eng::Routine AgeGate();
    eng::Routine UMP();
    eng::Routine ATT();
    eng::Routine CrossPromo();
    void ShowSplashImage();
    // Whether the cross-promotion step of the last chain showed an offer.
    bool OfferShown() const { return offerShown; }

protected:
    void Start() override;
    virtual eng::Routine LoadScene();

private:
    void UpdateBar(float lowest, float highest);
    bool InRegion() const;
    eng::GameObject* Spawn(const std::string& templatePath);

    bool offerShown = false;
    static inline bool chainDone = false;
};

}  // namespace bm
