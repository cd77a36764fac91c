/*
 * Animates a button's press, slide and shake, and builds the selectable button, the page dots and
 * the template readers around it. A click runs OnButtonOnClick, which raises onTap unless the
 * button is hidden, and onTap in turn reaches OnButtonOnTap; both are virtual, so subclasses hook
 * in there. Two rectangles share the motion: the body shifts on a press, while the container
 * scales, slides and shakes. The isHidden flag ties Show, Hide and the click check together, and
 * changes when a slide starts, not when it ends.
 */
#include "shell/widgets/TuftButton.h"

#include <string>

#include "platform/engine/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {

void TuftButton::Awake() {
    // The resting place that the press effect works from; it has to be read before any press moves
    // the body.
    if (bodyRectTransform != nullptr) bodyAnchoredPosition = bodyRectTransform->anchoredPosition;
    if (containerRectTransform != nullptr) containerAnchoredPosition = containerRectTransform->anchoredPosition;
    // The lambda calls a virtual method, so a TuftButtonOption gets its own click handling without
    // subscribing again.
    clickSubscription = onClick.Subscribe([this] { OnButtonOnClick(); });
    tapSubscription = onTap.Subscribe([this] { OnButtonOnTap(); });
    if (startHidden) {
        if (containerRectTransform != nullptr) containerRectTransform->anchoredPosition = hidePosition;
        // This flag alone makes CanClick refuse taps until the button is shown.
        isHidden = true;
    }
}

void TuftButton::ToggleNewBadge(bool value) {
    if (newBadge != nullptr) newBadge->SetActive(value);
}

void TuftButton::NewBadgeCounter(int newValue) {
    if (newBadgeText != nullptr) newBadgeText->text = std::to_string(newValue);
}

void TuftButton::OnButtonOnClick() {
    if (CanClick()) InvokeOnTap();
}

void TuftButton::OnPointerDown(eng::PointerEventData&) {
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayButtonPressed();
    pressed = true;
    PressedEffect();
}

void TuftButton::OnPointerUp(eng::PointerEventData&) {
    pressed = false;
    UnpressedEffect();
}

// Replays the effect that fits the current pressed state, for code that has disturbed the look in
// between.
void TuftButton::UpdatePressedEffect() {
    if (pressed) PressedEffect();
    else UnpressedEffect();
}

void TuftButton::PressedEffect() {
    // The offset is added to the stored resting place, not to the current one, so repeated presses
    // don't make the body drift.
    if (bodyRectTransform != nullptr) bodyRectTransform->anchoredPosition = bodyAnchoredPosition + buttonPressedBodyOffset;
    if (containerRectTransform == nullptr) return;
    // Press and release both scale the container, so the earlier tween is stopped before a new one
    // starts.
    eng::Tweens::KillTarget(*containerRectTransform->gameObject());
    eng::Tweens::Scale(containerRectTransform->transform(), buttonSquashValues, 0.05f).SetEase(eng::Ease::OutSine);
}

void TuftButton::UnpressedEffect() {
    if (bodyRectTransform != nullptr) bodyRectTransform->anchoredPosition = bodyAnchoredPosition;
    if (containerRectTransform == nullptr) return;
    eng::Tweens::KillTarget(*containerRectTransform->gameObject());
    eng::Tweens::Scale(containerRectTransform->transform(), eng::Vector3::one(), 0.1f).SetEase(eng::Ease::OutSine);
}

void TuftButton::HoritzontalShakeEffect() {
    if (containerRectTransform == nullptr) return;
    containerAnchoredPosition = containerRectTransform->anchoredPosition;
    // The offsets count from where the container stands now, and the last one is zero so that it
    // ends there. Four offsets over 0.25 s take 0.0625 s each.
    Play2DCustomShake(&containerRectTransform->transform(), 0.25f, {{-20.f, 0.f}, {15.f, 0.f}, {-10.f, 0.f}, {0.f, 0.f}},
                      containerAnchoredPosition);
}

void TuftButton::VerticalShakeEffect() {
    if (containerRectTransform == nullptr) return;
    containerAnchoredPosition = containerRectTransform->anchoredPosition;
    Play2DCustomShake(&containerRectTransform->transform(), 0.25f, {{0.f, -20.f}, {0.f, 0.f}}, containerAnchoredPosition);
}

void TuftButton::Play2DCustomShake(eng::Transform* container, float duration, const std::vector<eng::Vector2>& offsets,
                                   eng::Vector2 startPosition) {
    // An empty list would make the step length a division by zero.
    if (offsets.empty() || containerRectTransform == nullptr) return;
    // The container argument only supplies the object whose id marks the sequence; what moves is
    // always containerRectTransform. With a null container the button's own object is used.
    eng::GameObject* idObject = container != nullptr ? container->gameObject() : gameObject();
    auto sequence = eng::Tweens::NewSequence().SetId(eng::IdOf(*idObject));
    const float step = duration / static_cast<float>(offsets.size());
    // Steps alternate between easing in and easing out, beginning with easing in.
    for (size_t i = 0; i < offsets.size(); ++i)
        sequence.Append(eng::Tweens::AnchorPos(*containerRectTransform, startPosition + offsets[i], step)
                            .SetEase(i % 2 == 0 ? eng::Ease::InSine : eng::Ease::OutSine));
}

