/*
 * Types a line into a text over successive frames and can then hold it until a tap. Write is the
 * coroutine that does the work; OnNextLineEvent and Stop only set flags, which it reads when it
 * next resumes. Show keeps the stored text and the target in step, and the shared WriterSignals
 * events tell listeners how far a line has come.
 */
#include "platform/flowchart/Writer.h"

#include <algorithm>

#include "platform/core/Utf8.h"
#include "platform/flowchart/TextTokens.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace eng {
Event<Writer*>& WriterSignals::WriterInput() {
    static Event<Writer*> event;
    return event;
}

Event<Writer*, WriterState>& WriterSignals::WriterStateChanged() {
    static Event<Writer*, WriterState> event;
    return event;
}

void WriterSignals::ResetForTests() {
    WriterInput().Clear();
    WriterStateChanged().Clear();
}

void Writer::Signal(WriterState state) { WriterSignals::WriterStateChanged().Invoke(this, state); }

void Writer::Show(std::string text) {
    written = std::move(text);
    if (Text* target = textTarget.Get()) target->SetText(written);
}

void Writer::SetTextImmediately(std::string text) { Show(std::move(text)); }

// A tap while idle sets the flag too, but Write clears it when a line begins.
void Writer::OnNextLineEvent() {
    inputFlag = true;
    if (isWriting) NotifyInput();
}

void Writer::NotifyInput() { WriterSignals::WriterInput().Invoke(this); }

void Writer::Stop() {
    if (isWriting) exitFlag = true;
}

Routine Writer::Write(std::string content, bool clear, bool waitForInput, bool /*stopAudio*/, bool /*waitForVO*/,
                      std::string /*voiceOverClip*/, std::function<void()> onComplete) {
    // A line asked for while another is written ends that one first.
    if (isWriting) {
        exitFlag = true;
        co_await WaitUntil{[this] { return !isWriting; }};
    }
    // A line whose routine is dropped (its dialog deactivated) leaves the writer idle.
    struct Settle {
        // Built only after the wait above, so a routine dropped during that wait leaves the flags
        // of the line still being written alone.
        Ref<Writer> writer;
        ~Settle() {
            if (Writer* w = writer.Get()) w->isWriting = w->isWaitingForInput = w->inputFlag = w->exitFlag = false;
        }
    } settle{this};
    isWriting = true;
    exitFlag = false;
    inputFlag = false;
    line = content;
    const std::string before = clear ? std::string() : written;
    Show(before);
    Signal(WriterState::Start);

    const int characters = Utf8CharacterCount(content);
    int shown = 0;
    double budget = 0.0;
    while (shown < characters && !exitFlag) {
        if (writingSpeed <= 0.f || inputFlag) {
            shown = characters;   // at once, or the rest at once after a tap
        } else {
            // Fractions of a character carry over: at 60 a second and 0.025 s frames the budget
            // reaches 1.5, shows 1 and keeps 0.5, so the next frame shows 2.
            budget += static_cast<double>(Time::DeltaTime()) * writingSpeed;
            const int step = static_cast<int>(budget);
            budget -= static_cast<double>(step);
            shown = std::min(characters, shown + step);
        }
        Show(before + content.substr(0, Utf8PrefixBytes(content, shown)));
        if (shown < characters) co_await NextFrame{};
    }
    // The tap that finished the typing is used up here, or it would end the wait below as well.
    inputFlag = false;

    if (waitForInput && !exitFlag) {
        isWaitingForInput = true;
        Signal(WriterState::Pause);
        co_await WaitUntil{[this] { return inputFlag || exitFlag; }};
        isWaitingForInput = false;
        if (!exitFlag) Signal(WriterState::Resume);
    }
    // Saved because exitFlag is cleared before End is raised, so that End listeners find the
    // writer idle.
    const bool stopped = exitFlag;
    isWriting = false;
    isWaitingForInput = false;
    inputFlag = false;
    exitFlag = false;
    Signal(WriterState::End);
    if (!stopped && onComplete) onComplete();
}

}  // namespace eng
