#pragma once
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace bm {

// Binds the button's click to a popup's handler. The click reaches the popup only while it lives;
// a virtual handler reaches a subclass's override.
template <class P, void (P::*Handler)()>
void BindClick(eng::Button& button, P* popup) {
    const eng::Ref<P> ref(popup);
    button.onClick.Add([ref] {
        if (ref) (ref.Get()->*Handler)();
    });
}

}  // namespace bm