void TuftButton::ShowWithoutAnimation() {
    // The shown place is zero, the same point Show ends on, and not the position recorded in
    // Awake.
    if (containerRectTransform != nullptr) containerRectTransform->anchoredPosition = eng::Vector2::zero();
    isHidden = false;
}

void TuftButton::HideWithoutAnimation() {
    if (containerRectTransform != nullptr) containerRectTransform->anchoredPosition = hidePosition;
    isHidden = true;
}

// Points from the hidden place towards the shown one: a hidePosition of (0, -300) gives (0, 1).
eng::Vector2 TuftButton::SlideDirection() const { return (eng::Vector2::zero() - hidePosition).Normalized(); }

void TuftButton::Show() {
    // A second call while shown does nothing, so the slide is not started twice.
    if (!isHidden) return;
    SetInteractable(true);
    if (containerRectTransform != nullptr) {
        // The slide runs past the shown place and settles back. From (0, -300) with an inertia
        // distance of 20 it goes to (0, 20) and then to (0, 0), each leg taking half of
        // showDuration.
        const eng::Vector2 d = SlideDirection();
        eng::Tweens::NewSequence()
            .SetId(eng::IdOf(*gameObject()))
            .Append(eng::Tweens::AnchorPos(*containerRectTransform, d * showInertiaDistance, showDuration / 2.f)
                        .SetEase(eng::Ease::OutSine))
            .Append(eng::Tweens::AnchorPos(*containerRectTransform, eng::Vector2::zero(), showDuration / 2.f)
                        .SetEase(eng::Ease::InOutSine));
    }
    // Cleared right after the slide is started, so taps count while the button is still moving in.
    isHidden = false;
}

void TuftButton::Hide() {
    if (isHidden) return;
    // Input goes off before the slide out begins, and Show turns it on again.
    SetInteractable(false);
    if (containerRectTransform != nullptr) {
        // The button first moves a little away from its hiding side, then leaves: with
        // hidePosition (0, -300) it goes to (0, 20) and then to (0, -300).
        const eng::Vector2 d = SlideDirection();
        eng::Tweens::NewSequence()
            .SetId(eng::IdOf(*gameObject()))
            .Append(eng::Tweens::AnchorPos(*containerRectTransform, d * showInertiaDistance, hideDuration / 2.f)
                        .SetEase(eng::Ease::InSine))
            .Append(eng::Tweens::AnchorPos(*containerRectTransform, hidePosition, hideDuration / 2.f)
                        .SetEase(eng::Ease::InSine));
    }
    isHidden = true;
}

void TuftButtonOption::Awake() {
    // The base call subscribes the click handler and records the resting positions; without it the
    // option would not react to clicks.
    TuftButton::Awake();
    buttonRectTransform = GetComponent<eng::RectTransform>();
    selected = startSelected;
    // Applies the starting look and also raises the matching selection event, so listeners
    // subscribed by now hear of the initial state.
    UpdateSelected();
}

void TuftButtonOption::OnButtonOnClick() {
    if (!CanClick() || selected) return;
    // Listeners run while selected is still false. An owner that unselects all its options in
    // onTap therefore still ends with this one selected, because the two lines below come
    // afterwards.
    InvokeOnTap();
    selected = true;
    SetSelectedView();
}

void TuftButtonOption::Select() {
    // There is no check for an option that is already selected, so onSelectionOn is raised again
    // on a repeated call.
    selected = true;
    UpdateSelected();
}

void TuftButtonOption::Unselect() {
    selected = false;
    UpdateSelected();
}

void TuftButtonOption::UpdateSelected() {
    // Covers a Select or Unselect that arrives before Awake has looked up the rectangle.
    if (buttonRectTransform == nullptr) buttonRectTransform = GetComponent<eng::RectTransform>();
    if (selected) SetSelectedView();
    else SetUnselectedView();
}

void TuftButtonOption::SetSelectedView() {
    if (bodyImage != nullptr) bodyImage->color = selectedBodyColor;
    if (depthImage != nullptr) depthImage->color = selectedDepthColor;
    if (iconImage != nullptr) iconImage->color = selectedIconColor;
    if (buttonRectTransform != nullptr) buttonRectTransform->sizeDelta = selectedSize;
    // Raised last, so listeners find the new colors and size in place.
    onSelectionOn.Invoke();
}

void TuftButtonOption::SetUnselectedView() {
    if (bodyImage != nullptr) bodyImage->color = unselectedBodyColor;
    if (depthImage != nullptr) depthImage->color = unselectedDepthColor;
    if (iconImage != nullptr) iconImage->color = unselectedIconColor;
    if (buttonRectTransform != nullptr) buttonRectTransform->sizeDelta = unselectedSize;
    onSelectionOff.Invoke();
}

