/*
 * Lets a loading screen wait for the splash's popups and then removes the splash. Init must come
 * first: it stores the splash and subscribes to the offer's close, which sets startLoading.
 * WaitToShowPopups runs the popups, waits on that flag if an offer is showing, and destroys both
 * objects.
 */
#include "services/splash/LoadSplashPopupsController.h"

#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/splash/SplashScreenController.h"
#include "services/splash/StartupRules.h"

namespace bm {

void LoadSplashPopupsController::Init(SplashScreenController* splashScreenController) {
    _splashScreenController = splashScreenController;
    // offerClosed is an optional hook that may also return no event; either way startLoading is
    // then left for another caller to set.
    if (splashScreenController == nullptr || !splashScreenController->services.offerClosed) return;
    if (eng::Event<>* closed = splashScreenController->services.offerClosed()) {
        const eng::Ref<LoadSplashPopupsController> self(this);
        offerClosed = closed->Subscribe([self] {
            if (self) self->OnStartLoading();
        });
    }
}

eng::Routine LoadSplashPopupsController::WaitToShowPopups() {
    const std::shared_ptr<const BasicSetupData> data = BasicSetupData::Load();
    // With the setting off, the splash and this object are both left alive.
    if (!data->showPopupsInNextScene) co_return;

    const eng::Ref<SplashScreenController> splash = _splashScreenController;
    if (splash) co_await splash->LoadPopups();

    const int sessions = eng::PlayerPrefs::GetInt(SplashScreenController::MySessionsKey, 1);
    const bool willShowCrossPromo =
        CrossPromoDue(eng::PlayerPrefs::GetInt(SplashScreenController::TutorialFinishedKey, 0), sessions);
    // The same key is read with two defaults: with nothing stored, sessions is 1 while this reads
    // 0 and becomes true.
    const bool noCountYet = eng::PlayerPrefs::GetInt(SplashScreenController::MySessionsKey, 0) == 0;
    eng::Log::Info(std::string("willShowCrossPromo : ") + (willShowCrossPromo ? "True" : "False") +
                   ", MySessions: " + std::to_string(sessions));

    // Only a shown offer's close sets the flag; waiting when nothing was shown (a first launch, an
    // offer that could not be shown) would hold the loading screen for ever.
    if ((willShowCrossPromo || noCountYet) && splash && splash->OfferShown()) {
        // The flag stays set, so an offer closed before this point ends the wait at once.
        auto started = [this] { return startLoading; };
        co_await eng::WaitUntil{started};
    }

    // Checked again because the splash may have gone during the waits above.
    if (splash) eng::Destroy(splash->gameObject());
    eng::Destroy(gameObject());
}

eng::Routine LoadSplashPopupsController::WaitForSplashPopups() {
    if (HasInstance()) {
        co_await Instance()->WaitToShowPopups();
        co_return;
    }
    co_await eng::WaitUntil{&SplashScreenController::ChainDone};
}

}  // namespace bm
