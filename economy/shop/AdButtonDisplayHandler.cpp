/*
 * Keeps one offer's texts and its count of remaining videos in step with a refill date. Enabling
 * the object loads the stored record into Save, draws it once and starts a repeating timer. Each
 * tick works out the time left, refills the allowance once the date has passed and redraws.
 * Everything here works on the Save copy, which reaches the ads save manager only through
 * SaveButtonData, so a change to Save has to be followed by that call.
 */
#include "economy/shop/AdButtonDisplayHandler.h"

#include "framework/clock/NTimeManager.h"
#include "framework/clock/TimerUtils.h"
#include "framework/save/ValueText.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "services/Quarn.h"
#include "services/ads/ToolAdsManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/timers/TimersManager.h"

namespace bm {
namespace {

ADsSaveDataManager* AdsSave() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    SaveDataManager* saves = refs != nullptr ? refs->SaveData() : nullptr;
    return saves != nullptr ? saves->ADs() : nullptr;
}

// Prefers the manager held by the project references and falls back to the singleton; the caller
// still checks the result for null.
TimersManager* Timers() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs != nullptr && refs->Timers() != nullptr) return refs->Timers();
    return TimersManager::Instance();
}

}  // namespace

void AdButtonDisplayHandler::OnEnable() { SetButton(); }

void AdButtonDisplayHandler::SetButton() {
    ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>();
    const int reward = ads != nullptr ? ads->GetRewardVideoAd(rewardVideoAdKey) : -1;
    for (const eng::Ref<eng::Text>& text : productQuantityText)
        if (text) text->text = "+" + std::to_string(reward);
    ADsSaveDataManager* saves = AdsSave();
    std::optional<ADSave> saved = saves != nullptr ? saves->GetADSave(adType) : std::nullopt;
    // A missing save manager and a missing record both end in a default record, so the offer can
    // be drawn either way.
    Save = saved ? *saved : ADSave{};
    ShowCount();
    OnTimerTick();
    if (TimersManager* timers = Timers()) {
        const TimerCallback tick = TimerCallback::Method(this, &AdButtonDisplayHandler::OnTimerTick);
        // SetButton runs on each enabling, so the earlier tick is cleared before a new one is set.
        timers->ClearTimer(tick);
        timers->SetLoopableTimer(this, TickSeconds, tick);
    }
}

void AdButtonDisplayHandler::OnTimerTick() {
    // An unreadable date counts as long past, so the allowance refills rather than never.
    eng::DateTime next = ValueText::ParseDateTime(Save.NextRefresDate).value_or(eng::DateTime::MinValue());
    // A refill stored while the device's clock was ahead comes at most one period from now.
    if (TimerUtils::HoldStoredWait(next, NTimeManager::CurrentTime(), eng::TimeSpan::FromHours(refreshRateInHours))) {
        Save.NextRefresDate = ValueText::ToText(next);
        SaveButtonData();
    }
    // The clock is read 0.1 s late on purpose: with next at 12:00:00.00 and the time at
    // 12:00:00.05, remaining is still 0.05 s and the refill waits for a later tick.
    const eng::TimeSpan remaining = next - (NTimeManager::CurrentTime() - eng::TimeSpan::FromSeconds(RefillDelaySeconds));
    if (reloadTimeText) reloadTimeText->text = TimersManager::GetRemainingTimeForSpan(remaining);
    // Refilled before the count is shown, so a first opening shows the full allowance at once.
    if (remaining < eng::TimeSpan::Zero()) OnTimeUp();
    ShowCount();
    if (eng::GameObject* frame = CountdownFrame()) frame->SetActive(Save.AvailableAds != maxWatchNumber);
}

// Counts the new period from now, not from the old date, so periods missed while away do not add
// up: a 24-hour offer refilled at 15:00 is next due at 15:00 the following day.
void AdButtonDisplayHandler::OnTimeUp() {
    Save.NextRefresDate = ValueText::ToText(NTimeManager::CurrentTime().AddHours(refreshRateInHours));
    Save.AvailableAds = maxWatchNumber;
    Save.AdType = adType;
    SaveButtonData();
}

void AdButtonDisplayHandler::SaveButtonData() {
    if (ADsSaveDataManager* saves = AdsSave()) saves->SaveData(Save);
    else eng::Log::Warning("<color=red>ADS:</color> no ads save manager; the offer's allowance is not kept");
}

eng::GameObject* AdButtonDisplayHandler::CountdownFrame() const {
    return reloadTimeText ? reloadTimeText->gameObject()->Parent() : nullptr;
}

void AdButtonDisplayHandler::ShowCount() {
    if (countText) countText->text = std::to_string(Save.AvailableAds) + "/" + std::to_string(maxWatchNumber);
}

}  // namespace bm
