#pragma once
#include <memory>
#include <vector>

#include "economy/rewards/RewardCard.h"
#include "economy/rewards/RewardedVideoAds.h"
#include "economy/rewards/Rewards.h"
#include "platform/engine/Routine.h"
#include "shell/popups/ProjectPopup.h"

namespace bm {

// Shows a committed reward batch as a pile of cards, one per reward and, when experience was
// granted, a last card with the experience and a level badge. The player taps next to bring the
// following card forward and closes the popup from the last one. A currency card can offer to
// double its amount through a rewarded video; while that video runs the popup cannot move on or
// close, and a card's double is paid once.
class RewardsPopup : public ProjectPopup {
public:
    static constexpr float CardDelay = 0.45f;

    eng::Ref<eng::GameObject> cardsContainer;
    std::vector<eng::Ref<RewardCard>> cards;   // the card slots; their number caps the cards shown

    void Setup(const std::vector<std::shared_ptr<IReward>>& batch, int experience);
    void Present() override;       // lowers the music
    void Unpresent() override;     // refused while the video runs, and when another popup is on top
    void PlayOpenSFX() override;   // the rewards popup's own cue
    void Close() override;         // refused while the video runs; gives the music back
    void Next();
    void DoubleReward();
    void OnAdCompleted(const PlacementReward& placementReward, bool completed);
    void UpdateSizeAndCardPosition(int fromIndex);

    int Index() const { return index; }
    int Count() const { return count; }
    bool IsLockedByAds() const { return isLockedByAds; }
    RewardedVideoAds* ads = nullptr;   // the rewarded videos; the registered ones when unset

protected:
    void Start() override;

private:
    eng::Routine NextAfterDoubleReward();
    eng::Routine PlayCardEnumerator(eng::Ref<RewardCard> card);
    void PlayCard(int at);

    std::vector<std::shared_ptr<IReward>> batch;
    int index = 0;
    int count = 0;
    bool isLockedByAds = false;
    // The front card's double was asked for and not declined: it is paid once, so no second video
    // starts until the card goes.
    bool doubleAsked = false;
};

}  // namespace bm
