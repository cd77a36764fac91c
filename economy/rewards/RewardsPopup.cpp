/*
 * Deals a paid batch out as a pile of cards and steps through them. Setup copies the batch and
 * fills the card slots, Next moves `index` forward until the last card closes the popup, and
 * DoubleReward runs a video that pays the front card's amount again. isLockedByAds ties these
 * together: while it is set, Next, Unpresent and Close refuse, so `index` still names the same
 * card when the video answers.
 */
#include "economy/rewards/RewardsPopup.h"

#include <utility>

#include "economy/rewards/RewardsManager.h"
#include "platform/core/Log.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {
namespace {

ProjectAudioManager* Audio() {
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs ? refs->Audio() : nullptr;
}

}  // namespace

void RewardsPopup::Start() {
    ProjectPopup::Start();
    // Wired here and not in Setup, which runs for each batch and would add the handlers again on a
    // reused popup.
    const eng::Ref<RewardsPopup> self(this);
    for (const auto& card : cards) {
        if (!card) continue;
        if (card->nextButton) card->nextButton->onClick.Add([self] { if (self) self->Next(); });
        if (card->closeButton) card->closeButton->onClick.Add([self] { if (self) self->Unpresent(); });
        if (card->doubleRewardButton) card->doubleRewardButton->onClick.Add([self] { if (self) self->DoubleReward(); });
    }
}

void RewardsPopup::Setup(const std::vector<std::shared_ptr<IReward>>& rewards, int experience) {
    if (cards.empty()) return;
    batch = rewards;
    index = 0;   // every batch starts at its first card, also on a popup shown before
    doubleAsked = false;
    const int slots = static_cast<int>(cards.size());
    int n = static_cast<int>(batch.size());
    // The experience card needs a slot of its own. With 4 slots, 5 rewards and experience, n is 3
    // and count is 4; without experience both are 4. Rewards beyond that get no card but were paid
    // at commit.
    if (n >= slots) n = experience > 0 ? slots - 1 : slots;
    count = experience > 0 ? n + 1 : n;
    int boxed = 0;
    for (int i = 0; i < n; ++i) {
        RewardCard* card = cards[static_cast<size_t>(i)].Get();
        const IReward& reward = *batch[static_cast<size_t>(i)];
        if (const auto* currency = dynamic_cast<const CurrencyReward*>(&reward);
            currency && reward.Type() == RewardType::Currency) {
            boxed += currency->ShowBox() ? 1 : 0;
            if (card) card->SetAsCurrency(currency->Value(), currency->DoubleAvailable(), currency->ShowBox(), boxed);
        } else if (const auto item = RewardedRecord(reward)) {
            // RewardedRecord gives a record only when class and type agree, so the static casts
            // hold.
            const bool box = reward.Type() == RewardType::SellableItem ? static_cast<const SellableItemReward&>(reward).ShowBox()
                           : reward.Type() == RewardType::Consumable  ? static_cast<const ConsumableReward&>(reward).ShowBox()
                                                                      : static_cast<const FoodIngredientReward&>(reward).ShowBox();
            // A running number of boxes including this card: boxed, unboxed, boxed passes 1, 1, 2.
            boxed += box ? 1 : 0;
            item->Thumbnail();
            if (card) card->SetAsSimpleItem(item->thumbnailResourcePath, box, boxed);
        } else if (const auto* entry = dynamic_cast<const InventoryItemReward*>(&reward);
                   entry && reward.Type() == RewardType::InventoryItem && entry->Value()) {
            boxed += entry->ShowBox() ? 1 : 0;
            if (card) card->SetAsSimpleItem(entry->Value()->Icon(), entry->ShowBox(), boxed);
        } else {
            eng::Log::Error("<color=red>Wrong casting in reward script</color>");
        }
        // With experience, count is n + 1, so no reward card passes this test and the experience
        // card becomes the last one.
        if (card) card->SetAsLast(i >= count - 1);
    }
    if (experience > 0) {
        if (RewardCard* card = cards[static_cast<size_t>(count - 1)].Get()) {
            card->SetAsExperience(experience);
            card->SetAsLast(true);
        }
    }
    UpdateSizeAndCardPosition(0);
    // Drops a delayed Play still waiting from an earlier batch before the first card gets its own.
    StopAllRoutines();
    PlayCard(0);
}

void RewardsPopup::PlayCard(int at) {
    if (at < 0 || at >= static_cast<int>(cards.size()) || !gameObject()->ActiveInHierarchy()) return;
    StartRoutine(PlayCardEnumerator(cards[static_cast<size_t>(at)]));
}

