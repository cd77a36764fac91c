#include "narrative/dialogue/QuarnQuilletSayDialog.h"

#include "narrative/dialogue/QuarnFlowvineQuilletPlayer.h"
#include "platform/flowchart/Writer.h"

namespace bm {

void QuarnQuilletSayDialog::Start() {
    states = eng::WriterSignals::WriterStateChanged().Subscribe(
        [this](eng::Writer* writer, eng::WriterState state) { OnFlowvineWriterStates(writer, state); });
}

void QuarnQuilletSayDialog::OnFlowvineWriterStates(eng::Writer* /*writer*/, eng::WriterState state) {
    if (state != eng::WriterState::Start) return;
    if (QuarnFlowvineQuilletPlayer* player = typewriterPlayer.Get()) player->OnStartFlowvineTypewriter();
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
    fadeWhenDone = fadeWhenDone_;
    // No voice-over clip is handed on: a clip given to the line is not played.
    co_await writer->Write(std::move(text), clearPrevious, waitForInput, stopVoiceover, waitForVO, {}, std::move(onComplete));
}

}  // namespace bm
