/*
 * Runs a bubble that pays out a reward after a watched video and then waits out a stored reload
 * time. LoadData belongs before Init, because the timer routine that Init starts goes by the
 * loaded record. About once a second that routine shows or hides the bubble, and Update moves it
 * while it shows. ShowVideo leads through OnAdCompleted to Claim, which stores the next reload
 * time and grants the reward.
 */
#include "rooms/bubble/BubbleTapReward.h"

#include <cmath>

#include "economy/rewards/RewardedVideoAds.h"
#include "economy/rewards/RewardsManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimerUtils.h"
#include "framework/save/ValueText.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bm {

BubbleTapReward::BubbleTapRewardSaveData::BubbleTapRewardSaveData() { SetReloadTime(eng::DateTime::MinValue()); }

eng::DateTime BubbleTapReward::BubbleTapRewardSaveData::reloadTime() const {
    // Text that cannot be parsed counts as the minimum time, so the bubble is due at once rather
    // than never.
    return ValueText::ParseDateTime(_reloadTime).value_or(eng::DateTime::MinValue());
}

void BubbleTapReward::BubbleTapRewardSaveData::SetReloadTime(eng::DateTime value) { _reloadTime = ValueText::ToText(value); }

void BubbleTapReward::Awake() { SetActive(false); }

void BubbleTapReward::SetActive(bool value) {
    isActive = value;
    time = 0.f;
    if (bubble) bubble->gameObject()->SetActive(value);
}

void BubbleTapReward::LoadData() {
    ReadSaveData();
    HoldReloadTime();
}

void BubbleTapReward::HoldReloadTime() {
    eng::DateTime reloadAt = saveData.reloadTime();
    // The timer comes through here on each tick; the early return keeps it from writing the record
    // every time.
    if (!TimerUtils::HoldStoredWait(reloadAt, NTimeManager::CurrentTime(), eng::TimeSpan::FromHours(hoursToReload))) return;
    saveData.SetReloadTime(reloadAt);
    WriteSaveData();
}

void BubbleTapReward::ReadSaveData() {
    const std::string text = rawData.Value();
    if (!text.empty()) {
        if (auto record = eng::RecordJson::FromJson<BubbleTapRewardSaveData>(text)) {
            saveData = *record;
            return;
        }
        // An unreadable record is logged and answered with a fresh one, so the bubble can show.
        eng::Log::Error("<color=red>BUBBLE REWARD:</color> the stored record could not be read; a new one is used");
    }
    saveData = BubbleTapRewardSaveData{};
    WriteSaveData();
}

void BubbleTapReward::WriteSaveData() { rawData.Value(eng::RecordJson::ToJson(saveData)); }

void BubbleTapReward::Init() { StartRoutine(TimerEnumerator()); }

RewardedVideoAds* BubbleTapReward::Videos() const { return ads ? ads : RewardedVideoAds::Current(); }

eng::Routine BubbleTapReward::TimerEnumerator() {
    for (long tick = 0;; ++tick) {
        HoldReloadTime();   // the device's clock may be put back while the room shows
        const double remaining = (saveData.reloadTime() - NTimeManager::CurrentTime()).TotalSeconds();
        if (remaining > 0) SetActive(false);
        else if (!isActive) SetActive(true);
        // Ad availability is asked on the first tick and then on every thirtieth. Without an ad
        // the bubble turns invisible but stays active, so its motion goes on.
        if (tick % 30 == 0 && canvasGroup) {
            RewardedVideoAds* videos = Videos();
            const bool available = videos && videos->IsAdAvailable();
            canvasGroup->interactable = available;
            canvasGroup->alpha = available ? 1.f : 0.f;
        }
        co_await eng::WaitForSeconds{1.f};
    }
}

void BubbleTapReward::Update() {
    if (!isActive || !bubble) return;
    time += eng::Time::DeltaTime();
    bubble->anchoredPosition = {0.f, sinAmplitude * std::sin(time * sinFrecuency)};
    if (!pointA || !pointB) return;
    // Moves back and forth between the points: r runs from 0 to 2 while p climbs from 0 to 1 and
    // falls again. At a speed of 0.05, time 30 gives r 1.5 and p 0.5, halfway on the return.
    const float r = std::fmod(time * translationSpeed, 2.f);
    const float p = 1.f - std::fabs(r - 1.f);
    const float ax = pointA->gameObject()->transform().position().x;
    const float bx = pointB->gameObject()->transform().position().x;
    eng::Transform& t = bubble->gameObject()->transform();
    const eng::Vector3 at = t.position();
    t.SetPosition({ax + (bx - ax) * p, at.y, at.z});
}

void BubbleTapReward::ShowVideo() {
    if (isLockedByAds || !isActive) return;
    isLockedByAds = true;
    eng::Log::Info("<color=orange>SHOW VIDEO AD: </color> from Bubble");
    // The video may outlast this component; the Ref is tested before the call back, so a destroyed
    // bubble is left alone.
    const eng::Ref<BubbleTapReward> self(this);
    RewardedVideoAds::Show(Videos(), true, [self](const PlacementReward& reward, bool completed) {
        if (self) self->OnAdCompleted(reward, completed);
    });
}

void BubbleTapReward::OnAdCompleted(const PlacementReward&, bool completed) {
    isLockedByAds = false;
    eng::Log::Info("<color=orange>ON AD COMPLETED (executed): </color> from Bubble");
    if (completed) Claim();
}

void BubbleTapReward::Claim() {
    // The wait is recorded before the grant, so it starts even when no rewards manager is found.
    saveData.SetReloadTime(NTimeManager::CurrentTime().AddHours(hoursToReload));
    WriteSaveData();
    SetActive(false);
    RewardsManager* rewards = rewardsManager ? rewardsManager.Get() : RewardsManager::Instance();
    if (rewards == nullptr) return;
    rewards->StartTransaction();
    rewards->AddRandomSellableReward(false, true);
    rewards->Commit();
}

}  // namespace bm
