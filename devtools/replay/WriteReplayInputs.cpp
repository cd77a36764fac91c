/*
 * Records touches as lines of macro text and keeps that text for the upload. While writing is on,
 * Update sorts touches into taps, swipes and pinches, and each gesture is written as a wait line
 * followed by its own line. A tap can also open an input field, whose final text is written when
 * its edit ends. Every new line raises OnWritingInputs with the full text, which SaveReplayInputs
 * stores while it is enabled. Beginning clears both the recorder's text and the keeper's; stopping
 * leaves them for the upload to read.
 */
#include "devtools/replay/WriteReplayInputs.h"

#include <cmath>
#include <cstdio>

#include "devtools/CheatsManager.h"
#include "devtools/replay/InputMacro.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "framework/clock/NTimeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/PointerEvents.h"

namespace bm {

WriteReplayInputs* WriteReplayInputs::Instance() {
    // Searches the scene only while the cached reference is empty.
    if (!instance) instance = eng::FindObjectOfType<WriteReplayInputs>();
    return instance.Get();
}

eng::Event<std::string>& WriteReplayInputs::OnWritingInputs() {
    static eng::Event<std::string> event;
    return event;
}

std::string WriteReplayInputs::TimerText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.f));
    // Both parts round down: 75.9 seconds gives 1:15. Minutes are not split into hours, so 3600
    // seconds gives 60:00.
    const int rest = static_cast<int>(std::floor(seconds - static_cast<float>(minutes) * 60.f));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
    return text;
}

void WriteReplayInputs::StartRecording() {
    eng::NativeUi::Current()->Toast(StartToast, true);
    // Cancels a start that is still waiting, so two quick calls begin one recording, a second
    // after the later call.
    StopRoutine(starting);
    starting = StartRoutine(BeginAfterDelay());
}

void WriteReplayInputs::BeginRecordingNow() {
    // A start left waiting would call Begin a second later and wipe what had been recorded by
    // then.
    StopRoutine(starting);
    Begin(false);
}

eng::Routine WriteReplayInputs::BeginAfterDelay() {
    co_await eng::WaitForSeconds{1.f};
    Begin(true);
}

void WriteReplayInputs::Begin(bool fixSeeds) {
    // The draws restart from the seed a replay of this macro restarts them from, so that what the
    // game drew for the recorded taps it draws again for the replayed ones.
    if (fixSeeds) ReadReplayInputs::FixSeeds();
    // The recorder's text and the keeper's are cleared together because Update writes the
    // resolution line only while both are empty.
    sb.clear();
    format = 1;
    if (SaveReplayInputs* kept = SaveReplayInputs::Instance()) {
        kept->ClearReplayMacro();
        kept->dateTimeNow = NTimeManager::CurrentTime();   // the upload's creation time
    }
    isWriting = true;
    IsWriteAllowed = true;
    actualTime = 0;
}

void WriteReplayInputs::StopRecording() {
    eng::NativeUi::Current()->Toast(StopToast, true);
    // Without this, a stop during the delay would be followed by the recording starting anyway.
    StopRoutine(starting);
    isWriting = false;
    IsWriteAllowed = false;
    actualTime = 0;
    timer = 0;
}

void WriteReplayInputs::Update() {
    if (!isWriting || !IsWriteAllowed) return;
    // timer runs on for the whole recording, while actualTime restarts after each gesture and
    // measures the wait before the next.
    timer += eng::Time::DeltaTime();
    actualTime += eng::Time::DeltaTime();
    for (int i = 0; i < eng::Input::TouchCount(); ++i) {
        const SaveReplayInputs* kept = SaveReplayInputs::Instance();
        // The resolution line is written at the first touch, not at the start, so a recording
        // without touches stays empty and counts as nothing to upload.
        if (sb.empty() && (kept == nullptr || kept->IsReplayMacroEmpty()))
            WriteLine(InputMacro::ResolutionLine(eng::Screen::width(), eng::Screen::height(), CheatsManager::RefreshRate()));
        DetectPinch(i);
        DetectTapOrSwipe(i);
    }
}

void WriteReplayInputs::DetectPinch(int i) {
    if (eng::Input::TouchCount() != 2) return;
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.phase == eng::TouchPhase::Ended) {
        touchZeroEndPos = eng::Input::GetTouch(0).position;
        touchOneEndPos = eng::Input::GetTouch(1).position;
        // Both fingers must have moved far enough. When both lift in the same frame this runs once
        // for each, and isPinch stops a second line.
        if (Movement(touchZeroStartPos, touchZeroEndPos) > PinchMovement && Movement(touchOneStartPos, touchOneEndPos) > PinchMovement && !isPinch) {
            WriteGesture(InputMacro::PinchLine(touchZeroStartPos, touchZeroEndPos, touchOneStartPos, touchOneEndPos));
            isPinch = true;
        }
    } else if (touch.phase == eng::TouchPhase::Began) {
        isPinch = false;
        // Both starts are taken when a finger lands and makes two, so whatever the first finger
        // moved before that does not count.
        touchZeroStartPos = eng::Input::GetTouch(0).position;
        touchOneStartPos = eng::Input::GetTouch(1).position;
    }
}

