/*
 * Runs a single-choice button bar and the menu that opens and closes it. A click on a bar button
 * goes through the bar's OnButtonClick to its handler; when that is the menu, it raises onChange
 * and closes. The menu registers itself as handler in Start, so the bar must be assigned before
 * then. Opening and animated closing play cues shared by all menus and tween the bar's scale and
 * alpha.
 */
#include "framework/ui/QuarnNavigation.h"

#include "framework/ui/QuarnButton.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace bm {

// ---- Bar -----------------------------------------------------------------------------------------

void QuarnNavigationBar::Awake() {
    canvasGroup = GetComponent<eng::CanvasGroup>();
    // Without content the list stays empty, and SelectFirst and OnButtonClick then do nothing.
    if (content == nullptr) return;
    for (eng::GameObject* child : content->Children()) {
        auto* button = child->GetComponent<QuarnButton>();
        if (button == nullptr) continue;
        buttonList.push_back(button);
        // The callback keeps a Ref and tests it before use, rather than relying on the raw pointer
        // still being good at click time.
        const eng::Ref<QuarnButton> target(button);
        clicks.push_back(button->onClick.Subscribe([this, target] {
            if (target) OnButtonClick(target.Get());
        }));
    }
}

// Walks the whole list so that every other button is deselected. With three buttons and a click on
// the second, 0 is deselected, 1 is selected and reported, then 2 is deselected; the handler
// therefore runs before the later buttons are updated. currentSelected is already the new button
// by then.
void QuarnNavigationBar::OnButtonClick(QuarnButton* target) {
    for (size_t i = 0; i < buttonList.size(); ++i) {
        QuarnButton* button = buttonList[i];
        if (button != target) {
            button->MarkAsSelected(false);
        } else if (target != currentSelected || letClickSelected) {
            button->MarkAsSelected(true);
            currentSelected = button;
            if (handler != nullptr) handler->OnOptionSelected(static_cast<int>(i));
        }
    }
}

void QuarnNavigationBar::SelectFirst() {
    if (!buttonList.empty()) eng::PointerEvents::SetSelected(buttonList.front()->gameObject());
}

void QuarnNavigationBar::SetInteractable(bool value) {
    if (canvasGroup != nullptr) canvasGroup->interactable = value;
}

// ---- Menu ----------------------------------------------------------------------------------------

namespace {
struct MenuCues {
    std::function<void()> open;
    std::function<void()> close;
};
// Built on first use and shared by all menus, so cues can be registered before any menu exists.
MenuCues& Cues() {
    static MenuCues cues;
    return cues;
}
}  // namespace

// Replaces both cues at once; an empty function is allowed, since Open and Close test each one
// before calling it.
void QuarnNavigationMenu::SetMenuCues(std::function<void()> open, std::function<void()> close) {
    Cues() = {std::move(open), std::move(close)};
}

void QuarnNavigationMenu::Start() {
    if (navigationBar != nullptr) {
        navigationBar->SetHandler(this);
        // The bar fills canvasGroup in its Awake; if it is still null here, the component is
        // looked up directly.
        navigationBarCanvasGroup = navigationBar->canvasGroup != nullptr ? navigationBar->canvasGroup
                                                                          : navigationBar->GetComponent<eng::CanvasGroup>();
    }
    if (quarnButton != nullptr) buttonClick = quarnButton->onClick.Subscribe([this] { OnButtonClick(); });
    // Comes last because the hard close needs the canvas group found above to set its alpha to 0.
    Close(true);
}

void QuarnNavigationMenu::Update() {
    mouseButtonDownPressed = isOpened && eng::Input::GetPointerDown() && !isPointerEnter;
}

void QuarnNavigationMenu::OnButtonClick() {
    if (isOpened) Close();
    else Open();
}

void QuarnNavigationMenu::Open() {
    isOpened = true;
    if (quarnButton != nullptr) quarnButton->MarkAsSelected(true);
    if (navigationBar != nullptr) navigationBar->SetInteractable(true);
    if (Cues().open) Cues().open();
    PlayOpenAnimation();
}

// The hard path sets at once the values the closing animation ends on, x scale 0 and alpha 0, and
// returns before the cue.
void QuarnNavigationMenu::Close(bool hard) {
    isOpened = false;
    if (quarnButton != nullptr) quarnButton->MarkAsSelected(false);
    if (navigationBar != nullptr) navigationBar->SetInteractable(false);
    if (hard) {
        if (navigationBar != nullptr) navigationBar->transform().localScale = {0.f, 1.f, 1.f};
        if (navigationBarCanvasGroup != nullptr) navigationBarCanvasGroup->alpha = 0.f;
        return;
    }
    if (Cues().close) Cues().close();
    PlayCloseAnimation();
}

void QuarnNavigationMenu::OnOptionSelected(int index) {
    // Listeners run before Close, so they still see IsOpened() as true.
    onChange.Invoke(index);
    Close();
}

void QuarnNavigationMenu::OnPointerEnter(eng::PointerEventData&) { isPointerEnter = true; }

void QuarnNavigationMenu::OnPointerExit(eng::PointerEventData&) {
    isPointerEnter = false;
    if (mouseButtonDownPressed) Close();
}

void QuarnNavigationMenu::PlayOpenAnimation() { Animate(true); }
void QuarnNavigationMenu::PlayCloseAnimation() { Animate(false); }

// Unfolds the bar sideways from its pivot while it fades in, or folds it away.
void QuarnNavigationMenu::Animate(bool open) {
    if (navigationBar == nullptr) return;
    eng::GameObject& bar = *navigationBar->gameObject();
    // Ends the bar's earlier sequence, found by the same id, so that a quick open and close do not
    // both drive its scale and alpha.
    eng::Tweens::Kill(eng::IdOf(bar));
    eng::Sequence s = eng::Tweens::NewSequence().SetId(eng::IdOf(bar));
    const eng::Vector3 scale = open ? eng::Vector3::one() : eng::Vector3{0.f, 1.f, 1.f};
    s.Append(eng::Tweens::Scale(bar.transform(), scale, AnimationSeconds).SetEase(eng::Ease::OutSine));
    if (navigationBarCanvasGroup != nullptr)
        s.Join(eng::Tweens::Fade(*navigationBarCanvasGroup, open ? 1.f : 0.f, AnimationSeconds).SetEase(eng::Ease::OutSine));
}

}  // namespace bm
