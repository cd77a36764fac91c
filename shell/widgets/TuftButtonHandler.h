#pragma once
#include "platform/engine/Routine.h"

namespace bm {

// Base of the grids' lists of buttons: which one is selected, and clearing them all away.
template <class Button>
class TuftButtonHandler {
public:
    virtual ~TuftButtonHandler() = default;
    virtual void DeselectAll() = 0;
    // Destroys the buttons' objects and empties the list.
    virtual eng::Routine ClearButtonList() = 0;
    // Deselects all, then selects the listed button that is `button`, when there is one.
    virtual void SelectButton(Button* button) = 0;
    virtual Button* GetButton(Button* button) const = 0;
};

}  // namespace bm
