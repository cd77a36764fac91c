/*
 * Boots the splash scene on a stepped engine and checks which start-up screens and service calls
 * come up, in what order, and what they leave in PlayerPrefs. A test stores its preferences and,
 * if needed, its settings first, then calls Boot, which loads the scene and wraps the controller's
 * service hooks. RunToEnd steps the engine while Watch looks for visible screens, and both the
 * hooks and Watch write to the shared list of steps. The loading scene is replaced by a small
 * component whose log lines tell when it became active and when its wait for the popups ended.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/SplashScene.h"
#include "online/CCPA.h"
#include "online/backend/TenjinManager.h"
#include "online/crosspromo/CrossPromoItem.h"
#include "online/crosspromo/CrossPromoManager.h"
#include "tests/online/CrossPromoOffline.h"
#include "online/privacy/AgeGateNumpad.h"
#include "online/privacy/GDPRPopUp.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Attribution.h"
#include "platform/services/ConsentManagement.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "services/splash/LoadSplashPopupsController.h"
#include "services/splash/SplashScreenController.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// Build index 1 here: it waits for the splash's popups like the game's loading screen and says
// that it is up, so the chain is watched without the game's main scene.
class LoadingSceneStandIn : public eng::Component {
protected:
    // Watch and several tests search the log for this exact text, so it has to change together
    // with them.
    void Awake() override { eng::Log::Info("The loading scene is active"); }
    void Start() override { StartRoutine(WaitForPopups()); }

private:
    eng::Routine WaitForPopups() {
        // The line below is logged only after this wait finishes, which makes it the proof that
        // the popups released the loading scene.
        co_await LoadSplashPopupsController::WaitForSplashPopups();
        eng::Log::Info("The splash's popups are done; the loading scene goes on");
    }
};

void RegisterLoadingScene() {
    eng::SceneManager::RegisterScene("LoadingScene", 1, [](eng::Scene&) {
        eng::GameObject::Create("LoadingScreen")->AddComponent<LoadingSceneStandIn>();
    });
}


namespace fs = std::filesystem;

// The splash scene with its loading-scene stand-in and the first-time player's hand, on a stepped
// engine over a fresh save, with the device at a chosen UTC offset. Each frame notes which start-up
// screen is showing, in the order they first appear.
class SplashChain : public ::testing::Test {
protected:
    void SetUp() override {
        // The controllers keep static state that outlives a test, so it is cleared before each one
        // as well as after it.
        Reset();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        // A fixed device time keeps the runs independent of the day and hour they are made on.
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        // The engine goes before Reset, so its objects are destroyed while the static state they
        // may use is still in place.
        engine.reset();
        Reset();
    }
    static void Reset() {
        SplashScreenController::ResetForTests();
        TenjinManager::ResetForTests();
        eng::ConsentManagement::ResetForTests();
        eng::Attribution::ClearForTests();
        CrossPromoManager::ResetForTests();
        // Listeners on this static event would otherwise carry over into the next test.
        CrossPromoItem::OnCloseCrossPromo().Clear();
        eng::Resources::UnloadAll();
    }

    // Preferences and the data root have to be set before this call, because the chain may read
    // them as soon as the scene loads. With answer false nobody presses the buttons and the test
    // has to do so itself. An ASSERT in here ends only Boot, not the test that called it.
    void Boot(eng::TimeSpan utcOffset, bool answer = true) {
        eng::DeviceClock::SetUtcOffset(utcOffset);
        // Steps of 1/30 s are why the loops below count frames as 30 times the seconds.
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 1.0 / 30});
        eng::SceneManager::RegisterScene("ProjectSplashScreen", 0, [answer](eng::Scene&) {
            BuildSplash();
            if (answer) BuildStartupAnswers();
        });
        RegisterLoadingScene();
        const auto boot = eng::SceneManager::LoadSceneAsync(0);
        ASSERT_TRUE(engine->StepUntil([&] { return boot->isDone(); }, 10));
        splash = eng::GameObject::FindObjectOfType<SplashScreenController>();
        ASSERT_NE(splash, nullptr);
        // Note the services' steps as the chain reaches them.
        auto consent = splash->services.consentForm;
        // The original hook is captured by value, since the member is being overwritten and a
        // reference to it would make the wrapper call itself. The wrapper is no coroutine, so the
        // step is noted at the moment of the call, before the returned routine has run.
        splash->services.consentForm = [this, consent]() -> eng::Routine {
            Note("consent request");
            return consent();
        };
        auto connect = splash->services.firstConnect;
        splash->services.firstConnect = [this, connect](bool firstTime) -> eng::Routine {
            // The flag is written into the step's name, so the expected lists also check whether
            // the launch was taken for a first one.
            Note(firstTime ? "attribution (first time)" : "attribution");
            return connect(firstTime);
        };
        auto offer = splash->services.showFullscreenOffer;
        splash->services.showFullscreenOffer = [this, offer](eng::Transform* parent) {
            Note("offer asked");
            return offer(parent);
        };
    }

    void Note(const std::string& step) {
        // Only repeats in a row are dropped: a notice visible for 40 frames gives one entry, but a
        // screen that came back after another one would be listed twice and fail the comparison.
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    }

    // Has to run after each engine step, since a screen that opens and closes between two calls is
    // not seen. Two screens first seen in the same frame are noted in the order of these checks.
    void Watch() {
        if (auto* n = eng::GameObject::FindObjectOfType<GDPRPopUp>(); n != nullptr && n->IsGDPROn()) Note("notice");
        if (eng::GameObject::FindObjectOfType<AgeGateNumpad>() != nullptr) Note("age gate");
        if (eng::ConsentManagement::FormOpen()) Note("consent form");
        if (eng::GameObject::FindObjectOfType<CrossPromoItem>() != nullptr) Note("offer shown");
        // The log keeps the line for good, so without the flag this step would be noted again
        // after each later one: "loading scene", "notice", "loading scene" and so on when the
        // chain runs behind the loading screen.
        if (!loadingActive && log->Contains("The loading scene is active")) {
            loadingActive = true;
            Note("loading scene");
        }
    }

    // Steps until the splash controller is gone; false when it is still there after `seconds`.
    bool RunToEnd(double seconds = 30) {
        // The reference turns false when the controller is destroyed, while the plain splash
        // pointer would be left dangling. After a full run splash must not be used any more.
        const eng::Ref<SplashScreenController> alive(splash);
        // The default of 30 seconds makes 900 frames.
        const int frames = static_cast<int>(seconds * 30);
        for (int i = 0; i < frames && alive; ++i) {
            engine->Step();
            Watch();
        }
        // One more frame after the controller has gone, without a look at the screens, lets work
        // it left for the next frame happen before the checks.
        engine->Step();
        return !alive;
    }

    // Declared first and so destroyed last, which keeps the save folder in place for the members
    // below.
    eng::test::SaveFolderScope folder{"bm-splash"};
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
    SplashScreenController* splash = nullptr;
    std::vector<std::string> steps;
    bool loadingActive = false;
};

TEST_F(SplashChain, AFirstLaunchInTheRegionRunsTheWholeChainInOrderThenActivatesTheLoadingScene) {
    Boot(eng::TimeSpan::Zero());
    ASSERT_TRUE(RunToEnd());
    // The list is compared as a whole, so an extra step fails as well; a first launch must not ask
    // for an offer.
    EXPECT_EQ(steps, (std::vector<std::string>{"notice", "age gate", "consent request", "consent form",
                                               "attribution (first time)", "loading scene"}));
    EXPECT_TRUE(log->Contains("AGE INT 30"));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("HasShownGDPR"), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerAge"), 30);
    EXPECT_EQ(eng::PlayerPrefs::GetString("UserType"), "EU");
    // A launch adds one to a stored count, as CrossPromoStep checks, yet a save without a count
    // ends at 2 and not at 1.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("MySessions"), 2);
    EXPECT_EQ(eng::ConsentManagement::Status(), eng::ConsentStatus::Obtained);
    EXPECT_EQ(eng::Attribution::Connections(), 1);
    EXPECT_TRUE(SplashScreenController::ChainDone());
    // The splash scene was merged into the loading scene, which is the one left.
    EXPECT_EQ(eng::SceneManager::GetSceneByName("ProjectSplashScreen"), nullptr);
    EXPECT_NE(eng::SceneManager::GetSceneByName("LoadingScene"), nullptr);
    EXPECT_TRUE(log->Contains("The splash's popups are done"));
}

TEST_F(SplashChain, TheHandLeavesOnceTheStartUpScreensAreDone) {
    Boot(eng::TimeSpan::Zero());
    // Makes sure the object was there to begin with, as the check for its absence would otherwise
    // pass on a misspelt name.
    ASSERT_NE(eng::GameObject::Find("StartupAnswers"), nullptr);
    ASSERT_TRUE(RunToEnd());
    engine->Step();
    EXPECT_EQ(eng::GameObject::Find("StartupAnswers"), nullptr);
    EXPECT_TRUE(log->Contains("The splash's popups are done"));
}

TEST_F(SplashChain, OutsideTheRegionNoNoticeShowsWhateverTheNoticeKeyHolds) {
    // Four hours ahead of UTC counts as outside the region, while the zero offset of the test
    // above gives the user type "EU" and the notice.
    Boot(eng::TimeSpan(4, 0, 0));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(steps, (std::vector<std::string>{"age gate", "consent request", "consent form",
                                               "attribution (first time)", "loading scene"}));
    EXPECT_EQ(eng::PlayerPrefs::GetString("UserType"), "WW");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("HasShownGDPR"));
}

TEST_F(SplashChain, AMinorWithAStoredAgeSeesNeitherTheAgeGateNorTheConsentForm) {
    // Stored before Boot, so the chain meets a returning player: the age of 15 spares the gate,
    // and the other key spares the notice.
    eng::PlayerPrefs::SetInt("PlayerAge", 15);
    eng::PlayerPrefs::SetInt("HasShownGDPR", 1);
    Boot(eng::TimeSpan::Zero());
    ASSERT_TRUE(RunToEnd());
    // Not even the consent request is made for this age, which a check of the visible form alone
    // would not show. The attribution step comes without its first-time mark.
    EXPECT_EQ(steps, (std::vector<std::string>{"attribution", "loading scene"}));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerAge"), 15);   // written back unchanged
    EXPECT_EQ(eng::ConsentManagement::Status(), eng::ConsentStatus::Unknown);
}

TEST_F(SplashChain, TheNoAgeValueShowsTheAgeGateAgain) {
    // The key exists but holds the value that stands for no age, so the gate must go by the value
    // and not by the key's presence.
    eng::PlayerPrefs::SetInt("PlayerAge", SplashScreenController::NoAge);
    eng::PlayerPrefs::SetInt("HasShownGDPR", 1);
    Boot(eng::TimeSpan::Zero());
    ASSERT_TRUE(RunToEnd());
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // noted.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "age gate");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerAge"), 30);
}

TEST_F(SplashChain, ActivationWaitsForTheChainAndTheBarStaysInItsBands) {
    // Without the answering hand the chain stops at each screen, which lets the bar be read there
    // before the test presses on.
    Boot(eng::TimeSpan::Zero(), /*answer=*/false);
    // Nobody answers: the notice waits, and the loading scene stays held behind it.
    for (int i = 0; i < 30 * 20; ++i) engine->Step();
    auto* notice = eng::GameObject::FindObjectOfType<GDPRPopUp>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsGDPROn());
    EXPECT_FALSE(log->Contains("The loading scene is active"));
    // The band from 0.2 to 0.5 belongs to the notice; the exact value further down shows that the
    // bar rests on the upper edge while the screen waits.
    const float bar = splash->progressBar->fillAmount;
    EXPECT_GE(bar, 0.2f);
    EXPECT_LE(bar, 0.5f);
    // 20 s in, the time share is past 1: the held load's 0.9 is cut to the notice's band.
    EXPECT_FLOAT_EQ(bar, 0.5f);

    // The test now plays the player's part. The three seconds that follow are room for the notice
    // to close, the gate to open and the bar to reach 0.65.
    notice->AcceptAndKill();
    for (int i = 0; i < 30 * 3; ++i) engine->Step();
    auto* gate = eng::GameObject::FindObjectOfType<AgeGateNumpad>();
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(splash->progressBar->fillAmount, 0.65f);
    EXPECT_FALSE(log->Contains("The loading scene is active"));

    // Held as a reference because the image is destroyed during the loop below, where a plain
    // pointer could not tell.
    const eng::Ref<eng::Image> barImage = splash->progressBar;
    // The digits are typed one after the other, 4 and then 0, before the entry is accepted.
    gate->SetAgeButton(4);
    gate->SetAgeButton(0);
    gate->OnAcceptTap();
    for (int i = 0; i < 30 * 3 && !eng::ConsentManagement::FormOpen(); ++i) engine->Step();
    ASSERT_TRUE(eng::ConsentManagement::PressConsent());
    // These references are taken while the objects still exist, as splash may no longer be
    // followed once the controller has gone.
    const eng::Ref<SplashScreenController> alive(splash);
    const eng::Ref<eng::GameObject> chainCanvas = splash->canvasAnimation;
    const eng::Ref<eng::CanvasGroup> picture = splash->gameSplashImage;
    // The starting values are ones the checks refuse: an alpha that stays at 1 means the picture
    // was never seen to fade, and a fill of -1 means the bar was never read after the loading
    // scene came up.
    float lastAlpha = 1.f;
    float fillOnceLoaded = -1.f;
    bool canvasWentFirst = false;
    for (int i = 0; i < 30 * 5 && alive; ++i) {
        engine->Step();
        if (picture) {
            lastAlpha = picture->alpha;
            // Latches only in a frame where the picture is still there and the canvas is not. If
            // both went in the same frame it stays false and the order check fails.
            canvasWentFirst = canvasWentFirst || !chainCanvas;
        }
        // Overwritten each frame while the bar exists, so what remains is its last fill before it
        // was destroyed.
        if (barImage && log->Contains("The loading scene is active")) fillOnceLoaded = barImage->fillAmount;
    }
    EXPECT_FLOAT_EQ(fillOnceLoaded, 1.f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(log->Contains("The loading scene is active"));
    // The chain's canvas goes when the chain ends; the splash picture fades out before the end.
    EXPECT_TRUE(canvasWentFirst);
    EXPECT_LE(lastAlpha, 0.f);
    EXPECT_FALSE(picture);
    // The bar's canvas goes with the chain; up to then the bar ended full.
    EXPECT_FALSE(barImage);
}

