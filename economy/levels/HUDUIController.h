#pragma once
#include <memory>
#include <string>

#include "economy/levels/LevelBadgeController.h"
#include "economy/levels/LevelManager.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {

class GameEvent;
class QuarnDisplay;
class RewardsManager;
class RewardedVideoAds;
class SceneNavigationManager;
class TransitionBackground;

// The partner's name and the level badge. Once the experience reaches the level's target the badge
// pulses with a pointing hand; a tap plays the level-up sequence, which raises the level and then
// grants the level's rewards through a reward batch.
class HUDUIController : public eng::Component {
public:
    static constexpr const char* HighlightTweenId = "LevelUpHighlight";
    static constexpr const char* SquashTweenId = "LevelBadgeSquash";
    static constexpr const char* DoubleRewardPlacement = "LevelUpDoubleReward";
    static constexpr int DefaultDoubleReward = 200;

    std::string saveManagerVariable = "5e2b7c1a-8f3d-4b6e-9a21-3c4d5e6f7a81";   // "User" "PartnerName", which the naming popup writes
    eng::Ref<eng::Text> nameTMP;
    eng::Ref<LevelBadgeController> levelBadgeController;
    eng::Ref<eng::GameObject> levelBadge;
    eng::Ref<eng::Image> levelHighlightImage;
    std::shared_ptr<LevelsDatabase> levelDatabase;
    eng::Ref<eng::Text> levelTMP;
    eng::Ref<eng::GameObject> settingsButton;
    eng::Ref<TransitionBackground> transitionBackground;
    eng::Ref<eng::Animator> levelUpBadgeParticlesAnimator;
    eng::Ref<eng::GameObject> levelBadgeUpBadgePoint;
    eng::Ref<eng::GameObject> levelBadgeFixedPoint;
    eng::Ref<eng::Animator> handPointerAnimator;
    bool isReadyForLevelUp = false;

    // Set in the scene.
    eng::Ref<LevelManager> levelManager;
    eng::Ref<RewardsManager> rewardsManager;
    eng::Ref<SceneNavigationManager> sceneNavigation;
    eng::Ref<QuarnDisplay> currencyDisplay;   // the global canvas's currency bar when unset
    RewardedVideoAds* ads = nullptr;   // the registered ones when unset

    // Listens to the game-data-loaded event for as long as the HUD lives.
    void ListenTo(GameEvent& gameDataLoaded);

    void OnGameDataLoaded();
    void RefreshName();
    void EvaluateLevelUp();
    void HighlightLevelUp();
    void OnExperienceBoosted(int previousValue, int newValue, int boostedValue, eng::Vector3 fromPosition,
                             ParticlesOrigin origin);
    void OnLevelButtonTap();
    // The naming popup over the HUD; its own accept and close buttons unpresent it.
    void OpenNamePopup();
    void OpenSettingsPopup();

    int Experience() const { return experience; }
    int Level() const { return level; }
    bool IsShowingLevelUp() const { return isShowingLevelUp; }
    // The level-up currency reward: the row's base times the placement's amount (200 when the ad
    // network knows no amount), halved.
    static int LevelUpCurrency(int softCurrency, int placementAmount);

private:
    eng::Routine LevelUpEnumerator();
    void GrantLevelRewards();
    QuarnDisplay* CurrencyBar() const;
    void SetHand(const char* set, const char* reset1, const char* reset2);
    LevelManager* Levels() const { return levelManager ? levelManager.Get() : LevelManager::Instance(); }

    int experience = 0;
    int level = 1;
    std::string cachedName;
    bool isShowingLevelUp = false;
    eng::Subscription dataLoaded;
    eng::Subscription boosted;
};

}  // namespace bm