eng::Routine RewardsPopup::PlayCardEnumerator(eng::Ref<RewardCard> card) {
    co_await eng::WaitForSeconds{CardDelay};
    // The card is tested after the wait, as it may be gone by then.
    if (card) card->Play();
}

void RewardsPopup::UpdateSizeAndCardPosition(int fromIndex) {
    if (cards.empty() || !cards[0]) return;
    // Card 0 only ever gets its own size back below, so repeated calls do not shrink the pile.
    const eng::Vector2 size = cards[0]->GetSize();
    const int slots = static_cast<int>(cards.size());
    // The front card sits at offset 0 with full width, and each one behind it is 20 higher and 10
    // narrower. From index 1 with 4 slots, cards 1, 2 and 3 get offsets 0, 20 and 40.
    for (int i = 0; i < slots - fromIndex; ++i) {
        RewardCard* card = cards[static_cast<size_t>(fromIndex + i)].Get();
        if (card == nullptr) continue;
        card->SetAnchoredPositionAndSize({0.f, 20.f * static_cast<float>(i)},
                                         {size.x - 10.f * static_cast<float>(i), size.y});
    }
    for (int i = 0; i < slots; ++i)
        if (RewardCard* card = cards[static_cast<size_t>(i)].Get()) card->gameObject()->SetActive(i < count);
}

void RewardsPopup::Present() {
    ProjectPopup::Present();
    if (ProjectAudioManager* audio = Audio()) audio->ToggleToLowVolumeMusic(true);
}

// The stack must not drop the popup while its close is refused, nor close a popup opened over it.
void RewardsPopup::Unpresent() {
    if (isLockedByAds) return;
    if (PopupNavigationController* popups = Quarn::PopUp(); popups && popups->Top() == this) ProjectPopup::Unpresent();
}

void RewardsPopup::PlayOpenSFX() {
    if (ProjectAudioManager* audio = Audio()) audio->PlayOpenRewardsPopup();
}

void RewardsPopup::Close() {
    if (isLockedByAds) return;
    ProjectPopup::Close();
    if (ProjectAudioManager* audio = Audio()) audio->ToggleToLowVolumeMusic(false);
}

void RewardsPopup::Next() {
    if (isLockedByAds) return;
    // With count 3, two taps bring up cards 1 and 2 and the third closes. An empty batch, with
    // count 0, closes on the first tap.
    if (index >= count - 1) {
        Unpresent();
        return;
    }
    if (RewardCard* front = cards[static_cast<size_t>(index)].Get()) front->Hide();
    if (ProjectAudioManager* audio = Audio()) audio->PlayOpenRewardBox();
    ++index;
    doubleAsked = false;
    UpdateSizeAndCardPosition(index);
    // Also cancels a pending NextAfterDoubleReward, so a tap during its wait does not advance the
    // pile twice.
    StopAllRoutines();
    PlayCard(index);
}

void RewardsPopup::DoubleReward() {
    if (isLockedByAds || doubleAsked) return;
    // Both flags are set before Show because it may answer before it returns, as it does without a
    // service. Set afterwards, they would undo what OnAdCompleted cleared and leave the popup
    // locked.
    isLockedByAds = true;
    doubleAsked = true;
    const eng::Ref<RewardsPopup> self(this);
    RewardedVideoAds::Show(ads ? ads : RewardedVideoAds::Current(), false,
                           [self](const PlacementReward& reward, bool completed) {
                               if (self) self->OnAdCompleted(reward, completed);
                           });
}

void RewardsPopup::OnAdCompleted(const PlacementReward&, bool completed) {
    isLockedByAds = false;
    if (!completed) {
        doubleAsked = false;   // nothing was paid, so the card may offer it again
        return;
    }
    eng::Log::Info("<color=orange>ON AD COMPLETED (completed=true): </color> from RewardsPopup");
    // The commit already paid the amount once, so paying it once more makes the double: 50 at
    // commit and 50 here give 100.
    if (index < static_cast<int>(batch.size()))
        if (const auto* currency = dynamic_cast<const CurrencyReward*>(batch[static_cast<size_t>(index)].get()))
            if (RewardsManager* rewards = RewardsManager::Instance()) rewards->PaySoftCurrency(currency->Value());
    StartRoutine(NextAfterDoubleReward());
}

eng::Routine RewardsPopup::NextAfterDoubleReward() {
    // The card shows the doubled amount after 0.25 seconds and stays for another 0.7 before the
    // pile moves on. The money is already paid, so stopping this routine loses only the display.
    co_await eng::WaitForSeconds{0.25f};
    if (RewardCard* front = cards[static_cast<size_t>(index)].Get()) front->DoubleCurrency();
    co_await eng::WaitForSeconds{0.7f};
    Next();
}

}  // namespace bm
