#pragma once
#include "platform/core/Subscription.h"
#include "platform/engine/Ref.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/flowchart/WriterSignals.h"

namespace bm {

class QuarnFlowvineQuilletPlayer;

// A say dialog whose lines its typewriter player types: when any writer starts a line the player
// counts as typing, and a new line waits until the player has been reset by the input after the
// last one.
class QuarnQuilletSayDialog : public eng::SayDialog {
public:
    eng::Ref<QuarnFlowvineQuilletPlayer> typewriterPlayer;

    void OnFlowvineWriterStates(eng::Writer* writer, eng::WriterState state);

protected:
    void Start() override;
    eng::Routine DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone, bool stopVoiceover,
                       bool waitForVO, std::string voiceOverClip, std::function<void()> onComplete) override;

private:
    eng::Subscription states;
};

}  // namespace bm