struct OfferCase {
    const char* name;
    int tutorialFinished;
    int sessions;
    bool asked;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

// SplashChain is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CrossPromoStep : public SplashChain, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(CrossPromoStep, IsOfferedOnlyOnEveryThirdLaunchAfterTheTutorial) {
    const OfferCase c = GetParam();
    eng::PlayerPrefs::SetInt("PlayerAge", 30);
    eng::PlayerPrefs::SetInt("HasShownGDPR", 1);
    eng::PlayerPrefs::SetInt("TutorialFinished", c.tutorialFinished);
    eng::PlayerPrefs::SetInt("MySessions", c.sessions);
    // Puts an offer in reach, so that a case with no offer shown is down to the launch count or
    // the tutorial and not to an empty service.
    crosspromotest::StoreOfflineOffer();
    Boot(eng::TimeSpan(5, 0, 0));
    ASSERT_TRUE(RunToEnd());
    const bool asked = std::find(steps.begin(), steps.end(), "offer asked") != steps.end();
    // Asking and showing are checked apart: the hook notes the question, and Watch notes the item
    // on screen.
    EXPECT_EQ(asked, c.asked);
    // A shown offer is closed by the player before the game goes on.
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "offer shown") != steps.end(), c.asked);
    EXPECT_EQ(steps.back(), "loading scene");
    // A stored 3 is asked for an offer and ends at 4, so on this path the count is tested before
    // it is raised.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("MySessions"), c.sessions + 1);
}

