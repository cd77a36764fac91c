#include "narrative/dialogue/QuarnQuilletWriter.h"

#include "narrative/dialogue/QuarnFlowvineQuilletPlayer.h"

namespace bm {

void QuarnQuilletWriter::Awake() {
    writingSpeed = 0.f;
    inputs = eng::WriterSignals::WriterInput().Subscribe([this](eng::Writer* writer) { OnFlowvineWriterInput(writer); });
    JoinPlayer();
}

// A template wires the player before the writer wakes; code may wire it just after, so it is
// joined again before the first frame.
void QuarnQuilletWriter::Start() { JoinPlayer(); }

void QuarnQuilletWriter::JoinPlayer() {
    QuarnFlowvineQuilletPlayer* player = typewriterPlayer.Get();
    if (player == nullptr || player == joined.Get()) return;
    joined = player;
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
