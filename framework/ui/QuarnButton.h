#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Button.h"

namespace eng {
class GameObject;
}

namespace bm {

// The framework's button: selected and locked states, a main badge and numbered custom badges, and
// one event per look, so listeners make the look.
class QuarnButton : public eng::Button {
public:
    // What plays on every press; the game registers its button cue here.
    static void SetPressCue(std::function<void()> cue);

    eng::Event<> onSelected, onDeselected;
    bool isSelected = false;
    eng::Event<> onBadgeOn, onBadgeOff;
    eng::Event<std::string> onBadgeChanged;
    std::vector<eng::Event<>> onCustomBadgesOn, onCustomBadgesOff;
    std::vector<eng::Event<std::string>> onCustomBadgesChanged;
    eng::Event<> onNormal, onDisabled, onPressed;
    eng::Event<> onHighlightOn, onHighlightOff;
    bool isLocked = false;

    bool IsSelected() const { return isSelected; }
    bool IsLocked() const { return isLocked; }

    void MarkAsSelected(bool value);
    void Lock(bool value);

    virtual void EnableCustomBadge(int index) { EnableCustomBadge(index, true); }
    virtual void DisableCustomBadge(int index) { EnableCustomBadge(index, false); }
    virtual void EnableCustomBadge(int index, bool value);
    virtual void ChangeCustomBadgeValue(int index, const std::string& value);
    virtual void ChangeCustomBadgeValue(int index, int value);
    virtual void EnableBadge(bool value);
    virtual void ChangeBadgeValue(const std::string& value);
    virtual void ChangeBadgeValue(int value);

    // The badge text of a number: decimal, with "+" from 100 on.
    static std::string BadgeText(int value);

    void OnPointerDown(eng::PointerEventData& data) override;

protected:
    void Awake() override;
    void DoStateTransition(eng::SelectionState state, bool instant) override;
};

// Makes `marker` a look of a button state: shown by `on`, hidden by `off` (while it lives).
void ShowWhile(eng::GameObject& marker, eng::Event<>& on, eng::Event<>& off);

}  // namespace bm
