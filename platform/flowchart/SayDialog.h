#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/flowchart/SayDialogSignals.h"
#include "platform/ui/Color.h"

namespace eng {

class CanvasGroup;
class Character;
class Image;
class Text;
class Writer;

// Shows lines of dialogue: the speaker's name, the story text (typed by its writer) and the
// speaker's portrait; it fades out after a line when asked to. Headless, the labels' texts are the
// state the game and the tests read. The active say dialog is the one the say commands use.
class SayDialog : public Component {
public:
    Ref<Text> nameText;
    Ref<Text> storyText;
    Ref<Image> characterImage;
    Ref<CanvasGroup> canvasGroup;   // none: the dialog keeps its alpha itself
    float fadeDuration = 0.25f;
    // Saying a line hides every other active say dialog.
    static inline bool closeOtherDialogs = false;

    // The dialog set active, else the first say dialog of the loaded scenes (then active); none
    // when there is no say dialog at all.
    static SayDialog* GetSayDialog();
    static void SetActiveSayDialog(SayDialog* dialog);
    static SayDialog* ActiveSayDialog();
    // The character of the line being said last by any dialog, or none.
    static Character* SpeakingCharacter();

    Writer* GetWriter() const;
    void SetActive(bool state);
    virtual void SetCharacter(Character* character);
    void SetCharacterImage(std::string sprite);
    void SetCharacterName(std::string name, Color color);

    // Activates the dialog, raises the start signal and writes the line; when it is complete
    // raises the end signal with the same values, then runs `onComplete`.
    virtual void Say(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone, bool stopVoiceover,
                     bool waitForVO, std::string voiceOverClip, std::function<void()> onComplete);
    // Stops the line being written; its completion does not run.
    void Stop();
    void Clear();

    float Alpha() const;
    bool FadeWhenDone() const { return fadeWhenDone; }
    const std::string& StoryTextShown() const;
    static void ResetForTests();

protected:
    void Awake() override;
    // Writes one line with the writer and waits for it.
    virtual Routine DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                          bool stopVoiceover, bool waitForVO, std::string voiceOverClip, std::function<void()> onComplete);
    // Every frame: fully shown while writing, then fading out over fadeDuration when fadeWhenDone.
    virtual void UpdateAlpha();
    void SetAlpha(float value);

    bool fadeWhenDone = true;
    float targetAlpha = 0.f;
    float fadeCoolDownTimer = 0.f;

private:
    void LateUpdate() override;
    Routine SayLine(std::shared_ptr<SayDialogEventArgs> args);

    float ownAlpha = 0.f;
    RoutineHandle sayRoutine;
};

}  // namespace eng
