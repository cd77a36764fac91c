/*
 * Turns the base button's state changes, and calls to select, lock or badge it, into events that
 * listeners use to draw the look. Awake raises the starting events, and DoStateTransition raises a
 * base event and a highlight event for each selection state. One press cue is shared by all
 * buttons of the process and can be replaced or cleared at any time.
 */
#include "framework/ui/QuarnButton.h"

#include "platform/core/ProcessState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::QuarnButton", [] { bm::QuarnButton::SetPressCue({}); });

}  // namespace

namespace bm {

namespace {
std::function<void()>& PressCue() {
    static std::function<void()> cue;
    return cue;
}
}  // namespace

// An empty function switches the cue off.
void QuarnButton::SetPressCue(std::function<void()> cue) { PressCue() = std::move(cue); }

// Raises the starting look as events, so a listener added after Awake misses it and keeps its own
// look until the next change.
void QuarnButton::Awake() {
    MarkAsSelected(isSelected);
    const bool now = interactable;
    interactable = !now;   // set again so the look follows the current answer
    SetInteractable(now);
    EnableBadge(false);
}

void QuarnButton::MarkAsSelected(bool value) {
    isSelected = value;
    if (value) onSelected.Invoke();
    else onDeselected.Invoke();
}

// The early return keeps a repeated call from touching interactable. Unlocking turns interactable
// on, whatever it was before the lock.
void QuarnButton::Lock(bool value) {
    if (value == isLocked) return;
    isLocked = value;
    SetInteractable(!value);
}

// The on and off lists are separate and may differ in length, so the index is checked against the
// chosen one. An index outside it does nothing.
void QuarnButton::EnableCustomBadge(int index, bool value) {
    auto& events = value ? onCustomBadgesOn : onCustomBadgesOff;
    if (index >= 0 && index < static_cast<int>(events.size())) events[static_cast<size_t>(index)].Invoke();
}

void QuarnButton::ChangeCustomBadgeValue(int index, const std::string& value) {
    if (index >= 0 && index < static_cast<int>(onCustomBadgesChanged.size()))
        onCustomBadgesChanged[static_cast<size_t>(index)].Invoke(value);
}

void QuarnButton::ChangeCustomBadgeValue(int index, int value) { ChangeCustomBadgeValue(index, BadgeText(value)); }

void QuarnButton::EnableBadge(bool value) {
    if (value) onBadgeOn.Invoke();
    else onBadgeOff.Invoke();
}

void QuarnButton::ChangeBadgeValue(const std::string& value) { onBadgeChanged.Invoke(value); }
void QuarnButton::ChangeBadgeValue(int value) { ChangeBadgeValue(BadgeText(value)); }

// The number is not capped: 99 gives 99, 100 gives 100+ and 250 gives 250+.
std::string QuarnButton::BadgeText(int value) { return std::to_string(value) + (value >= 100 ? "+" : ""); }

void QuarnButton::OnPointerDown(eng::PointerEventData& data) {
    eng::Button::OnPointerDown(data);
    // Calling an empty std::function throws, so the cue is tested first.
    if (PressCue()) PressCue()();   // on every press, a locked button's too
}

// Each case raises one highlight event besides its base event, so a highlight left from the
// previous state is corrected.
void QuarnButton::DoStateTransition(eng::SelectionState state, bool) {
    const bool selectedObject = gameObject() != nullptr && eng::PointerEvents::Selected() == gameObject();
    switch (state) {
        case eng::SelectionState::Normal:
            onNormal.Invoke();
            onHighlightOff.Invoke();
            break;
        case eng::SelectionState::Highlighted:
            onNormal.Invoke();
            onHighlightOn.Invoke();
            break;
        case eng::SelectionState::Pressed:
            // A press can come with or without this object being the selected one, so the
            // highlight follows the event system's selection.
            onPressed.Invoke();
            (selectedObject ? onHighlightOn : onHighlightOff).Invoke();
            break;
        case eng::SelectionState::Selected:
            onNormal.Invoke();
            (selectedObject ? onHighlightOn : onHighlightOff).Invoke();
            break;
        case eng::SelectionState::Disabled:
            onDisabled.Invoke();
            onHighlightOff.Invoke();
            break;
    }
}

void ShowWhile(eng::GameObject& marker, eng::Event<>& on, eng::Event<>& off) {
    // The handlers hold a Ref by value, not the reference parameter, because the events can
    // outlive the marker. The marker keeps its present active flag until one of the events fires.
    const eng::Ref<eng::GameObject> shown = &marker;
    on.Add([shown] { if (shown) shown->SetActive(true); });
    off.Add([shown] { if (shown) shown->SetActive(false); });
}

}  // namespace bm
