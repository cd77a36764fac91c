/*
 * Reveals a text over time by counting code points while the label already holds all of it.
 * ShowText resets the count, Update advances it, and Shown ends the typing and raises the event,
 * whether reached by time, by a skip or by a speed of zero or less.
 */
#include "platform/flowchart/Typewriter.h"

#include <algorithm>

#include "platform/core/Utf8.h"
#include "platform/flowchart/TextTokens.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace eng {
void TypewriterPlayer::OnEnable() {
    labelChanges = Text::TextChanged().Subscribe([this](const Text* label) {
        // ShowText stores the text in full before setting the label, so this comparison keeps its
        // own change from starting it again.
        if (startOnTextChange && label == textLabel.Get() && label->text != full) ShowText(label->text);
    });
}

void TypewriterPlayer::OnDisable() { labelChanges = {}; }

void TypewriterPlayer::ShowText(std::string text) {
    full = std::move(text);
    total = Utf8CharacterCount(full);
    visible = 0;
    budget = 0.0;
    showing = false;
    if (Text* label = textLabel.Get()) label->SetText(full);
    if (total == 0) return;   // a cleared label has nothing to type
    showing = true;
    onTypewriterStart.Invoke();
    if (typewriterSpeed <= 0.f) Shown();
}

void TypewriterPlayer::SkipTypewriter() {
    if (showing) Shown();
}

void TypewriterPlayer::Shown() {
    visible = total;
    showing = false;
    onTextShowed.Invoke();
}

std::string TypewriterPlayer::VisibleText() const { return full.substr(0, Utf8PrefixBytes(full, visible)); }

void TypewriterPlayer::Update() {
    if (!showing) return;
    // The fraction is carried over: at speed 40 and frames of 0.04 s the budget is 1.6, showing
    // one character, then 2.2, showing two.
    budget += static_cast<double>(Time::DeltaTime()) * typewriterSpeed;
    const int step = static_cast<int>(budget);
    budget -= step;
    visible = std::min(total, visible + step);
    if (visible >= total) Shown();
}

}  // namespace eng
