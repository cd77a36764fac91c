#include "platform/flowchart/DialogInput.h"

#include "platform/engine/Input.h"
#include "platform/flowchart/Writer.h"

namespace eng {

void DialogInput::Tap() {
    if (clickMode == ClickMode::Disabled) return;
    for (Writer* writer : gameObject()->GetComponents<Writer>()) writer->OnNextLineEvent();
}

// A whole tap also clicks what it lands on; it is heard once, among the frame's taps.
void DialogInput::OnPointerClick(PointerEventData&) {
    if (Input::TapCount() == 0) Tap();
}

void DialogInput::Update() {
    for (int i = 0; i < Input::TapCount(); ++i) Tap();
}

}  // namespace eng
