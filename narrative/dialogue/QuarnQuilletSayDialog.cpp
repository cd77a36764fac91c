#include "narrative/dialogue/QuarnQuilletSayDialog.h"

#include <algorithm>

#include "narrative/dialogue/QuarnFlowvineQuilletPlayer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/flowchart/Writer.h"

namespace bm {

// At creation, so a line said in the frame the dialog is made is seen starting.
void QuarnQuilletSayDialog::Awake() {
    QuarnSayDialog::Awake();
    states = eng::WriterSignals::WriterStateChanged().Subscribe(
        [this](eng::Writer* writer, eng::WriterState state) { OnFlowvineWriterStates(writer, state); });
}

void QuarnQuilletSayDialog::OnFlowvineWriterStates(eng::Writer* /*writer*/, eng::WriterState state) {
    if (state != eng::WriterState::Start) return;
    if (QuarnFlowvineQuilletPlayer* player = typewriterPlayer.Get()) player->OnStartFlowvineTypewriter();
}

// The fade is kept in a value of its own: the group is held at 1 while the value runs down, so the
// value must not be read back from the group.
void QuarnQuilletSayDialog::UpdateAlpha() {
    const float dt = eng::Time::DeltaTime();
    const QuarnFlowvineQuilletPlayer* player = typewriterPlayer.Get();
    targetAlpha = 1.f;
    if (player != nullptr && player->IsTyping()) {
        fadeCoolDownTimer = 0.1f;
        fadeValue = 1.f;
    } else {
        FadeTarget(dt);
    }
    if (fadeDuration <= 0.f) {
        SetAlpha(targetAlpha);
        return;
    }
    const float step = dt / fadeDuration;
    fadeValue = fadeValue < targetAlpha ? std::min(targetAlpha, fadeValue + step) : std::max(targetAlpha, fadeValue - step);
    SetAlpha(1.f);
    if (fadeValue > 0.f) return;
    if (UIAnimator) {
        if (!AnimatorIn("close")) PlayAnimation("close");
    } else {
        SetActive(false);
    }
}

eng::Routine QuarnQuilletSayDialog::DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone_,
                                          bool stopVoiceover, bool waitForVO, std::string /*voiceOverClip*/,
                                          std::function<void()> onComplete) {
    eng::Writer* writer = GetWriter();
    if (QuarnFlowvineQuilletPlayer* player = typewriterPlayer.Get(); player != nullptr && player->IsTyping()) {
        player->SkipTypewriter();
        while (typewriterPlayer && typewriterPlayer->IsTyping()) co_await eng::NextFrame{};
    }
    if (closeOtherDialogs)
        for (eng::SayDialog* other : eng::FindObjectsOfType<eng::SayDialog>())
            if (other != this) other->SetActive(false);
    SetActive(true);
    fadeValue = 1.f;
    fadeWhenDone = fadeWhenDone_;
    // No voice-over clip is handed on: a clip given to the line is not played.
    co_await writer->Write(std::move(text), clearPrevious, waitForInput, stopVoiceover, waitForVO, {}, std::move(onComplete));
}

}  // namespace bm
