#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace eng {

class Character;
class Image;
class SayDialog;
class Writer;

// The values of one line a say dialog is asked to say.
class SayDialogEventArgs {
public:
    SayDialog* sayDialog = nullptr;
    Writer* writer = nullptr;
    std::string textToWrite;
    bool clearPrevious = true;
    bool waitForInput = true;
    bool fadeWhenDone = true;
    bool stopVoiceover = true;
    bool waitForVO = false;
    std::string voiceOverClip;   // clip name; empty: none
    std::function<void()> onComplete;

    // The speaking character, the dialog's character image and its sprite name (none or empty
    // when there is none).
    Character* SpeakingCharacter() const;
    Image* CharacterImage() const;
    std::string ImageSprite() const;

    // Six lines, each ended by a line break: the dialog's object name, the character's name, the
    // image's name, the sprite's name, the text and the voice-over clip's name.
    std::string ToString() const;
};

// Raised by every say dialog when it starts a line and when the line is complete (before the
// caller's completion).
struct SayDialogSignals {
    static Event<const SayDialogEventArgs&>& Started();
    static Event<const SayDialogEventArgs&>& Ended();
    static void SignalStart(const SayDialogEventArgs& args) { Started().Invoke(args); }
    static void SignalEnd(const SayDialogEventArgs& args) { Ended().Invoke(args); }
    static void ResetForTests();
};

}  // namespace eng
