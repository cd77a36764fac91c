#include "services/ads/AdsManager.h"

#include "framework/utils/AnalyticsEvents.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/engine/Audio.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

namespace bm {
namespace {

constexpr float PollSeconds = 5.f;

AdPlacement FromService(const eng::AdPlacementInfo& info) {
    return AdPlacement{info.placementName, info.rewardName, info.rewardAmount};
}

}  // namespace

void AdsManager::Awake() {
    serviceAnswers.push_back(eng::AdMediation::OnVideoAvailabilityChanged().Subscribe([this](bool available) {
        adReady = available;
        if (available) onAdAvaible.Invoke(true);
    }));
    serviceAnswers.push_back(eng::AdMediation::OnVideoRewarded().Subscribe(
        [this](const eng::AdPlacementInfo& info) { granted = FromService(info); }));
    serviceAnswers.push_back(eng::AdMediation::OnVideoClosed().Subscribe([this] {
        if (!playing) return;
        RestoreAfterVideo();
        if (granted) {
            endCountdown = EndReportDelay;
            return;
        }
        playing = false;
        Report(AdPlacement{}, false, std::nullopt);
    }));
    serviceAnswers.push_back(eng::AdMediation::OnVideoShowFailed().Subscribe([this](const eng::AdError& error) {
        if (!playing) return;
        playing = false;
        RestoreAfterVideo();
        Report(AdPlacement{}, false, AdErrorInfo{error.description, error.code});
    }));
    serviceAnswers.push_back(eng::AdMediation::OnInterstitialLoaded().Subscribe([this] {
        interstitialReady = true;
        onInterstitialLoaded.Invoke();
    }));
    serviceAnswers.push_back(eng::AdMediation::OnInterstitialOpened().Subscribe([this] { onInterstitialOpened.Invoke(); }));
    serviceAnswers.push_back(eng::AdMediation::OnInterstitialClicked().Subscribe([this] { onInterstitialClicEvent.Invoke(); }));
    serviceAnswers.push_back(eng::AdMediation::OnInterstitialClosed().Subscribe([this] {
        interstitialReady = eng::AdMediation::IsInterstitialAvailable();
        onInterstitialClosed.Invoke(true, std::nullopt);
    }));
    serviceAnswers.push_back(eng::AdMediation::OnInterstitialFailed().Subscribe([this](const eng::AdError& error) {
        onInterstitialClosed.Invoke(false, AdErrorInfo{error.description, error.code});
    }));
    adReady = eng::AdMediation::IsVideoAvailable();
    interstitialReady = false;
}

void AdsManager::Update() {
    const float dt = eng::Time::UnscaledDeltaTime();
    pollCountdown -= dt;
    if (pollCountdown <= 0.f) {
        pollCountdown = PollSeconds;
        const bool ready = eng::AdMediation::IsVideoAvailable();
        if (ready && !adReady) onAdAvaible.Invoke(true);
        adReady = ready;
    }
    if (endCountdown < 0.f) return;
    endCountdown -= dt;
    if (endCountdown > 0.f) return;
    endCountdown = -1.f;
    playing = false;
    AdPlacement placement = granted.value_or(AdPlacement{});
    granted.reset();
    Report(placement, true, std::nullopt);
    if (!onVideoAdHasEnded.Empty()) AnalyticsEvents::SendEvent(RevenueEvent, {{"Micros", placement.rewardAmount}});
}

void AdsManager::ShowVideo(const std::string& placementName) {
    requestedName = placementName;
    if (playing) return;
    if (!eng::AdMediation::IsVideoAvailable()) {
        onVideoAdHasEnded.Invoke(AdPlacement{}, false, NotReadyName, std::nullopt);
        return;
    }
    playing = true;
    granted.reset();
    savedVolume = eng::AudioListener::volume;
    eng::AudioListener::volume = 0.f;
    muted = true;
    eng::AdMediation::ShowRewardedVideo(placementName);
}

void AdsManager::Report(AdPlacement placement, bool completed, std::optional<AdErrorInfo> error) {
    onVideoAdHasEnded.Invoke(std::move(placement), completed, requestedName, std::move(error));
}

void AdsManager::RestoreAfterVideo() {
    if (!muted) return;
    muted = false;
    eng::AudioListener::volume = savedVolume;
}

void AdsManager::LoadInterstitial() {
    eng::Log::Info("AdsManager: loading an interstitial");
    eng::AdMediation::LoadInterstitial();
}

void AdsManager::ShowInsterstitial(const std::string& placement) {
    eng::Log::Info("AdsManager: showing an interstitial for " + placement);
    interstitialReady = false;
    eng::AdMediation::ShowInterstitial(placement);
}

void AdsManager::GetOfferWallCredits() { eng::AdMediation::QueryOfferwallCredits(); }

void AdsManager::CreateSegment(int level) {
    const bool minor = PrivacyFlags::IsMinor();
    eng::AdMediation::SetSegment(minor ? "minorUsers" : "adultUsers", level,
                                 eng::PlayerPrefs::GetInt(PrivacyFlags::PlayerAgeKey, PrivacyFlags::UnknownAge),
                                 eng::PlayerPrefs::GetInt("IsPayingUser", 0) != 0);
}

void TapJoyOfferwall::Awake() {
    serviceAnswers.push_back(eng::AdMediation::OnOfferwallCredit().Subscribe([this](int amount) {
        onOfferwallCreditAvaible.Invoke(amount);
    }));
    serviceAnswers.push_back(eng::AdMediation::OnOfferwallContent().Subscribe([this](bool) {
        if (!onOfferwallLoadedS.Empty()) onOfferwallLoadedS.Invoke();
    }));
}

void TapJoyOfferwall::ShowOfferwall() {
    if (PrivacyFlags::IsMinor()) return;
    eng::AdMediation::ShowOfferwall(PlacementName);
}

}  // namespace bm
