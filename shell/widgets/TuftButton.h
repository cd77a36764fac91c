#pragma once
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

namespace eng {
struct Template;
class GameObject;
class TemplateValues;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace bm {

// The game's animated button: squashes and sinks while pressed, plays the button cue on touch,
// slides in and out with a small overshoot, shakes to refuse, and carries a "new" badge.
class TuftButton : public eng::Button {
public:
    bool showButtonReferences = true;
    eng::RectTransform* containerRectTransform = nullptr;
    eng::RectTransform* bodyRectTransform = nullptr;
    eng::GameObject* newBadge = nullptr;
    eng::Text* newBadgeText = nullptr;
    bool showButtonEvents = true;
    eng::Event<> onTap;
    bool showPressAndSquashOptionsInInspector = true;
    eng::Vector2 buttonPressedBodyOffset{2.f, -4.f};
    eng::Vector3 buttonSquashValues{1.1f, 1.05f, 1.f};
    bool showShowAndHideOptionsInInspector = true;
    bool startHidden = false;
    float showDuration = 0.5f;
    float showInertiaDistance = 20.f;
    eng::Vector2 hidePosition;
    float hideDuration = 0.5f;

    eng::Event<>& OnTap() { return onTap; }
    bool IsHidden() const { return isHidden; }
    bool IsPressed() const { return pressed; }

    virtual void ToggleIsInteractable(bool value) { SetInteractable(value); }
    virtual void ToggleNewBadge(bool value);
    virtual void NewBadgeCounter(int newValue);
    virtual void OnButtonOnTap() {}
    virtual void OnButtonOnClick();
    virtual void PressedEffect();
    virtual void UnpressedEffect();
    virtual void Show();
    virtual void Hide();

    void HoritzontalShakeEffect();
    void VerticalShakeEffect();
    void Play2DCustomShake(eng::Transform* container, float duration, const std::vector<eng::Vector2>& offsets,
                           eng::Vector2 startPosition);
    void ShowWithoutAnimation();
    void HideWithoutAnimation();

    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerEnter(eng::PointerEventData&) override {}
    void OnPointerExit(eng::PointerEventData&) override {}

protected:
    void Awake() override;
    bool CanClick() const { return !isHidden; }
    void InvokeOnTap() { onTap.Invoke(); }
    void UpdatePressedEffect();
    eng::Vector2 SlideDirection() const;

    eng::Vector2 bodyAnchoredPosition;
    eng::Vector2 containerAnchoredPosition;
    bool pressed = false;
    bool isHidden = false;
    bool showVantorButtonOptions = true;

private:
    eng::Subscription clickSubscription;
    eng::Subscription tapSubscription;
};

// A selectable button: a tap selects it; its owner unselects the others.
class TuftButtonOption : public TuftButton {
public:
    bool startSelected = false;
    bool showOnAndOffSettings = true;
    eng::Vector2 selectedSize;
    eng::Color selectedBodyColor, selectedDepthColor, selectedIconColor;
    eng::Vector2 unselectedSize;
    eng::Color unselectedBodyColor, unselectedDepthColor, unselectedIconColor;
    bool showOnAndOffReferences = true;
    eng::Image* bodyImage = nullptr;
    eng::Image* depthImage = nullptr;
    eng::Image* iconImage = nullptr;
    bool showOnAndOffEvents = true;
    eng::Event<> onSelectionOn;
    eng::Event<> onSelectionOff;

    bool IsSelected() const { return selected; }
    void OnButtonOnClick() override;
    void OnButtonOnTap() override {}
    virtual void SetSelectedView();
    virtual void SetUnselectedView();
    void Select();
    void Unselect();

protected:
    void Awake() override;
    void UpdateSelected();
    void InvokeOnSeletionOn() { onSelectionOn.Invoke(); }
    void InvokeOnSeletionOff() { onSelectionOff.Invoke(); }

    bool selected = false;
    eng::RectTransform* buttonRectTransform = nullptr;
};

// One page dot under a paged list.
class TuftDot : public eng::Component {
public:
    eng::Color selectedColor;
    eng::Color unselectedColor;
    eng::Image* dotImage = nullptr;
    void Toggle(bool value);
};

// The page dots under a paged list, made from a dot template.
class TuftPager : public eng::Component {
public:
    static constexpr const char* DotTypeName = "TuftDot";

    std::shared_ptr<const eng::Template> dotTemplate;   // an object carrying a TuftDot
    std::vector<TuftDot*> instanciatedDots;

    void RefreshPagerDots(int pageCount) { StartRoutine(RefreshPagerDotsCorutine(pageCount)); }
    void SelectDot(int index);
    eng::Routine RefreshPagerDotsCorutine(int pageCount);
};

// Gives `object` an animated button with the parts it animates: a "Container" child that slides,
// shakes and squashes, holding a "Body" that sinks while pressed. For buttons built in code.
TuftButton* AddTuftButton(eng::GameObject& object);

// The designer values of an animated button in a template; the readers of its subclasses start here.
void ReadTuftButton(TuftButton& button, const eng::TemplateValues& values);
void ReadTuftButtonOption(TuftButtonOption& option, const eng::TemplateValues& values);

// Lets templates name the animated button ("TuftButton"), the sliding panel ("DisplayJuiceEffect2D")
// and the page dot. The one place that
// registers them; safe to call again.
void RegisterWidgetTemplateTypes();

}  // namespace bm
