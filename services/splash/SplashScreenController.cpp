/*
 * Runs a launch as one long coroutine: it loads the settings, waits out the intro animation,
 * starts the next scene's load beside itself, goes through the consent steps and ends by merging
 * the two scenes. The settings decide who runs the consent steps: this routine, which then holds
 * the scene back until they are over, or a separate popups controller that is handed this object.
 * LoadScene leaves its operation in asynOperation, which the bar and the main routine read while
 * the load goes on. The steps talk through firstTime and saved preferences, so their order
 * matters.
 */
#include "services/splash/SplashScreenController.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SaturatingInt.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "services/layout/AnimationEnd.h"
#include "services/splash/IPrivacyNotice.h"
#include "services/splash/LoadSplashPopupsController.h"
#include "services/splash/StartupRules.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::SplashScreenController", [] { bm::SplashScreenController::ResetForTests(); });

}  // namespace

namespace bm {
namespace {

// Pause between two looks at an open popup; the bar is refreshed at the same pace.
constexpr float kPollSeconds = 0.3f;

float Now() { return static_cast<float>(eng::Time::TimeSinceStartup()); }

void SetActive(const eng::Ref<eng::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

int Sessions(int whenAbsent) { return eng::PlayerPrefs::GetInt(SplashScreenController::MySessionsKey, whenAbsent); }

// An absent count reads as 1, so the first launch stores 2 and the second stores 3. At the top of
// the int range the count stays put instead of wrapping to a negative number.
void CountLaunch() { eng::PlayerPrefs::SetInt(SplashScreenController::MySessionsKey, eng::SaturatingAdd(Sessions(1), 1)); }

}  // namespace

eng::Event<>& SplashScreenController::OnStartLoading() {
    static eng::Event<> event;
    return event;
}

void SplashScreenController::ResetForTests() {
    chainDone = false;
    OnStartLoading().Clear();
}

void SplashScreenController::Start() {
    // The object has to outlive the scene change, because the routine started next runs on it
    // until the hand-over is done.
    eng::DontDestroyOnLoad(gameObject());
    StartRoutine(GameLoadRoutine());
}

bool SplashScreenController::InRegion() const { return InConsentRegion(eng::DeviceClock::UtcOffset()); }

// Before the load has begun its progress counts as 0, so the bar rests at the lower end of the
// band.
void SplashScreenController::UpdateBar(float lowest, float highest) {
    if (!progressBar) return;
    const float load = asynOperation ? asynOperation->progress() : 0.f;
    progressBar->fillAmount = SplashBarFill(load, Now() - startingTime, lowest, highest);
}

// Returns null for an empty path or a template that does not load; callers must test the result.
// The copy is made under this object.
eng::GameObject* SplashScreenController::Spawn(const std::string& templatePath) {
    if (templatePath.empty()) return nullptr;
    const auto asset = eng::Resources::Load<eng::Template>(templatePath);
    return asset ? eng::Instantiate(*asset, gameObject(), false) : nullptr;
}

eng::Routine SplashScreenController::GameLoadRoutine() {
    data = BasicSetupData::Load();
    if (data->hideQFProgressBar && progressBar) progressBar->color = {1.f, 1.f, 1.f, 0.f};
    // Read once, before the consent chain can change the saved answer, so the splash image below
    // depends on how this launch began.
    const bool gdprProcessCompleted = !InRegion() || eng::PlayerPrefs::GetInt(HasShownGDPRKey, 0) == 1;

    SetActive(MWLogo, false);
    co_await eng::NextFrame{};

    if (splashAnimation && !splashAnimation->ActiveSelf()) splashAnimation->SetActive(true);
    startingTime = Now();
    // A missing animationEnd counts as finished; otherwise the launch would wait here for good.
    auto animationOver = [this] { return !animationEnd || animationEnd->animationEnded; };
    co_await eng::WaitUntil{animationOver};

    // Started, not awaited: the scene loads while the consent steps below wait for the player.
    StartRoutine(LoadScene());
    if (!gdprProcessCompleted) ShowSplashImage();
    UpdateBar(0.f, 0.3f);

    const bool popupsInNextScene = data->showPopupsInNextScene;
    if (popupsInNextScene) {
        eng::GameObject::Create("LoadPopups")->AddComponent<LoadSplashPopupsController>()->Init(this);
        if (!data->gameSplashPrefab.empty()) SetActive(MWLogo, true);
    }

    eng::PlayerPrefs::SetString(UserTypeKey, UserTypeFor(eng::DeviceClock::UtcOffset()));
    UpdateBar(0.1f, 0.4f);

    // Awaiting the chain here is what keeps the next scene back until the player has answered. In
    // the other case the event is raised at once and the chain is left to the popups controller.
    if (!popupsInNextScene) co_await LoadPopups();
    else OnStartLoading().Invoke();

    // Must come before the loop below, since a load whose activation is held does not finish.
    if (asynOperation) asynOperation->allowSceneActivation = true;
    if (gameSplashBackground) eng::Destroy(gameSplashBackground.Get(), 3.f);

    while (asynOperation && !asynOperation->isDone()) {
        UpdateBar(0.65f, 1.f);
        co_await eng::NextFrame{};
    }
    if (progressBar) progressBar->fillAmount = 1.f;
    if (eventSystem) eng::Destroy(eventSystem.Get());
    co_await eng::NextFrame{};

    // The additive load leaves the splash scene at index 0 and the new one at index 1. With fewer
    // than two scenes the merge is skipped with an error, and the routine still goes on to its
    // end.
    if (eng::SceneManager::sceneCount() >= 2) {
        eng::SceneManager::MergeScenes(*eng::SceneManager::GetSceneAt(0), *eng::SceneManager::GetSceneAt(1));
    } else {
        eng::Log::Error("The splash has no loaded scene to merge into");
    }

    if (popupsInNextScene) {
        CountLaunch();   // the popups controller ends this object once its chain is over
        co_return;
    }
    // The image is tested on each pass because it may be destroyed during the fade.
    while (gameSplashImage && gameSplashImage->alpha > 0.f) {
        gameSplashImage->alpha -= 3.f * eng::Time::DeltaTime();
        co_await eng::FixedStep{};
    }
    // Counted after the chain, so CrossPromo has judged this launch by its own number and not by
    // the next one's.
    CountLaunch();
    eng::Destroy(gameObject());
}

eng::Routine SplashScreenController::LoadScene() {
    asynOperation = eng::SceneManager::LoadSceneAsync(sceneToLoad, eng::LoadSceneMode::Additive);
    // Missing settings are treated like a chain that runs here, so activation is held then too.
    if (!data || !data->showPopupsInNextScene) asynOperation->allowSceneActivation = false;
    // The routine's own share keeps the operation alive while it is awaited, even if asynOperation
    // is replaced.
    const std::shared_ptr<eng::AsyncOperation> op = asynOperation;
    co_await op;
}

void SplashScreenController::ShowSplashImage() {
    if (data == nullptr || data->gameSplashPrefab.empty() || !gameSplashBackground) return;
    if (const auto asset = eng::Resources::Load<eng::Template>(data->gameSplashPrefab))
        eng::Instantiate(*asset, gameSplashBackground.Get(), false);
}

// The steps run strictly one after another, and the bar's bands rise with them. AgeGate rewrites
// firstTime before ATT passes it on, so those two must keep their order. chainDone is static and
// set last, so it stays false while a popup is still open.
eng::Routine SplashScreenController::LoadPopups() {
    co_await GDPR();
    UpdateBar(0.25f, 0.55f);
    co_await AgeGate();
    UpdateBar(0.33f, 0.7f);
    co_await UMP();
    co_await ATT();
    UpdateBar(0.5f, 0.95f);
    co_await CrossPromo();
    if (canvasAnimation) eng::Destroy(canvasAnimation.Get());
    chainDone = true;
}

eng::Routine SplashScreenController::GDPR() {
    if (!InRegion() || eng::PlayerPrefs::GetInt(HasShownGDPRKey, 0) != 0) co_return;
    eng::GameObject* made = Spawn(data ? data->GDPR : BasicSetupData().GDPR);
    // The true also finds a notice on an inactive child.
    IPrivacyNotice* notice = made != nullptr ? made->GetComponentInChildren<IPrivacyNotice>(true) : nullptr;
    if (notice == nullptr) {
        eng::Log::Error("The privacy notice template has no notice");
        if (made != nullptr) eng::Destroy(made);
        co_return;
    }
    firstTime = true;
    notice->SetGDPRStatus(true);
    // The reference goes empty when the object is destroyed, so testing it first keeps the loop
    // from using a notice that is gone.
    const eng::Ref<eng::GameObject> shown(made);
    while (shown && notice->IsGDPROn()) {
        co_await eng::WaitForSeconds{kPollSeconds};
        UpdateBar(0.2f, 0.5f);
    }
    if (shown) shown->SetActive(false);
}

eng::Routine SplashScreenController::AgeGate() {
    firstTime = false;
    const int stored = eng::PlayerPrefs::GetInt(PlayerAgeKey, NoAge);
    if (stored != NoAge) {
        eng::PlayerPrefs::SetInt(PlayerAgeKey, stored);
        co_return;
    }
    eng::GameObject* made = Spawn(data ? data->NumericAgeGate : BasicSetupData().NumericAgeGate);
    if (made == nullptr) {
        eng::Log::Error("The age gate template could not be made");
        co_return;
    }
    const eng::Ref<eng::GameObject> gate(made);
    // The gate is made hidden and shown a second later. It may be destroyed during that pause,
    // hence the second test before it is shown.
    gate->SetActive(false);
    firstTime = true;
    co_await eng::WaitForSeconds{1.f};
    if (!data || !data->showPopupsInNextScene) SetActive(MWLogo, true);
    if (!gate) co_return;
    gate->SetActive(true);
    // The gate signals its end by deactivating itself or by being destroyed.
    while (gate && gate->ActiveSelf()) {
        co_await eng::WaitForSeconds{kPollSeconds};
        UpdateBar(0.3f, 0.65f);
    }
}

eng::Routine SplashScreenController::UMP() {
    // A minor is not shown the consent form. Without an isMinor service the player counts as not a
    // minor.
    if (services.isMinor && services.isMinor()) co_return;
    if (services.consentForm) co_await services.consentForm();
}

eng::Routine SplashScreenController::ATT() {
    if (services.firstConnect) co_await services.firstConnect(firstTime);
    if (!data || !data->showPopupsInNextScene) SetActive(MWLogo, true);
}

eng::Routine SplashScreenController::CrossPromo() {
    // Cleared first, so that an early exit below leaves OfferShown false.
    offerShown = false;
    if (!CrossPromoDue(eng::PlayerPrefs::GetInt(TutorialFinishedKey, 0), Sessions(1))) co_return;
    co_await eng::WaitForSeconds{1.f};
    eng::Transform* parent = fullscreenpopup ? &fullscreenpopup->transform() : nullptr;
    if (!services.showFullscreenOffer || !services.showFullscreenOffer(parent)) co_return;
    // A true answer from the service is not enough: the offer must also hang under
    // fullscreenpopup, whose first child is then watched until it closes.
    if (!fullscreenpopup || fullscreenpopup->ChildCount() == 0) co_return;
    offerShown = true;
    const eng::Ref<eng::GameObject> offer(fullscreenpopup->GetChild(0));
    while (offer && offer->ActiveSelf()) {
        co_await eng::WaitForSeconds{kPollSeconds};
        UpdateBar(0.6f, 1.f);
    }
    if (!data || !data->showPopupsInNextScene) OnStartLoading().Invoke();
}

}  // namespace bm
