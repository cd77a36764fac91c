#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/flowchart/WriterSignals.h"

namespace eng {

class Text;

// Writes a line into its text, `writingSpeed` characters a second (0 or less: all at once), then
// waits for input when asked. Input while it types shows the rest of the line at once; input
// while it waits ends the line. Headless: the text written so far is WrittenText(), mirrored into
// `textTarget` when one is set.
class Writer : public Component {
public:
    float writingSpeed = 60.f;
    Ref<Text> textTarget;

    // One line, as a routine of the caller's (co_await it). `onComplete` runs when the line ends
    // by itself, not when the writer is stopped.
    Routine Write(std::string content, bool clear, bool waitForInput, bool stopAudio, bool waitForVO,
                  std::string voiceOverClip, std::function<void()> onComplete);

    // The player's tap for this writer (what a dialog input reports).
    virtual void OnNextLineEvent();
    // Tells every writer-input listener that this writer had input.
    void NotifyInput();
    // Ends the line being written without completing it.
    void Stop();
    void SetTextImmediately(std::string text);

    bool IsWriting() const { return isWriting; }
    bool IsWaitingForInput() const { return isWaitingForInput; }
    void SetWaitingForInput(bool value) { isWaitingForInput = value; }
    bool InputFlag() const { return inputFlag; }
    void SetInputFlag(bool value) { inputFlag = value; }
    const std::string& WrittenText() const { return written; }
    // The line being written, whole.
    const std::string& CurrentLine() const { return line; }

private:
    void Show(std::string text);
    void Signal(WriterState state);

    std::string written;
    std::string line;
    bool isWriting = false;
    bool isWaitingForInput = false;
    bool inputFlag = false;
    bool exitFlag = false;
};

}  // namespace eng