void WriteReplayInputs::DetectTapOrSwipe(int i) {
    if (eng::Input::TouchCount() != 1) return;
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.phase == eng::TouchPhase::Began) {
        startTouchPosition = touch.position;
    } else if (touch.phase == eng::TouchPhase::Ended) {
        endTouchPosition = touch.position;
        // Only the start and end points are compared; a finger that wanders and returns to where
        // it began is a tap.
        if (Movement(startTouchPosition, endTouchPosition) > TapMovement) {
            WriteGesture(InputMacro::SwipeLine(startTouchPosition, endTouchPosition));
        } else {
            // The tap may have opened a field. The listener is attached here, but the field's text
            // is written when the edit ends, and so after the tap's line.
            FollowSelectedField();
            WriteGesture(InputMacro::TapLine(touch.position));
        }
    }
}

void WriteReplayInputs::WriteGesture(const std::string& line) {
    // Taps 2 and 3.5 seconds after the beginning get waits of 2 and 1.5. Field lines have no wait
    // of their own and leave the clock running, so typing time goes into the next gesture's wait.
    WriteLine(InputMacro::WaitLine(actualTime));
    WriteLine(line);
    actualTime = 0;
}

void WriteReplayInputs::WriteLine(const std::string& line) {
    sb += line;
    sb += '\n';
    // Listeners receive the whole text so far, not only the new line.
    OnWritingInputs().Invoke(sb);
}

VirtualKeyBoard* WriteReplayInputs::Keyboard() {
    if (!virtualKeyboard) virtualKeyboard = VirtualKeyBoard::Instance();
    return virtualKeyboard.Get();
}

void WriteReplayInputs::FollowSelectedField() {
    // Also accepts a field that has focus without being selected, unlike the keyboard's own
    // following.
    const SelectedInputField selected = SelectedInputField::Find(true);
    eng::TextEntry* entry = selected.Entry();
    if (entry == nullptr || dynamic_cast<eng::TextEntry*>(followed.Get()) == entry) return;   // one listener per edit
    StopFollowing();
    VirtualKeyBoard* keyboard = Keyboard();
    if (selected.rich != nullptr) {
        keyboard->gtxField = selected.rich;
        followed = selected.rich;
    } else {
        keyboard->legacyField = selected.basic;
        followed = selected.basic;
    }
    fieldListener = entry->onEndEdit.Add([this](const std::string& text) {
        // Only this recorder's listener goes: the field's own listeners stay.
        if (format < InputMacro::EscapedFormat && InputMacro::NeedsEscapedFormat(text)) {
            format = InputMacro::EscapedFormat;
            WriteLine(InputMacro::FormatLine(format));
        }
        WriteLine(InputMacro::FieldLine(text, format));
        // Stays last, since it removes the very listener that is running.
        StopFollowing();
    });
}

void WriteReplayInputs::StopFollowing() {
    // If the field is already gone the cast gives null and there is nothing to remove; the rest is
    // still reset, so repeated calls do no harm.
    if (auto* entry = dynamic_cast<eng::TextEntry*>(followed.Get()); entry != nullptr && fieldListener != 0) entry->onEndEdit.Remove(fieldListener);
    fieldListener = 0;
    if (followed && virtualKeyboard) {
        virtualKeyboard->gtxField = nullptr;
        virtualKeyboard->legacyField = nullptr;
    }
    followed = nullptr;
}

void WriteReplayInputs::OnDestroy() {
    // The field's listener holds a pointer to this recorder and must not outlive it.
    StopFollowing();
    // Clears the cache only if it points here, so another recorder already found keeps its place.
    if (instance.Get() == this) instance = nullptr;
}

SaveReplayInputs* SaveReplayInputs::Instance() {
    if (!instance) instance = eng::FindObjectOfType<SaveReplayInputs>();
    return instance.Get();
}

std::optional<std::string> SaveReplayInputs::GetCurrentMacro() const {
    if (replayAsString.empty()) {
        eng::Log::Error(InputMacro::EmptyMacroError);
        return std::nullopt;
    }
    return replayAsString;
}

void SaveReplayInputs::Awake() {
    replayAsString.clear();
    // Switches off the object that holds the keyboard, not the keyboard itself.
    if (virtualKeyBoard && virtualKeyBoard->Parent() != nullptr) virtualKeyBoard->Parent()->SetActive(false);
}

void SaveReplayInputs::OnEnable() {
    // The subscription lasts only while the keeper is enabled; texts raised while it is disabled
    // do not reach it.
    listener = WriteReplayInputs::OnWritingInputs().Add([this](const std::string& text) { WriteReplayMacroAsString(text); });
}

void SaveReplayInputs::OnDisable() {
    WriteReplayInputs::OnWritingInputs().Remove(listener);
    listener = 0;
}

void SaveReplayInputs::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace bm
