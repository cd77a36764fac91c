/*
 * Runs a line of dialogue from request to fade-out. Say shows the dialog, raises the start signal
 * and starts DoSay, which sets the fade choice and awaits the writer; the writer is given a
 * completion that raises the end signal and then calls the caller's function. Separately,
 * LateUpdate moves the alpha each frame, judging by whether the writer is still writing. The
 * active dialog and the speaking character are static state shared by all dialogs.
 */
#include "platform/flowchart/SayDialog.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/Writer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

struct Statics {
    Ref<SayDialog> active;
    Ref<Character> speaking;
};

Statics& S() {
    static Statics statics;
    return statics;
}

}  // namespace

// ---- Signals -------------------------------------------------------------------------------------

Character* SayDialogEventArgs::SpeakingCharacter() const { return SayDialog::SpeakingCharacter(); }

// Looked up at each call, like the speaking character, so a handler sees the portrait as it is
// then, not as it was when the line started.
Image* SayDialogEventArgs::CharacterImage() const { return sayDialog != nullptr ? sayDialog->characterImage.Get() : nullptr; }

std::string SayDialogEventArgs::ImageSprite() const {
    const Image* image = CharacterImage();
    return image != nullptr ? image->sprite : std::string();
}

std::string SayDialogEventArgs::ToString() const {
    const Character* character = SpeakingCharacter();
    const Image* image = CharacterImage();
    std::string out;
    out += "Say Dialog: " + (sayDialog != nullptr ? sayDialog->gameObject()->name : std::string()) + "\n";
    out += "Character: " + (character != nullptr ? character->NameText() : std::string()) + "\n";
    out += "Character image: " + (image != nullptr ? image->gameObject()->name : std::string()) + "\n";
    out += "Image Sprite: " + ImageSprite() + "\n";
    out += "Text to Write: " + textToWrite + "\n";
    out += "Voiceover Clip: " + voiceOverClip + "\n";
    return out;
}

Event<const SayDialogEventArgs&>& SayDialogSignals::Started() {
    static Event<const SayDialogEventArgs&> event;
    return event;
}

Event<const SayDialogEventArgs&>& SayDialogSignals::Ended() {
    static Event<const SayDialogEventArgs&> event;
    return event;
}

void SayDialogSignals::ResetForTests() {
    Started().Clear();
    Ended().Clear();
}

// ---- Dialog --------------------------------------------------------------------------------------

SayDialog* SayDialog::GetSayDialog() {
    // An empty reference leads to a search, whose result is remembered for the next call; when
    // nothing is found the reference stays empty and the next call searches again.
    if (SayDialog* active = S().active.Get()) return active;
    SayDialog* found = FindObjectOfType<SayDialog>(true);
    S().active = found;
    return found;
}

void SayDialog::SetActiveSayDialog(SayDialog* dialog) { S().active = dialog; }
SayDialog* SayDialog::ActiveSayDialog() { return S().active.Get(); }
Character* SayDialog::SpeakingCharacter() { return S().speaking.Get(); }

void SayDialog::ResetForTests() {
    S().active = nullptr;
    S().speaking = nullptr;
    closeOtherDialogs = false;
}

// Only labels that were not assigned are created. The portrait and the canvas group stay optional,
// so the methods that use them check for none.
void SayDialog::Awake() {
    if (!storyText) storyText = GameObject::Create("StoryText", gameObject())->AddComponent<Text>();
    if (!nameText) nameText = GameObject::Create("NameText", gameObject())->AddComponent<Text>();
}

// Adds a writer on first need, while Stop, Clear and UpdateAlpha only look for one and do without
// it. A text target already set on the writer is kept; otherwise it gets the story label.
Writer* SayDialog::GetWriter() const {
    Writer* writer = gameObject()->GetComponent<Writer>();
    if (writer == nullptr) writer = gameObject()->AddComponent<Writer>();
    if (!writer->textTarget) writer->textTarget = storyText;
    return writer;
}

void SayDialog::SetActive(bool state) { gameObject()->SetActive(state); }

void SayDialog::SetCharacterName(std::string name, Color color) {
    if (Text* label = nameText.Get()) {
        label->SetText(std::move(name));
        label->color = color;
    }
}

void SayDialog::SetCharacterImage(std::string sprite) {
    if (Image* image = characterImage.Get()) {
        image->sprite = std::move(sprite);
        // Tests the image's sprite, not the parameter, which has been moved from. An empty name
        // hides the portrait's object.
        image->gameObject()->SetActive(!image->sprite.empty());
    }
}

// The speaker is recorded for all dialogs, even when this one has no name label or portrait. Null
// resets the name to empty and white and hides the portrait.
void SayDialog::SetCharacter(Character* character) {
    S().speaking = character;
    if (character == nullptr) {
        SetCharacterName({}, Color::white());
        SetCharacterImage({});
        return;
    }
    SetCharacterName(character->NameText(), character->nameColor);
    SetCharacterImage(character->ProfileSprite());
}

