/*
 * Keeps a reward card's scene references beside the state that its setup methods leave for Play
 * and DoubleCurrency. Call one SetAs method first and Play afterwards; a later SetAs call replaces
 * the content on the same card. The getters report the state of the last setup and change nothing.
 */
#pragma once
#include <cstdint>
#include <string>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bm {

class LevelBadgeController;

// One card of the rewards popup: a currency amount, an item or the experience gained, revealed
// through a gift box or shown at once.
class RewardCard : public eng::Component {
public:
    // SetBoxAnimation counts boxes from 1 and this array from 0, so box 2 is the entry at place 1.
    // The names have to match the states of `boxAnimator`.
    static constexpr const char* OpenBoxStates[3] = {"OpenBox1", "OpenBox2", "OpenBox3"};

    eng::Ref<QuarnButton> nextButton;
    eng::Ref<QuarnButton> closeButton;
    eng::Ref<QuarnButton> doubleRewardButton;
    eng::Ref<eng::Animator> boxAnimator;
    eng::Ref<eng::Image> simpleItem;
    eng::Ref<eng::GameObject> currencyObject;
    eng::Ref<eng::Text> currencyTMP;
    eng::Ref<eng::GameObject> experienceObject;
    eng::Ref<eng::Text> experienceTMP;
    eng::Ref<LevelBadgeController> levelBadgeController;

    void SetAsLast(bool value);
    void SetAsCurrency(int value, bool doubleAvailable, bool playAnimation, int boxIndex);
    void SetAsSimpleItem(const std::string& sprite, bool playAnimation, int boxIndex);
    void SetAsExperience(int value);
    void Play();
    void Hide();
    void SetBox(int) {}
    void SetBoxAnimation(int boxIndex);
    void SetAnchoredPositionAndSize(eng::Vector2 position, eng::Vector2 size);
    eng::Vector2 GetSize() const;
    void DoubleCurrency();

    int CurrencyValue() const { return currencyValue; }
    int BoxAnimationHash() const { return boxAnimationHash; }
    bool PlaysAnimation() const { return playAnimation; }
    // A card set with an experience of 0 answers false, and Play does nothing on it.
    bool IsExperience() const { return experience > 0; }

protected:
    void Awake() override;

private:
    void ShowOnly(eng::GameObject* content, bool visibleNow);

    // The content chosen by the last SetAs call, hidden until Play if the card animates.
    eng::Ref<eng::GameObject> currentContent;
    eng::Ref<eng::RectTransform> rectTransform;
    eng::Ref<QuarnDisplay> display;
    int experience = 0;
    int experienceBase = 0;   // the level manager's experience when the card was set
    bool playAnimation = false;
    int32_t box1AnimationHash = 0;
    int32_t box2AnimationHash = 0;
    int32_t box3AnimationHash = 0;
    // A copy of one of the three hashes above, made when the card is set.
    int32_t boxAnimationHash = 0;
    int currencyValue = 0;
    eng::Sequence sequence;
};

}  // namespace bm
