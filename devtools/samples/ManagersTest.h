#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ads/PlacementReward.h"

namespace bm {

struct RewardResponse;

// A developer's panel of the root object's managers, its operations bound to buttons of a test
// scene: ads, the rate-the-game prompt, a notification, screenshots, sounds, popups, the pointer
// overlay, a login event, interface particles and the store country. Each writes to the log.
class ManagersTest : public eng::Component {
public:
    eng::Ref<eng::Button> videoAdButton;
    eng::Ref<eng::Text> videoAdTitle;
    std::string targetSprite;
    uint64_t adaptiveAudio01 = 0;
    uint64_t adaptiveAudio02 = 0;

    void CallRateMePopup();
    void CallNotification();
    void TakeScreenshoot();
    void TakePortionShoot();
    void TakeSecondCameraShoot();
    void PlayBGM(const std::string& musicName);
    void StopAll();
    void PlayAdaptiveSoundOne();
    void PlayAdaptiveTwo();
    void ShowVideoAd(const std::string& placementName = "");
    void ShowInterstitial();
    void ShowOfferwall();
    void OpenSimpleAlert();
    void OpenAlertByName(const std::string& name);
    void OpenConfirmAlert();
    void OpenGeneralPopup(const std::string& popupname);
    void GetCountry();
    void TestPointers(bool status);
    void LogLoginEvent();
    void TestSpawnParticles();
    void LogFirEvent() {}
    void TestSaveManagerOnItem() {}

    static void OnAdVideoEnds(const PlacementReward& Placement, bool Completed);
    static void OnInterstitialLoaded();
    static void OnInterstitialOpen();
    static void OnInterstitialClosed(bool Completed);
    static void OnAlertOpen();
    static void OnAlertClosed();
    // Logs the first bundle of a reward answer; an answer without bundles logs "no bundle".
    static void OnPasswordSuccess(const RewardResponse& res);
    static void OnPasswordError();
    void OnVideoAvaible(bool avaible);

    std::string DisplayText() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Confirmation(const std::string& title, const std::string& message);
    static void OnConfirmationCancel();
    static void OnConfirmationAccept();
    static void OnModalConfirm();
    void WriteAvailability();

    eng::EventHandle availability = 0;
};

// The smallest ads panel: a rewarded video and an interstitial through the ads facade.
class test : public eng::Component {
public:
    void onClickRewarded(const std::string& placementName = "");
    void onClickInstertitial();
};

}  // namespace bm