void SayDialog::Say(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone_, bool stopVoiceover,
                    bool waitForVO, std::string voiceOverClip, std::function<void()> onComplete) {
    SetActive(true);
    // Shown for at least the fade's cool-down, also when the line is written at once.
    targetAlpha = 1.f;
    fadeCoolDownTimer = 0.1f;
    if (closeOtherDialogs)
        for (SayDialog* other : FindObjectsOfType<SayDialog>())
            if (other != this) other->SetActive(false);
    // Shared, because the completion below outlives this call and needs the same values for the
    // end signal.
    auto args = std::make_shared<SayDialogEventArgs>();
    args->sayDialog = this;
    args->writer = GetWriter();
    // The text, like the clip name further down, is copied here because the original is moved into
    // DoSay at the end.
    args->textToWrite = text;
    args->clearPrevious = clearPrevious;
    args->waitForInput = waitForInput;
    args->fadeWhenDone = fadeWhenDone_;
    args->stopVoiceover = stopVoiceover;
    args->waitForVO = waitForVO;
    args->voiceOverClip = voiceOverClip;
    args->onComplete = std::move(onComplete);
    SayDialogSignals::SignalStart(*args);
    std::function<void()> completed = [args] {
        SayDialogSignals::SignalEnd(*args);
        if (args->onComplete) args->onComplete();
    };
    sayRoutine = StartRoutine(DoSay(std::move(text), clearPrevious, waitForInput, fadeWhenDone_, stopVoiceover, waitForVO,
                                    std::move(voiceOverClip), std::move(completed)));
}

// The parameters are taken by value so that they live in the coroutine while it is suspended;
// references could outlast the caller's strings.
Routine SayDialog::DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone_, bool stopVoiceover,
                         bool waitForVO, std::string voiceOverClip, std::function<void()> onComplete) {
    // Set before the writing starts, as UpdateAlpha reads it once the writer is done.
    fadeWhenDone = fadeWhenDone_;
    co_await GetWriter()->Write(std::move(text), clearPrevious, waitForInput, stopVoiceover, waitForVO,
                                std::move(voiceOverClip), std::move(onComplete));
}

void SayDialog::Stop() {
    if (Writer* writer = gameObject()->GetComponent<Writer>()) writer->Stop();
}

// Empties what is shown but leaves the recorded speaking character as it is, unlike SetCharacter
// with null.
void SayDialog::Clear() {
    if (Text* label = storyText.Get()) label->SetText({});
    if (Writer* writer = gameObject()->GetComponent<Writer>()) writer->SetTextImmediately({});
    SetCharacterName({}, Color::white());
    SetCharacterImage({});
}

const std::string& SayDialog::StoryTextShown() const {
    // Static, so that the returned reference stays valid when there is no label.
    static const std::string none;
    const Text* label = storyText.Get();
    return label != nullptr ? label->text : none;
}

float SayDialog::Alpha() const {
    const CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->alpha : ownAlpha;
}

void SayDialog::SetAlpha(float value) {
    if (CanvasGroup* group = canvasGroup.Get()) group->alpha = value;
    // Kept up to date even with a canvas group, so Alpha carries on from the same value if the
    // group goes away.
    ownAlpha = value;
}

void SayDialog::LateUpdate() { UpdateAlpha(); }

// The cool-down holds the dialog shown briefly after writing. With frames of 0.05 s the timer goes
// from 0.1 to 0.05 to 0, and the third frame after writing sets the target to 0. Without
// fadeWhenDone the target is left as it is, so a finished line stays on show.
void SayDialog::UpdateAlpha() {
    const Writer* writer = gameObject()->GetComponent<Writer>();
    const float dt = Time::DeltaTime();
    if (writer != nullptr && writer->IsWriting()) {
        targetAlpha = 1.f;
        fadeCoolDownTimer = 0.1f;
    } else if (fadeWhenDone && std::abs(fadeCoolDownTimer) < 1e-6f) {
        targetAlpha = 0.f;
    } else {
        fadeCoolDownTimer = std::max(0.f, fadeCoolDownTimer - dt);
    }
    // Zero or less means an instant change and must return before the division below.
    if (fadeDuration <= 0.f) {
        SetAlpha(targetAlpha);
        return;
    }
    // With a duration of 0.25 s and a frame of 0.05 s the step is 0.2, so a full fade takes five
    // frames; min and max stop the last step from overshooting the target.
    const float step = dt / fadeDuration;
    const float now = Alpha();
    SetAlpha(now < targetAlpha ? std::min(targetAlpha, now + step) : std::max(targetAlpha, now - step));
}

}  // namespace eng
