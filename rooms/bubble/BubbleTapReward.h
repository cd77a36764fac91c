#pragma once
#include <string>

#include "framework/save/PersistentVariable.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "rooms/mainroom/MainRoomController.h"

namespace bm {

class RewardsManager;
class RewardedVideoAds;
struct PlacementReward;

// A reward bubble that floats across the main room's interface once a day while a rewarded video
// is available. A watched video pops it and grants a random wearable; it then stays away for
// `hoursToReload` hours by the game clock, also across restarts. The main room reads its record
// while it loads and starts it when it opens.
class BubbleTapReward : public eng::Component, public RoomBubbleReward {
public:
    struct BubbleTapRewardSaveData {
        std::string version = "1.0";
        std::string _reloadTime;   // from when the bubble may show again; a new record holds the minimum

        BubbleTapRewardSaveData();
        eng::DateTime reloadTime() const;
        void SetReloadTime(eng::DateTime value);
    };

    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::RectTransform> bubble;
    eng::Ref<eng::RectTransform> pointA;
    eng::Ref<eng::RectTransform> pointB;
    float hoursToReload = 24.f;
    float sinAmplitude = 100.f;
    float sinFrecuency = 1.f;
    float translationSpeed = 0.05f;

    eng::Ref<RewardsManager> rewardsManager;   // the single rewards manager when unset
    RewardedVideoAds* ads = nullptr;            // the registered rewarded videos when unset

    PersistentVariable<std::string> rawData{"74e7bb54-54c3-4ded-b0da-80ca4ce62c70", "User", "BubbleReward"};

    void LoadData() override;
    void Init() override;
    void ShowVideo();   // the bubble's button
    void OnAdCompleted(const PlacementReward& placementReward, bool completed);

    const BubbleTapRewardSaveData& PlantSaveData() const { return saveData; }
    bool IsActive() const { return isActive; }
    bool IsLockedByAds() const { return isLockedByAds; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Claim();
    void SetActive(bool value);
    void ReadSaveData();
    void WriteSaveData();
    // A reload time stored while the device's clock was ahead comes at most hoursToReload from now.
    void HoldReloadTime();
    RewardedVideoAds* Videos() const;
    eng::Routine TimerEnumerator();

    BubbleTapRewardSaveData saveData;
    bool isActive = false;
    bool isLockedByAds = false;
    float time = 0.f;
};
ENG_RECORD(BubbleTapReward::BubbleTapRewardSaveData, version, _reloadTime);

}  // namespace bm
