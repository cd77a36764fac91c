/*
 * Shows one reward on a card and plays its reveal. A SetAs method fills the card and picks its
 * single content; Play then opens the chosen box and shows that content, or refreshes the level
 * badge for experience. `experience` and `playAnimation` decide which way Play goes, so each SetAs
 * method sets both. Awake has to run before them, since it computes the box hashes they copy.
 * Parts that are not set are skipped.
 */
#include "economy/rewards/RewardCard.h"

#include "economy/levels/LevelBadgeController.h"
#include "economy/levels/LevelManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {
namespace {

void SetVisible(eng::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
template <class T>
eng::GameObject* ObjectOf(const eng::Ref<T>& component) {
    return component ? component->gameObject() : nullptr;
}

}  // namespace

void RewardCard::Awake() {
    rectTransform = GetComponent<eng::RectTransform>();
    display = GetComponent<QuarnDisplay>();
    box1AnimationHash = eng::Animator::StringToHash(OpenBoxStates[0]);
    box2AnimationHash = eng::Animator::StringToHash(OpenBoxStates[1]);
    box3AnimationHash = eng::Animator::StringToHash(OpenBoxStates[2]);
}

void RewardCard::SetAsLast(bool value) {
    SetVisible(ObjectOf(nextButton), !value);
    SetVisible(ObjectOf(closeButton), value);
}

void RewardCard::ShowOnly(eng::GameObject* content, bool visibleNow) {
    SetVisible(currencyObject.Get(), false);
    SetVisible(ObjectOf(simpleItem), false);
    SetVisible(experienceObject.Get(), false);
    // Remembered even when it stays hidden, because Play has to know what to reveal.
    currentContent = content;
    SetVisible(content, visibleNow);
}

void RewardCard::SetAsCurrency(int value, bool doubleAvailable, bool animate, int boxIndex) {
    currencyValue = value;
    // An amount left from an earlier SetAsExperience would send Play to the badge instead of the
    // box.
    experience = 0;
    playAnimation = animate;
    if (currencyTMP) currencyTMP->text = std::to_string(value);
    ShowOnly(currencyObject.Get(), !animate);
    SetVisible(ObjectOf(doubleRewardButton), doubleAvailable);
    SetBoxAnimation(boxIndex);
}

void RewardCard::SetAsSimpleItem(const std::string& sprite, bool animate, int boxIndex) {
    experience = 0;
    playAnimation = animate;
    if (simpleItem) simpleItem->sprite = sprite;
    ShowOnly(ObjectOf(simpleItem), !animate);
    SetVisible(ObjectOf(doubleRewardButton), false);
    SetBoxAnimation(boxIndex);
}

void RewardCard::SetAsExperience(int value) {
    playAnimation = false;
    experience = value;
    if (experienceTMP) experienceTMP->text = "+" + std::to_string(value);
    ShowOnly(experienceObject.Get(), true);
    SetVisible(ObjectOf(doubleRewardButton), false);
    const LevelManager* levels = LevelManager::Instance();
    experienceBase = levels ? levels->Experience() : 0;
    if (levelBadgeController && levels) {
        levelBadgeController->SetBaseValues(levels->Level(), experienceBase);
        levelBadgeController->CalculateBuffer();
        // The subtraction takes the manager's total to include the gain already: with a total of
        // 120 and a value of 20, the badge starts at 100. Play later passes the same 100 to
        // Refresh.
        levelBadgeController->HardRefresh(experienceBase - value);
    }
}

void RewardCard::Play() {
    if (experience > 0) {
        if (levelBadgeController) levelBadgeController->Refresh(experienceBase - experience);
        return;
    }
    if (!playAnimation) return;
    if (boxAnimator) boxAnimator->Play(boxAnimationHash);
    SetVisible(currentContent.Get(), true);
}

void RewardCard::Hide() {
    if (display) display->Hide();
}

// An index outside 1 to 3 keeps the hash set before, which is 0 on a card that never had a box.
void RewardCard::SetBoxAnimation(int boxIndex) {
    if (boxIndex == 1) boxAnimationHash = box1AnimationHash;
    else if (boxIndex == 2) boxAnimationHash = box2AnimationHash;
    else if (boxIndex == 3) boxAnimationHash = box3AnimationHash;
}

// With a display, the position goes through its two setters and the rect's own position is not
// written here; the size goes to the rect in both cases.
void RewardCard::SetAnchoredPositionAndSize(eng::Vector2 position, eng::Vector2 size) {
    if (display) {
        display->SetAnchoredPosition(position.x, position.y);
        display->SetVisibleAnchoredPosition(position.x, position.y);
    } else if (rectTransform) {
        rectTransform->anchoredPosition = position;
    }
    if (rectTransform) rectTransform->sizeDelta = size;
}

eng::Vector2 RewardCard::GetSize() const { return rectTransform ? rectTransform->sizeDelta : eng::Vector2{}; }

void RewardCard::DoubleCurrency() {
    for (QuarnButton* button : {nextButton.Get(), closeButton.Get(), doubleRewardButton.Get()})
        if (button) button->SetInteractable(false);
    // Only the text doubles: a card of 50 reads 100 while CurrencyValue still returns 50, so a
    // second call shows 100 again, not 200.
    if (currencyTMP) currencyTMP->text = std::to_string(currencyValue * 2);
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (ProjectAudioManager* audio = refs ? refs->Audio() : nullptr) audio->PlayGetCurrency();
    if (eng::GameObject* object = currencyObject.Get()) {
        // Stops a bounce still running, so that two sequences do not scale the same object at
        // once.
        sequence.Kill();
        eng::Transform& t = object->transform();
        sequence = eng::Tweens::NewSequence();
        sequence.Append(eng::Tweens::Scale(t, {1.25f, 0.75f, 1.f}, 0.1f).SetEase(eng::Ease::InSine))
            .Append(eng::Tweens::Scale(t, {0.8f, 1.2f, 1.f}, 0.1f).SetEase(eng::Ease::InSine))
            .Append(eng::Tweens::Scale(t, {1.f, 1.f, 1.f}, 0.1f).SetEase(eng::Ease::InSine));
    }
}

}  // namespace bm
