#include "narrative/dialogue/QuarnQuilletWriter.h"

#include "narrative/dialogue/QuarnFlowvineQuilletPlayer.h"

namespace bm {

void QuarnQuilletWriter::Awake() {
    writingSpeed = 0.f;
    inputs = eng::WriterSignals::WriterInput().Subscribe([this](eng::Writer* writer) { OnFlowvineWriterInput(writer); });
}

// The player is wired after the writer is made, so its text-shown event is joined before the
// first frame.
void QuarnQuilletWriter::Start() {
    if (QuarnFlowvineQuilletPlayer* player = typewriterPlayer.Get())
        shown = player->onTextShowed.Subscribe([this] { SetWaitingForInput(true); });
}

void QuarnQuilletWriter::OnNextLineEvent() {
    SetInputFlag(true);
    if (const QuarnFlowvineQuilletPlayer* player = typewriterPlayer.Get(); player != nullptr && player->IsTyping())
        NotifyInput();
}

void QuarnQuilletWriter::OnFlowvineWriterInput(eng::Writer* /*writer*/) {
    QuarnFlowvineQuilletPlayer* player = typewriterPlayer.Get();
    if (player == nullptr) return;
    if (player->TypewriterFinished()) player->ResetTypewriter();
    else player->SkipTypewriter();
}

}  // namespace bm
