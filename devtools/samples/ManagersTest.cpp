#include "devtools/samples/ManagersTest.h"

#include "activities/share/ShareManager.h"
#include "devtools/DebugOverlays.h"
#include "economy/trading/ServiceCallbacks.h"
#include "online/backend/FirebaseManager.h"
#include "online/http/RewardResponse.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "services/Quarn.h"
#include "services/ads/ToolAdsManager.h"
#include "services/audio/ToolAudioManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/particles/ParticleController.h"
#include "services/popups/AlertPopup.h"
#include "services/popups/ConfirmationPopup.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/PopupNavigationController.h"
#include "services/rateme/RateMeManager.h"

namespace bm {
namespace {

void PopTop() {
    if (PopupNavigationController* popups = Quarn::PopUp()) popups->PopNavigationItem();
}

void CloseEverything() {
    if (PopupNavigationController* popups = Quarn::PopUp()) popups->CloseAll();
}

void SetText(eng::Text* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void ShowVideo(const std::string& placementName) {
    if (ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>())
        ads->ShowVideoAd([](PlacementReward reward, bool completed) { ManagersTest::OnAdVideoEnds(reward, completed); },
                         placementName);
}

void LoadInterstitial() {
    if (ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>())
        ads->LoadInterstitial(&ManagersTest::OnInterstitialLoaded, &ManagersTest::OnInterstitialOpen,
                              &ManagersTest::OnInterstitialClosed);
}

}  // namespace

std::string ManagersTest::DisplayText() const { return gameObject()->name + " (ManagersTest)"; }

void ManagersTest::Start() {
    // Never the editor here: the button follows availability from the first frame.
    if (videoAdButton && videoAdTitle) {
        videoAdButton->SetInteractable(false);
        WriteAvailability();
    }
    adaptiveAudio01 = 0;
    adaptiveAudio02 = 0;
    if (ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>()) {
        const eng::Ref<ManagersTest> self(this);
        availability = ads->onVideoAdAvaible.Add([self](bool avaible) {
            if (ManagersTest* panel = self.Get()) panel->OnVideoAvaible(avaible);
        });
    }
    eng::Log::Info(DisplayText() + "Play Music");
}

void ManagersTest::OnDisable() {
    if (ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>()) ads->onVideoAdAvaible.Remove(availability);
    availability = 0;
}

void ManagersTest::WriteAvailability() {
    const ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>();
    SetText(videoAdTitle.Get(), std::string("Reward Avaible : ") + TrueFalse(ads != nullptr && ads->IsAdAvaible()));
}

void ManagersTest::OnVideoAvaible(bool avaible) {
    if (!videoAdButton) return;
    videoAdButton->SetInteractable(avaible);
    WriteAvailability();
}

void ManagersTest::CallRateMePopup() {
    if (RateMeManager* rate = Quarn::RateMe()) rate->AskForReviewNow();
}

void ManagersTest::CallNotification() {
    if (NotificationManager* notifications = Quarn::Notifications())
        notifications->CreateNotification(30, "Custom Notification 01", "Rirezururizedi", "daily_notify", "");
}

void ManagersTest::TakeScreenshoot() {
    if (auto* share = Quarn::Share<ShareManager>()) share->TakeFullScreenshoot();
}
void ManagersTest::TakePortionShoot() {
    if (auto* share = Quarn::Share<ShareManager>()) share->TakeRectTransformScreenshoot();
}
void ManagersTest::TakeSecondCameraShoot() {
    if (auto* share = Quarn::Share<ShareManager>()) share->TakeSecondCameraScreenshoot();
}

void ManagersTest::PlayBGM(const std::string& musicName) {
    if (ToolAudioManager* audio = Quarn::AudioManager()) audio->PlaySoundOneShotByName(musicName, true);
}

void ManagersTest::StopAll() {
    if (ToolAudioManager* audio = Quarn::AudioManager()) audio->StopMusic();
}

void ManagersTest::PlayAdaptiveSoundOne() {
    if (ToolAudioManager* audio = Quarn::AudioManager()) adaptiveAudio01 = audio->PlayAdaptiveSound("Adaptive01", adaptiveAudio02);
}

void ManagersTest::PlayAdaptiveTwo() {
    if (ToolAudioManager* audio = Quarn::AudioManager()) adaptiveAudio02 = audio->PlayAdaptiveSound("Adaptive02", adaptiveAudio01);
}

void ManagersTest::ShowVideoAd(const std::string& placementName) { ShowVideo(placementName); }
void ManagersTest::ShowInterstitial() { LoadInterstitial(); }

void ManagersTest::ShowOfferwall() {
    if (ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>()) ads->ShowOfferwall(nullptr);
}

void ManagersTest::OpenSimpleAlert() {
    PopupNavigationController* popups = Quarn::PopUp();
    ModalPopup* alert = popups != nullptr ? popups->GetPopup<ModalPopup>("LanguageModalPopup") : nullptr;
    if (alert == nullptr) return;
    alert->SetOpenCloseCallbacks(&ManagersTest::OnAlertOpen, &ManagersTest::OnAlertClosed);
    alert->SetOnAccept(&PopTop);
    popups->PushNavigationItem(alert);
}

void ManagersTest::OpenAlertByName(const std::string& name) {
    PopupNavigationController* popups = Quarn::PopUp();
    ModalPopup* alert = popups != nullptr ? popups->GetPopup<ModalPopup>(name) : nullptr;
    if (alert == nullptr) return;
    alert->SetOnAccept(&PopTop);
    popups->PushNavigationItem(alert);
}

void ManagersTest::OpenGeneralPopup(const std::string& popupname) {
    PopupNavigationController* popups = Quarn::PopUp();
    ModalWithClosePopup* popup = popups != nullptr ? popups->GetPopup<ModalWithClosePopup>(popupname) : nullptr;
    if (popup == nullptr) return;
    popup->SetOnAccept(&PopTop);
    popup->SetonClose(&PopTop);
    popups->PushNavigationItem(popup);
}

void ManagersTest::Confirmation(const std::string& title, const std::string& message) {
    PopupNavigationController* popups = Quarn::PopUp();
    ConfirmationPopup* confirm = popups != nullptr ? popups->GetPopup<ConfirmationPopup>() : nullptr;
    if (confirm == nullptr) return;
    confirm->SetOnAccept(&ManagersTest::OnConfirmationAccept);
    confirm->SetOnCancel(&ManagersTest::OnConfirmationCancel);
    SetText(confirm->title(), title);
    SetText(confirm->message(), message);
    SetText(confirm->cancelTitle(), "No");
    SetText(confirm->acceptTitle(), "Yes");
    popups->PushNavigationItem(confirm);
}

void ManagersTest::OpenConfirmAlert() { Confirmation("Anuncio", "¿Quieres ver un anuncio?"); }
void ManagersTest::GetCountry() { Confirmation("Pais", StoreContryDetection::GetISOStoreCountry()); }

void ManagersTest::OnConfirmationCancel() {
    eng::Log::Info("Confirmation Cancel");
    PopTop();
}

void ManagersTest::OnConfirmationAccept() {
    PopupNavigationController* popups = Quarn::PopUp();
    ModalPopup* modal = popups != nullptr ? popups->GetPopup<ModalPopup>() : nullptr;
    if (modal == nullptr) return;
    modal->SetOpenCloseCallbacks([] { eng::Log::Info("Modal on Open"); }, [] { eng::Log::Info("Modal on Close"); });
    modal->SetOnAccept(&ManagersTest::OnModalConfirm);
    SetText(modal->title(), "Modal Dialog");
    SetText(modal->message(),
            "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et "
            "dolore magna aliqua. ");
    popups->PushNavigationItem(modal);
}

void ManagersTest::OnModalConfirm() {
    PopupNavigationController* popups = Quarn::PopUp();
    ConfirmationPopup* confirm = popups != nullptr ? popups->GetPopup<ConfirmationPopup>() : nullptr;
    if (confirm == nullptr) return;
    confirm->SetOnAccept(&CloseEverything);
    confirm->SetOnCancel(&CloseEverything);
    popups->PushNavigationItem(confirm);
    confirm->SetOpenCloseCallbacks(nullptr, nullptr);
    SetText(confirm->title(), "From Resources");
    SetText(confirm->message(), "Item dinamicaly instantiated from resources");
    SetText(confirm->acceptTitle(), "OK");
    SetText(confirm->cancelTitle(), "Buuu");
}

void ManagersTest::TestPointers(bool status) { PointerInput::SetActive(status, false); }

void ManagersTest::LogLoginEvent() {
    if (FirebaseManager::AnalyticsInitialized()) FirebaseManager::EventLogin();
}

void ManagersTest::TestSpawnParticles() {
    if (ParticleController* particles = Quarn::ParticleController())
        particles->SpawnBunch(10, transform().position() + eng::Vector3::forward(), targetSprite,
                              ParticleController::eParticleTarget::coins, 0.05f);
}

void ManagersTest::OnAdVideoEnds(const PlacementReward&, bool Completed) {
    eng::Log::Info(std::string("Video Reward: ") + TrueFalse(Completed));
}
void ManagersTest::OnInterstitialLoaded() { eng::Log::Info("Interstitial Loaded!"); }
void ManagersTest::OnInterstitialOpen() { eng::Log::Info("Interstitial Reward!"); }
void ManagersTest::OnInterstitialClosed(bool) { eng::Log::Info("Interstitial Closed!"); }
void ManagersTest::OnAlertOpen() { eng::Log::Info("On Alert Opened"); }
void ManagersTest::OnAlertClosed() { eng::Log::Info("On Alert Closed"); }

void ManagersTest::OnPasswordSuccess(const RewardResponse& res) {
    // An answer that grants nothing has no first bundle to show.
    if (!res.bundles || res.bundles->empty()) {
        eng::Log::Info("Success : no bundle");
        return;
    }
    const RewardResponseData& first = res.bundles->front();
    eng::Log::Info("Success : " + first.reward_name);
    eng::Log::Info("Quantity : " + std::to_string(first.quantity));
    eng::Log::Info("Message : " + first.reply);
}

void ManagersTest::OnPasswordError() { eng::Log::Info("Password Error"); }

void test::onClickRewarded(const std::string& placementName) { ShowVideo(placementName); }
void test::onClickInstertitial() { LoadInterstitial(); }

}  // namespace bm