void TuftDot::Toggle(bool value) {
    if (dotImage != nullptr) dotImage->color = value ? selectedColor : unselectedColor;
}

void TuftPager::SelectDot(int index) {
    // Clearing every dot first means the old index need not be remembered. An index out of range
    // leaves them all off.
    for (TuftDot* dot : instanciatedDots)
        if (dot != nullptr) dot->Toggle(false);
    if (index >= 0 && index < static_cast<int>(instanciatedDots.size()) && instanciatedDots[static_cast<size_t>(index)])
        instanciatedDots[static_cast<size_t>(index)]->Toggle(true);
}

eng::Routine TuftPager::RefreshPagerDotsCorutine(int pageCount) {
    // Emptied before the objects go, because the removal takes several frames and a SelectDot call
    // in between must not reach a destroyed dot.
    instanciatedDots.clear();
    // One old dot goes per frame, the last first.
    for (int i = gameObject()->ChildCount() - 1; i >= 0; --i) {
        if (eng::GameObject* child = gameObject()->GetChild(i)) eng::Destroy(child);
        co_await eng::WaitForEndOfFrame{};
    }
    // Stops only after the old dots are gone, so a page count of zero leaves an empty pager.
    if (pageCount <= 0 || dotTemplate == nullptr) co_return;
    for (int i = 0; i < pageCount; ++i) {
        eng::GameObject* dot = eng::Instantiate(*dotTemplate, gameObject(), false);
        // A failed dot still takes a place as null, which keeps the index of a dot equal to the
        // index of its page; SelectDot skips such entries.
        instanciatedDots.push_back(dot != nullptr ? dot->GetComponent<TuftDot>() : nullptr);
    }
    SelectDot(0);
}

TuftButton* AddTuftButton(eng::GameObject& object) {
    if (object.GetComponent<eng::RectTransform>() == nullptr) object.AddComponent<eng::RectTransform>();
    eng::GameObject* container = eng::GameObject::Create("Container", &object);
    auto* containerRect = container->AddComponent<eng::RectTransform>();
    // The body sits inside the container, so it is squashed and slid along with it, while a press
    // can still shift it separately.
    auto* bodyRect = eng::GameObject::Create("Body", container)->AddComponent<eng::RectTransform>();
    auto* button = object.AddComponent<TuftButton>();
    button->containerRectTransform = containerRect;
    button->bodyRectTransform = bodyRect;
    return button;
}

void ReadTuftButton(TuftButton& b, const eng::TemplateValues& v) {
    // The quoted keys are the names templates use for these values, so a key and the templates
    // that set it have to change together.
    v.Read("interactable", b.interactable);
    b.containerRectTransform = v.Find<eng::RectTransform>("containerRectTransform");
    b.bodyRectTransform = v.Find<eng::RectTransform>("bodyRectTransform");
    b.newBadge = v.Object("newBadge");
    b.newBadgeText = v.Find<eng::Text>("newBadgeText");
    v.Read("buttonPressedBodyOffset", b.buttonPressedBodyOffset);
    v.Read("buttonSquashValues", b.buttonSquashValues);
    v.Read("startHidden", b.startHidden);
    v.Read("showDuration", b.showDuration);
    v.Read("showInertiaDistance", b.showInertiaDistance);
    v.Read("hidePosition", b.hidePosition);
    v.Read("hideDuration", b.hideDuration);
}

void ReadTuftButtonOption(TuftButtonOption& b, const eng::TemplateValues& v) {
    // Reads the shared button values first, so this function lists only what an option adds.
    ReadTuftButton(b, v);
    v.Read("startSelected", b.startSelected);
    v.Read("selectedSize", b.selectedSize);
    v.Read("unselectedSize", b.unselectedSize);
    b.bodyImage = v.Find<eng::Image>("bodyImage");
    b.depthImage = v.Find<eng::Image>("depthImage");
    b.iconImage = v.Find<eng::Image>("iconImage");
}

void RegisterWidgetTemplateTypes() {
    eng::TemplateTypes::Register<TuftButton>("TuftButton", ReadTuftButton);
    eng::TemplateTypes::Register<DisplayJuiceEffect2D>("DisplayJuiceEffect2D", [](DisplayJuiceEffect2D& d,
                                                                                 const eng::TemplateValues& v) {
        v.Read("startHidden", d.startHidden);
        v.Read("hidePosition", d.hidePosition);
        v.Read("hideDuration", d.hideDuration);
        v.Read("showPosition", d.showPosition);
        v.Read("showDuration", d.showDuration);
        v.Read("showInertiaDistance", d.showInertiaDistance);
    });
    // The name comes from the pager's constant, which keeps the registered type and the pager in
    // agreement.
    eng::TemplateTypes::Register<TuftDot>(TuftPager::DotTypeName, [](TuftDot& dot, const eng::TemplateValues&) {
        dot.dotImage = dot.GetComponent<eng::Image>();   // the dot's own image
    });
}

}  // namespace bm
