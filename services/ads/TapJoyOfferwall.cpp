/*
 * Connects to the offerwall service and turns its events into log lines, a saved balance and two
 * events of its own. Start hooks the handlers first and then launches the delayed connection, so
 * no answer arrives unheard. ShowOfferwall only asks for content; the wall opens later, when the
 * service's answer reaches RequestSucceeded. Balance requests made on connection, on focus and
 * after a completed video all end in one handler, which saves the number to PlayerPrefs.
 * videoCompleted carries the outcome of a video from its own events to the dismissal that follows.
 */
#include "services/ads/TapJoyOfferwall.h"

#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace bm {

void TapJoyOfferwall::Awake() {
    // A child lives as long as its root does.
    if (gameObject()->Parent() == nullptr) eng::DontDestroyOnLoad(gameObject());
}

void TapJoyOfferwall::Start() {
    Subscribe();
    StartRoutine(WaitToInitializeTapjoy());
}

// Runs as a coroutine, so Start returns at once and the rest happens 3 seconds later. A service
// that is connected by then is left as it is, and the settings are not read.
eng::Routine TapJoyOfferwall::WaitToInitializeTapjoy() {
    co_await eng::WaitForSeconds{ConnectDelaySeconds};
    if (eng::OfferwallService::IsConnected()) co_return;
    const auto settings = eng::Resources::LoadJson(SettingsPath);
    // The order of the tests matters: the value is read only once the record is known to be an
    // object that holds the key as a string.
    if (settings && settings->is_object() && settings->contains("sdkKey") && (*settings)["sdkKey"].is_string())
        sdkKey = (*settings)["sdkKey"].get<std::string>();
    else eng::Log::Warning(std::string("The offerwall key is missing from ") + SettingsPath);
    eng::OfferwallService::Connect(sdkKey);
}

void TapJoyOfferwall::Subscribe() {
    using S = eng::OfferwallService;
    using P = eng::OfferwallPlacement;
    // The handles are stored in the component because several handlers capture this and must not
    // outlive it.
    auto& s = serviceAnswers;
    s.push_back(S::OnConnectSuccess().Subscribe([] {
        eng::Log::Info("Connect Success");
        S::GetCurrencyBalance();
    }));
    s.push_back(S::OnConnectFailure().Subscribe([](const std::string& e) { eng::Log::Info("Connect Failed: " + e); }));
    s.push_back(S::OnRequestSuccess().Subscribe([this](const P& p, bool content) { RequestSucceeded(p, content); }));
    s.push_back(S::OnRequestFailure().Subscribe([this](const P& p, const std::string& error) {
        eng::Log::Info("Request failed for " + p.name + ": " + error);
        // The loaded event is raised for a failed request too, so a listener cannot take it as
        // proof that there is content.
        if (p.name == PlacementName && !onOfferwallLoadedS.Empty()) onOfferwallLoadedS.Invoke();
    }));
    s.push_back(S::OnContentReady().Subscribe([](const P& p) { eng::Log::Info("Content ready for " + p.name); }));
    s.push_back(S::OnContentShow().Subscribe([](const P& p) { eng::Log::Info("Content shown for " + p.name); }));
    s.push_back(S::OnContentDismiss().Subscribe([this](const P& p) {
        eng::Log::Info("Content dismissed for " + p.name);
        // A refresh is asked for only if the last video ran to its end. Start, complete, dismiss
        // asks for the balance; start, error, dismiss does not.
        if (videoCompleted) S::GetCurrencyBalance();
    }));
    s.push_back(S::OnPurchaseRequest().Subscribe([](const P& p, const eng::OfferwallActionRequest& r, const std::string& product) {
        eng::Log::Info("Purchase request for " + p.name + ": " + product);
        // Completing the request is the whole answer given here; the product goes only to the log.
        S::CompleteActionRequest(r);
    }));
    s.push_back(S::OnRewardRequest().Subscribe(
        [](const P& p, const eng::OfferwallActionRequest& r, const std::string& item, int quantity) {
            eng::Log::Info("Reward request for " + p.name + ": " + item + " x" + std::to_string(quantity));
            S::CompleteActionRequest(r);
        }));
    s.push_back(S::OnVideoStart().Subscribe([this](const P& p) {
        videoCompleted = false;
        eng::Log::Info("Video started for " + p.name);
    }));
    s.push_back(S::OnVideoError().Subscribe([this](const P& p, const std::string&) {
        videoCompleted = false;
        eng::Log::Info("Video failed for " + p.name);
    }));
    s.push_back(S::OnVideoComplete().Subscribe([this](const P& p) {
        videoCompleted = true;
        eng::Log::Info("Video completed for " + p.name);
    }));
    s.push_back(S::OnGetCurrencyBalanceResponse().Subscribe([](const std::string& currency, int balance) {
        eng::Log::Info("Balance of " + currency + ": " + std::to_string(balance));
        // The service's balance replaces the saved one and is not added to it: 40 saved and 55
        // reported leaves 55.
        eng::PlayerPrefs::SetInt(BalanceKey, balance);
    }));
    s.push_back(S::OnGetCurrencyBalanceFailure().Subscribe([](const std::string& e) { eng::Log::Info("Balance failed: " + e); }));
    s.push_back(S::OnEarnedCurrency().Subscribe([this](const std::string& currency, int amount) {
        eng::Log::Info("Earned " + std::to_string(amount) + " " + currency);
        // The amount is passed on unfiltered; ToolAdsManager drops zero and negative ones.
        onOfferwallCreditAvaible.Invoke(amount);
    }));
    s.push_back(S::OnAwardCurrencyResponse().Subscribe([](const std::string& currency, int balance) {
        eng::Log::Info("Awarded " + currency + ", balance " + std::to_string(balance));
    }));
    s.push_back(S::OnAwardCurrencyFailure().Subscribe([](const std::string& e) { eng::Log::Info("Award failed: " + e); }));
    s.push_back(S::OnSpendCurrencyResponse().Subscribe([](const std::string& currency, int balance) {
        eng::Log::Info("Spent " + currency + ", balance " + std::to_string(balance));
    }));
    s.push_back(S::OnSpendCurrencyFailure().Subscribe([](const std::string& e) { eng::Log::Info("Spend failed: " + e); }));
    s.push_back(eng::SceneManager::sceneLoaded().Subscribe(
        [this](eng::Scene& scene, eng::LoadSceneMode) { oldLevel = scene.buildIndex(); }));
}