// The sixth launch shows that the offer repeats and is not tied to the number 3, and the last case
// that a due count is not enough while the tutorial is open.
INSTANTIATE_TEST_SUITE_P(Launches, CrossPromoStep,
                         ::testing::Values(OfferCase{"third", 1, 3, true}, OfferCase{"sixth", 1, 6, true},
                                           OfferCase{"fourth", 1, 4, false}, OfferCase{"tutorialOpen", 0, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LaunchCountCase {
    const char* name;
    int32_t stored;
    int32_t counted;
};
void PrintTo(const LaunchCountCase& c, std::ostream* out) { *out << c.name; }
class TheLaunchCount : public SplashChain, public ::testing::WithParamInterface<LaunchCountCase> {};

// The count is a signed 32-bit value, and adding one to its maximum would overflow. So 2147483646
// rises to 2147483647, and 2147483647 stays as it is.
TEST_P(TheLaunchCount, StopsAtTheLargestCount) {
    const LaunchCountCase c = GetParam();
    eng::PlayerPrefs::SetInt("PlayerAge", 30);
    eng::PlayerPrefs::SetInt("HasShownGDPR", 1);
    eng::PlayerPrefs::SetInt("MySessions", c.stored);
    Boot(eng::TimeSpan(5, 0, 0));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("MySessions"), c.counted);
}
INSTANTIATE_TEST_SUITE_P(Table, TheLaunchCount,
                         ::testing::Values(LaunchCountCase{"OneBelowTheTop", std::numeric_limits<int32_t>::max() - 1,
                                                           std::numeric_limits<int32_t>::max()},
                                           LaunchCountCase{"AtTheTop", std::numeric_limits<int32_t>::max(),
                                                           std::numeric_limits<int32_t>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data folder of the packaged templates with start-up settings of the test's own.
class SplashSettings : public SplashChain {
protected:
    // To be called before Boot, and it replaces the data root that SetUp chose. A null argument
    // leaves the settings file out altogether, which is a different case from a file with few
    // members.
    void UseSettings(const char* settingsJson) {
        for (const char* t : {"Popups/GDPR.json", "Popups/NumericAgeGate.json"}) {
            fs::create_directories(data.path() / "Popups");
            fs::copy_file(fs::path(BM_TEST_DATA_DIR) / t, data.path() / t);
        }
        // The cross-promotion manager's values and its item templates.
        fs::create_directories(data.path() / "scenes");
        fs::copy_file(fs::path(BM_TEST_DATA_DIR) / "scenes/CrossPromoManager.json", data.path() / "scenes/CrossPromoManager.json");
        fs::copy(fs::path(BM_TEST_DATA_DIR) / "CrossPromo", data.path() / "CrossPromo", fs::copy_options::recursive);
        if (settingsJson != nullptr) eng::test::WriteFile(data.path() / "BasicPackage/BasicSetupData.json", settingsJson);
        eng::Resources::SetDataRoot(data.path());
    }
    // TearDown drops the engine and unloads the resources before this folder is removed along with
    // the fixture.
    eng::test::TempDir data{"bm-splash-data"};
};

TEST_F(SplashSettings, MissingSettingsWarnAndTheStartUpGoesOnWithItsDefaults) {
    UseSettings(nullptr);
    Boot(eng::TimeSpan::Zero());
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(log->Contains("SplashImageData not found in Resources/BasicPackage"));
    EXPECT_EQ(steps.front(), "notice");
    EXPECT_EQ(steps.back(), "loading scene");
    // The launch is counted although the settings are missing, with the same result as on a normal
    // first launch.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("MySessions"), 2);
}

TEST_F(SplashSettings, AHiddenBarIsMadeTransparent) {
    UseSettings(R"({"hideQFProgressBar": true})");
    Boot(eng::TimeSpan::Zero(), /*answer=*/false);
    // A single frame is enough, and with nobody answering the controller and its bar are still
    // there to be read.
    engine->Step();
    EXPECT_FLOAT_EQ(splash->progressBar->color.a, 0.f);
}

TEST_F(SplashSettings, WithTheChainInTheLoadingScreenItRunsThereAndEndsOnAFirstLaunch) {
    UseSettings(R"({"showPopupsInNextScene": true, "GDPR": "Popups/GDPR", "NumericAgeGate": "Popups/NumericAgeGate"})");
    Boot(eng::TimeSpan::Zero());
    const eng::Ref<SplashScreenController> alive(splash);
    // Allows 1200 frames, or 40 seconds, more than RunToEnd's default.
    for (int i = 0; i < 30 * 40 && alive; ++i) {
        engine->Step();
        Watch();
    }
    EXPECT_FALSE(alive);
    // The loading scene is up first; the chain runs behind it and the wait ends with no offer.
    EXPECT_EQ(steps, (std::vector<std::string>{"loading scene", "notice", "age gate", "consent request",
                                               "consent form", "attribution (first time)"}));
    // The loading screen asks after the count was raised: a fresh save reads 2 here, which is no
    // multiple of 3, so no offer is due.
    EXPECT_TRUE(log->Contains("willShowCrossPromo : False, MySessions: 2"));
    EXPECT_TRUE(log->Contains("The splash's popups are done"));
    EXPECT_EQ(eng::GameObject::Find("LoadPopups"), nullptr);
}

}  // namespace
}  // namespace bm::app

namespace bm::app {
namespace {

struct HandOverCase {
    const char* name;
    bool campaign;   // whether the service has an offer to show
};
void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

// Builds on SplashSettings because the chain moves into the loading screen only through a settings
// file.
class OfferInTheLoadingScreen : public SplashSettings, public ::testing::WithParamInterface<HandOverCase> {};

// The offer is due (the count reads 3 by the time the loading screen asks); whether or not one is
// shown, the loading screen's wait ends.
TEST_P(OfferInTheLoadingScreen, TheWaitEndsWhetherTheOfferShowsOrNot) {
    UseSettings(R"({"showPopupsInNextScene": true})");
    eng::PlayerPrefs::SetInt("PlayerAge", 30);
    eng::PlayerPrefs::SetInt("HasShownGDPR", 1);
    eng::PlayerPrefs::SetInt("TutorialFinished", 1);
    // One below the due count on purpose. This path tests the count after raising it, so a stored
    // 2 is read as 3, whereas CrossPromoStep needs a stored 3.
    eng::PlayerPrefs::SetInt("MySessions", 2);
    if (GetParam().campaign) crosspromotest::StoreOfflineOffer();
    Boot(eng::TimeSpan::Zero());
    // Waits for the log line and not for the controller's end, since the release of the loading
    // screen is what is tested. If the wait hung, the loop would give up after 900 frames and the
    // check below would fail.
    for (int i = 0; i < 30 * 30 && !log->Contains("The splash's popups are done"); ++i) {
        engine->Step();
        Watch();
    }
    EXPECT_TRUE(log->Contains("willShowCrossPromo : True, MySessions: 3"));
    EXPECT_TRUE(log->Contains("The splash's popups are done"));
    // Without a campaign the offer is still due, as the log line above requires, but no item may
    // appear.
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "offer shown") != steps.end(), GetParam().campaign);
    engine->Step();
    EXPECT_EQ(eng::GameObject::FindObjectOfType<SplashScreenController>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferInTheLoadingScreen,
                         ::testing::Values(HandOverCase{"shown", true}, HandOverCase{"nothingToShow", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::app
