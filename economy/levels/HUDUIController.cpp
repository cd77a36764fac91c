/*
 * Drives the HUD's name label and level badge and runs the level-up from tap to reward. Loaded
 * game data and experience gains both lead to EvaluateLevelUp(), which sets the ready flag, and
 * HighlightLevelUp(), which starts the pulse if it is set. A tap starts LevelUpEnumerator(), a
 * timed routine that animates the badge, raises the manager's level near its end and then grants
 * the rewards. isShowingLevelUp keeps taps and gains out meanwhile. The bar is set by
 * SetBaseValues(), CalculateBuffer() and a refresh, in that order, since each reads what the one
 * before stored.
 */
#include "economy/levels/HUDUIController.h"

#include "economy/rewards/RewardedVideoAds.h"
#include "economy/rewards/RewardsManager.h"
#include "framework/events/GameEvent.h"
#include "framework/save/SaveManager.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/tween/Tween.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/settings/SettingsPopup.h"
#include "shell/popups/PartnerName.h"
#include "shell/popups/SetNameOnboardingPopup.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/widgets/TransitionBackground.h"

namespace bm {
namespace {

// Null until the project references exist, so each caller checks the result before playing a
// sound.
ProjectAudioManager* Audio() {
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs ? refs->Audio() : nullptr;
}

// The tween holds a Ref instead of the reference it was given, because it can outlast the object:
// once that is gone, reads give a zero vector and writes do nothing.
eng::Tween MoveTo(eng::GameObject& object, eng::Vector3 target, float duration) {
    const eng::Ref<eng::GameObject> ref(&object);
    return eng::Tweens::To([ref] { return ref ? ref->transform().position() : eng::Vector3{}; },
                           [ref](eng::Vector3 v) { if (ref) ref->transform().SetPosition(v); }, target, duration);
}

eng::Tween GlowTo(eng::Image& glow, eng::Color colour) { return eng::Tweens::ColorTo(glow, colour, 0.5f).SetEase(eng::Ease::InOutSine); }

}  // namespace

// Uses the display set in the scene, else the one on the global canvas. Null when a link of that
// chain is absent.
QuarnDisplay* HUDUIController::CurrencyBar() const {
    if (currencyDisplay) return currencyDisplay.Get();
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    const GlobalCanvasManager* canvas = refs ? refs->GlobalCanvas() : nullptr;
    return canvas ? canvas->CurrencyDisplay() : nullptr;
}

// An amount of 0 or less, such as the -1 passed when there are no video ads, falls back to 200. A
// base of 5 then pays 5 * 200 / 2 = 500. Multiplying before the integer division keeps odd values
// exact for longer: 5 * 3 / 2 is 7, while 3 / 2 * 5 would be 5.
int HUDUIController::LevelUpCurrency(int softCurrency, int placementAmount) {
    const int r = placementAmount <= 0 ? DefaultDoubleReward : placementAmount;
    return softCurrency * r / 2;
}

void HUDUIController::ListenTo(GameEvent& gameDataLoaded) {
    // The event may fire after the HUD is destroyed, so the callback checks a Ref instead of using
    // a bare this.
    const eng::Ref<HUDUIController> self(this);
    dataLoaded = gameDataLoaded.Subscribe([self] {
        if (self) self->OnGameDataLoaded();
    });
}

void HUDUIController::OnGameDataLoaded() {
    LevelManager* levels = Levels();
    if (levels == nullptr) return;
    level = levels->Level();
    experience = levels->Experience();
    RefreshName();
    if (levelBadgeController) {
        levelBadgeController->SetBaseValues(level, experience);
        levelBadgeController->CalculateBuffer();
        // HardRefresh() places the bar at once, without the animation that a gain gets through
        // Refresh().
        levelBadgeController->HardRefresh(experience);
    }
    const eng::Ref<HUDUIController> self(this);
    boosted = levels->onExperienceBoosted.Subscribe(
        [self](int previous, int now, int value, eng::Vector3 from, ParticlesOrigin origin) {
            if (self) self->OnExperienceBoosted(previous, now, value, from, origin);
        });
    EvaluateLevelUp();
    HighlightLevelUp();
}

void HUDUIController::RefreshName() {
    cachedName = SaveManager::GetPersistentVariable<std::string>(saveManagerVariable, std::string());
    // The label reads rich text; a name is shown as typed, never as markup.
    if (nameTMP) nameTMP->text = cachedName.empty() ? std::string() : PartnerName::ForRichText(cachedName);
}

// Reaching the target exactly is enough: with a target of 100, an experience of 100 is ready and
// 99 is not. The flag is a snapshot, so this must run again after each change of experience or
// level.
void HUDUIController::EvaluateLevelUp() {
    const LevelManager* levels = Levels();
    // A target of 0 or less is a designer error; such a level never invites a tap.
    isReadyForLevelUp = levels && levels->LevelUpTargetExperience() > 0 &&
                        levels->Experience() >= levels->LevelUpTargetExperience();
}

// The other two triggers are cleared first, so that an earlier request still waiting in the
// animator does not compete with the new one.
void HUDUIController::SetHand(const char* set, const char* reset1, const char* reset2) {
    if (!handPointerAnimator) return;
    handPointerAnimator->ResetTrigger(reset1);
    handPointerAnimator->ResetTrigger(reset2);
    handPointerAnimator->SetTrigger(set);
}

void HUDUIController::HighlightLevelUp() {
    if (!isReadyForLevelUp || !levelBadge) return;
    // This runs after every gain, so the previous endless pulse is killed before a new one starts.
    // The killed pulse may have stopped between two sizes, hence the reset of the scale to one.
    eng::Tweens::Kill(std::string(HighlightTweenId));
    eng::Transform& badge = levelBadge->transform();
    badge.localScale = eng::Vector3::one();
    SetHand("PlayLoop", "Stop", "Play");
    eng::Sequence pulse = eng::Tweens::NewSequence().SetId(std::string(HighlightTweenId)).SetLoops(-1);
    // One loop lasts 8 seconds: three strong beats of 0.5 s up and 0.5 s down, with glow and
    // sound, then five weaker beats of the same length without them.
    for (int i = 0; i < 3; ++i) {
        pulse.Append(eng::Tweens::Scale(badge, {1.1f, 1.1f, 1.f}, 0.5f).SetEase(eng::Ease::InOutSine));
        // Join runs the glow alongside the scale tween just appended; Append would play it
        // afterwards and lengthen the beat.
        if (levelHighlightImage) pulse.Join(GlowTo(*levelHighlightImage, {1.f, 1.f, 1.f, 0.5f}));
        pulse.AppendCallback([] {
            if (ProjectAudioManager* audio = Audio()) audio->PlayLevelUpPulsate();
        });
        pulse.Append(eng::Tweens::Scale(badge, {1.f, 1.f, 1.f}, 0.5f).SetEase(eng::Ease::InOutSine));
        if (levelHighlightImage) pulse.Join(GlowTo(*levelHighlightImage, {0.f, 0.f, 0.f, 0.f}));
    }
    for (int i = 0; i < 5; ++i) {
        pulse.Append(eng::Tweens::Scale(badge, {1.05f, 1.05f, 1.f}, 0.5f).SetEase(eng::Ease::InOutSine));
        pulse.Append(eng::Tweens::Scale(badge, {1.f, 1.f, 1.f}, 0.5f).SetEase(eng::Ease::InOutSine));
    }
}

void HUDUIController::OnExperienceBoosted(int, int newValue, int boostedValue, eng::Vector3, ParticlesOrigin) {
    // During the level-up the routine owns the badge, and a gain animation would fight with it.
    // The routine reads the manager's experience itself.
    if (isShowingLevelUp) return;
    experience = newValue;
    if (const LevelManager* levels = Levels(); levels && levelBadgeController) {
        levelBadgeController->SetBaseValues(levels->Level(), levels->Experience());
        levelBadgeController->CalculateBuffer();
        // The animation starts from the total before the gain: a new value of 130 after a boost of
        // 50 fills the bar from 80.
        levelBadgeController->Refresh(newValue - boostedValue);
    }
    EvaluateLevelUp();
    HighlightLevelUp();
}

void HUDUIController::OnLevelButtonTap() {
    if (isShowingLevelUp || !isReadyForLevelUp) return;
    const LevelManager* levels = Levels();
    // The table set on the HUD comes first, then the manager's. If it gives the current level as
    // its own next level, there is nothing to rise to and the tap is ignored.
    const LevelsDatabase* table = levelDatabase ? levelDatabase.get() : levels ? levels->levelDatabase.get() : nullptr;
    if (table == nullptr || table->GetNextLevel(level) == level) return;
    isShowingLevelUp = true;   // a second tap in this frame finds the sequence running
    StartRoutine(LevelUpEnumerator());
}

// Runs for about 3.15 seconds (1 + 1.1 + 0.55 + 0.5) before the manager's level changes. Each wait
// is a little longer than the tweens started before it, so a phase finds the badge at rest. Scene
// references are checked again after the waits, since objects can disappear in between.
eng::Routine HUDUIController::LevelUpEnumerator() {
    if (ProjectAudioManager* audio = Audio()) audio->PlayActivityVupoMusic();
    if (sceneNavigation) sceneNavigation->OnStartLevelUp();
    isShowingLevelUp = true;
    if (levelHighlightImage) levelHighlightImage->color = eng::Color::clear();
    // The endless pulse also writes the badge's scale, so it must stop before the badge grows to
    // three times its size.
    eng::Tweens::Kill(std::string(HighlightTweenId));
    SetHand("Stop", "PlayLoop", "Play");
    if (transitionBackground) transitionBackground->Show();
    if (nameTMP) nameTMP->gameObject()->SetActive(false);
    if (settingsButton) settingsButton->SetActive(false);
    if (levelBadge) {
        levelBadge->transform().localScale = eng::Vector3::one();
        if (levelBadgeUpBadgePoint)
            MoveTo(*levelBadge, levelBadgeUpBadgePoint->transform().position(), 0.75f).SetEase(eng::Ease::InOutSine);
        eng::Tweens::Scale(levelBadge->transform(), {3.f, 3.f, 3.f}, 0.75f).SetEase(eng::Ease::InOutSine);
    }
    co_await eng::WaitForSeconds{1.f};

    eng::Tweens::Kill(std::string(SquashTweenId));
    if (levelBadge) {
        eng::Transform& badge = levelBadge->transform();
        // The squash takes 0.35 s in all: wide and flat, then narrow and tall, then back to the
        // scale of 3 that the badge had before.
        eng::Sequence squash = eng::Tweens::NewSequence().SetId(std::string(SquashTweenId));
        squash.Append(eng::Tweens::Scale(badge, {4.5f, 2.f, 1.f}, 0.05f).SetEase(eng::Ease::OutQuad))
            .Append(eng::Tweens::Scale(badge, {2.5f, 4.f, 1.f}, 0.1f).SetEase(eng::Ease::InQuad))
            .Append(eng::Tweens::Scale(badge, {3.f, 3.f, 3.f}, 0.2f).SetEase(eng::Ease::OutQuad));
    }
    if (levelUpBadgeParticlesAnimator) levelUpBadgeParticlesAnimator->Play("Particles");
    // Only the HUD's own number rises here, in time with the squash; the manager follows in
    // LevelUp() further down.
    ++level;
    if (levelTMP) levelTMP->text = std::to_string(level);
    if (ProjectAudioManager* audio = Audio()) audio->PlayChangeLevel();
    if (const LevelManager* levels = Levels(); levels && levelBadgeController) {
        // The manager still holds the old level, so its target is the one just reached: 130
        // experience against a target of 100 leaves 30 to show in the new level's bar. After
        // LevelUp() this subtraction would use the wrong target.
        const int surplus = levels->Experience() - levels->LevelUpTargetExperience();
        levelBadgeController->SetBaseValues(level, surplus);
        levelBadgeController->CalculateBuffer();
        levelBadgeController->HardRefresh(surplus);
    }
    co_await eng::WaitForSeconds{1.1f};

    if (levelBadge) {
        if (levelBadgeFixedPoint)
            MoveTo(*levelBadge, levelBadgeFixedPoint->transform().position(), 0.5f).SetEase(eng::Ease::InOutQuad);
        eng::Tweens::Scale(levelBadge->transform(), {1.f, 1.f, 1.f}, 0.5f).SetEase(eng::Ease::OutQuad);
    }
    co_await eng::WaitForSeconds{0.55f};

    if (QuarnDisplay* bar = CurrencyBar()) bar->Show();
    if (transitionBackground) transitionBackground->Hide();
    if (nameTMP) nameTMP->gameObject()->SetActive(true);
    if (settingsButton) settingsButton->SetActive(true);
    co_await eng::WaitForSeconds{0.5f};

    // Cleared before the checks below, so that if the remaining experience already reaches the
    // next target, the badge pulses and can be tapped again.
    isShowingLevelUp = false;
    LevelManager* levels = Levels();
    if (levels) {
        experience = levels->Experience();
        levels->LevelUp();
    }
    EvaluateLevelUp();
    HighlightLevelUp();
    if (sceneNavigation) sceneNavigation->OnEndLevelUp();
    // Comes after LevelUp(), because the reward row is looked up by the manager's current level.
    GrantLevelRewards();
}

// Collects the rewards between StartTransaction() and Commit(). The missing-manager check stands
// before the start, and nothing returns in between, so a started batch reaches its commit. The
// random reward is added even without a row for the level; ingredients and coins need one.
void HUDUIController::GrantLevelRewards() {
    RewardsManager* rewards = rewardsManager ? rewardsManager.Get() : RewardsManager::Instance();
    const LevelManager* levels = Levels();
    if (rewards == nullptr || levels == nullptr) return;
    rewards->StartTransaction();
    rewards->AddReward(rewards->GetRandomSellableReward(false, true));
    const LevelsDatabase* table = levels->levelDatabase.get();
    if (const bm::Level* row = table ? table->GetLevelInfo(levels->Level()) : nullptr) {
        const auto ingredients = row->CookingIngredients();
        if (!ingredients.empty()) rewards->AddCookingIngredientsReward(ingredients);
        if (row->softCurrency > 0) {
            RewardedVideoAds* videos = ads ? ads : RewardedVideoAds::Current();
            const int amount = videos ? videos->GetRewardVideoAd(DoubleRewardPlacement) : -1;
            // The level's coins are paid even when the ingredients fill the batch.
            rewards->AddReward(std::make_shared<CurrencyReward>(LevelUpCurrency(row->softCurrency, amount), true, true), true);
        }
    }
    if (ProjectAudioManager* audio = Audio()) audio->PlayRoomMusic();
    rewards->Commit();
}

void HUDUIController::OpenNamePopup() {
    PopupNavigationController* popups = Quarn::PopUp();
    auto* popup = popups ? popups->GetPopup<SetNameOnboardingPopup>(SetNameOnboardingPopup::PopupName) : nullptr;
    if (popup == nullptr) return;
    popup->DisableSubtitle();
    // Its accept and close buttons already unpresent it; binding them again on every opening would
    // unpresent once more per opening and close the popups below it too.
    const eng::Ref<HUDUIController> self(this);
    // The label is read again from the save when the popup closes, which picks up a changed name.
    // The Ref covers a HUD that is destroyed while the popup is open.
    popup->SetCustomOnClose([self] {
        if (self) self->RefreshName();
    });
    popup->Present();
}

void HUDUIController::OpenSettingsPopup() {
    PopupNavigationController* popups = Quarn::PopUp();
    if (SettingsPopup* popup = popups ? popups->GetPopup<SettingsPopup>(SettingsPopup::PopupName) : nullptr) popup->Present();
}

}  // namespace bm