void TapJoyOfferwall::RequestSucceeded(const eng::OfferwallPlacement& placement, bool contentAvailable) {
    // ShowOfferwall tests the same flag, but this answer comes later, so it is tested again before
    // anything is shown.
    if (PrivacyFlags::IsMinor()) return;
    if (!contentAvailable) {
        eng::Log::Info("No content available for " + placement.name);
        return;
    }
    eng::Log::Info("Content available for " + placement.name);
    if (placement.name != PlacementName) return;
    // Listeners run before ShowContent, so what they do on this event happens ahead of the wall
    // opening.
    if (!onOfferwallLoadedS.Empty()) onOfferwallLoadedS.Invoke();
    eng::Log::Info(":::: Show offerwall immediately ::::");
    eng::OfferwallService::ShowContent(placement);
}

void TapJoyOfferwall::ShowOfferwall() {
    if (PrivacyFlags::IsMinor()) return;
    if (offerwallPlacement) {
        eng::OfferwallService::RequestContent(*offerwallPlacement);
        eng::Log::Info("OPEN OFFERWALL 1");
        return;
    }
    // The placement is created on the first request and reused by later ones, which take the
    // branch above. If creation gives nothing, the member stays empty and the next call tries
    // again.
    offerwallPlacement = eng::OfferwallService::CreatePlacement(PlacementName);
    if (!offerwallPlacement) {
        eng::Log::Info("CANT CONNECT TO OFFERWALL");
        return;
    }
    eng::OfferwallService::RequestContent(*offerwallPlacement);
    eng::Log::Info("OPEN OFFERWALL 2");
}

void TapJoyOfferwall::OnApplicationFocus(bool focused) {
    // Only gaining focus matters. The answer comes through the balance handlers in Subscribe,
    // which save it or log the failure.
    if (focused) eng::OfferwallService::GetCurrencyBalance();
}

}  // namespace bm
