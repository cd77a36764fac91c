#pragma once
#include <functional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

namespace bm {

class QuarnButton;

// Told which option of a navigation bar was chosen.
class IQuarnNavigationHandler {
public:
    virtual ~IQuarnNavigationHandler() = default;
    virtual void OnOptionSelected(int index) = 0;
};

// The buttons under one object as a single-choice bar: a click selects the button and deselects
// the others, and the handler learns its index (indexes count buttons only).
class QuarnNavigationBar : public eng::Component {
public:
    eng::GameObject* content = nullptr;
    std::vector<QuarnButton*> buttonList;
    bool letClickSelected = false;   // clicking the selected button selects it again
    IQuarnNavigationHandler* handler = nullptr;
    QuarnButton* currentSelected = nullptr;
    eng::CanvasGroup* canvasGroup = nullptr;

    virtual void OnButtonClick(QuarnButton* quarnButtonTarget);
    void SetHandler(IQuarnNavigationHandler* value) { handler = value; }
    // Makes the first button the interface's selected object, without a click.
    void SelectFirst();
    void SetInteractable(bool value);

protected:
    void Awake() override;

private:
    std::vector<eng::Subscription> clicks;
};

// A menu button that opens and closes a navigation bar with a short unfold and fade and the game's
// menu cues, closes it when an option is chosen or a press starts outside it, and reports the
// chosen index through onChange.
class QuarnNavigationMenu : public eng::PointerHandler, public IQuarnNavigationHandler {
public:
    static constexpr float AnimationSeconds = 0.1f;

    // What plays on opening and on an animated closing; the game registers its menu cues here.
    static void SetMenuCues(std::function<void()> open, std::function<void()> close);

    QuarnButton* quarnButton = nullptr;
    QuarnNavigationBar* navigationBar = nullptr;
    eng::Event<int> onChange;

    bool IsOpened() const { return isOpened; }

    void OnOptionSelected(int index) override;
    void OnPointerEnter(eng::PointerEventData& data) override;
    void OnPointerExit(eng::PointerEventData& data) override;
    virtual void OnButtonClick();
    virtual void Open();
    virtual void Close(bool hard = false);
    virtual void PlayOpenAnimation();
    virtual void PlayCloseAnimation();

protected:
    void Start() override;

private:
    void Update() override;
    void Animate(bool open);

    bool isOpened = false;
    bool isPointerEnter = false;
    bool mouseButtonDownPressed = false;
    eng::CanvasGroup* navigationBarCanvasGroup = nullptr;
    eng::Subscription buttonClick;
};

}  // namespace bm
