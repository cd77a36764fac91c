/*
 * Fills a popup with a reward amount and pays it out when a rewarded video completes.
 * SetOnAdSuccess stores the callback and currency type, and SetPopup works out the amount and
 * icons from that type. A click on the ads button sets isLockedByAds, disables both buttons and
 * starts the video; OnAdCompleted clears the lock on either outcome. While the lock is set, Close
 * and Unpresent do nothing, so the popup is still there to receive the result.
 */
#include "shell/popups/CurrencyPopup.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "services/Quarn.h"
#include "services/ads/ToolAdsManager.h"
#include "services/popups/ButtonBinding.h"
#include "shell/ads/ProjectAdsManager.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {
namespace {

// Gives -1 without an ads service, a value below both thresholds in SetPopup, so the fallback
// amounts apply.
int PlacementValue(const char* placement) {
    ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>();
    return ads != nullptr ? ads->GetRewardVideoAd(placement) : -1;
}

CurrencyUIService* CurrencyBar() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    GlobalCanvasManager* canvas = refs != nullptr ? refs->GlobalCanvas() : nullptr;
    return canvas != nullptr ? dynamic_cast<CurrencyUIService*>(canvas->Currency()) : nullptr;
}

}  // namespace

// Widened to long long before abs, since the lowest int has no positive counterpart in int. A
// comma goes in wherever the digits left are a multiple of three: for 12345 that is at i = 2, with
// three left, giving "12,345". The sign is added last so that it is not counted as a digit.
std::string CurrencyPopup::GroupThousands(int value) {
    const std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

void CurrencyPopup::Start() {
    ProjectPopup::Start();
    if (adsButton) BindClick<CurrencyPopup, &CurrencyPopup::OnAdsButton>(*adsButton, this);
}

void CurrencyPopup::SetOnAdSuccess(OnAdSuccess onAdSuccess, CurrencyTypes type) {
    onAdSuccessCallback = std::move(onAdSuccess);
    currencyType = type;
    SetPopup();
}

// A ticket value below 2 becomes 1 and a soft value of 0 or less becomes 50. Hard currency has no
// placement here: it keeps the current reward and leaves the icons as they are.
void CurrencyPopup::SetPopup() {
    if (currencyType == CurrencyTypes::Ticket) {
        const int r = PlacementValue(TicketPlacement);
        reward = r >= 2 ? r : 1;
    } else if (currencyType == CurrencyTypes::Soft) {
        const int r = PlacementValue(SoftPlacement);
        reward = r > 0 ? r : 50;
    }
    if (amountGtx) amountGtx->text = "+" + GroupThousands(reward);
    if (currencyType == CurrencyTypes::Hard) return;
    CurrencyUIService* bar = CurrencyBar();
    if (bar == nullptr) return;
    const bool ticket = currencyType == CurrencyTypes::Ticket;
    if (currencyIcon) currencyIcon->sprite = ticket ? bar->ticketCurrencySprite : bar->softCurrencySprite;
    if (currencyIconOutline)
        currencyIconOutline->sprite = ticket ? bar->ticketCurrencyOutlineSprite : bar->softCurrencyOutlineSprite;
}

void CurrencyPopup::SetButtonsInteractable(bool interactable) {
    if (adsButton) adsButton->interactable = interactable;
    if (closeButton) closeButton->interactable = interactable;
}

void CurrencyPopup::OnAdsButton() {
    if (isLockedByAds) return;
    isLockedByAds = true;
    SetButtonsInteractable(false);
    eng::Log::Info("<color=orange>SHOW VIDEO AD: </color> from CurrencyPopup");
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    ProjectAdsManager* placements = refs != nullptr ? refs->Ads() : nullptr;
    // The video may end after the popup is gone, so the callback holds a Ref and tests it instead
    // of using a raw this.
    const eng::Ref<CurrencyPopup> self(this);
    auto onEnd = [self](PlacementReward placementReward, bool completed) {
        if (self) self->OnAdCompleted(std::move(placementReward), completed);
    };
    if (placements == nullptr) {
        eng::Log::Warning("No ad placements in the registry; the currency video is not shown");
        // Ends the attempt through the same path as an unfinished video, which releases the lock
        // and enables the buttons again; returning alone would leave the popup impossible to
        // close.
        onEnd(PlacementReward{}, false);
        return;
    }
    placements->ShowCurrency(onEnd, CurrencyTypeName(currencyType));
}

void CurrencyPopup::OnAdCompleted(PlacementReward, bool completed) {
    // Cleared before anything else, because the Unpresent call below returns early while the lock
    // is set.
    isLockedByAds = false;
    eng::Log::Info("<color=orange>ON AD COMPLETED (executed): </color> from CurrencyPopup");
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    PartnerAnalyticsManager* analytics = refs != nullptr ? refs->Analytics() : nullptr;
    const std::string rewardType = CurrencyTypeName(currencyType) + "_currency";
    if (completed) {
        eng::Log::Info("<color=orange>ON AD COMPLETED (completed=true): </color> from CurrencyPopup");
        // The member is emptied before the call, so a second completion finds no callback and
        // cannot pay the reward again, and a callback that sets a new one does not have it wiped
        // afterwards.
        if (OnAdSuccess callback = std::exchange(onAdSuccessCallback, nullptr))
            callback(reward, currencyType, currencyIconObject.Get());
        if (analytics) analytics->Send_Ad_Watched_CurrencyAds_Analytic(std::to_string(reward), true, rewardType);
        SetButtonsInteractable(true);
        Unpresent();
        return;
    }
    // An unfinished video leaves the callback and the popup in place, so the player can press the
    // button again for the same reward.
    eng::Log::Info("<color=orange>ON AD COMPLETED (completed=false): </color> from CurrencyPopup");
    SetButtonsInteractable(true);
    if (analytics) analytics->Send_Ad_Watched_CurrencyAds_Analytic(std::to_string(reward), false, rewardType);
}

void CurrencyPopup::Close() {
    if (isLockedByAds) return;
    ProjectPopup::Close();
}

// The stack must not drop the popup while its close is refused.
void CurrencyPopup::Unpresent() {
    if (isLockedByAds) return;
    ProjectPopup::Unpresent();
}

}  // namespace bm
