#pragma once
#include "narrative/dialogue/QuarnSayDialog.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Ref.h"
#include "platform/flowchart/WriterSignals.h"

namespace bm {

class QuarnFlowvineQuilletPlayer;

// A say dialog whose lines its typewriter player types: when any writer starts a line the player
// counts as typing, and a new line waits until the player has been reset by the input after the
// last one. It stays fully shown while the player types; after a line that fades when done it fades
// out over the fade duration and then closes (plays "close", or without an animator deactivates).
class QuarnQuilletSayDialog : public QuarnSayDialog {
public:
    eng::Ref<QuarnFlowvineQuilletPlayer> typewriterPlayer;

    void OnFlowvineWriterStates(eng::Writer* writer, eng::WriterState state);
    // How far the fade has come: 1 shown, 0 faded out (the group itself stays at 1).
    float FadeValue() const { return fadeValue; }

protected:
    void Awake() override;
    void UpdateAlpha() override;
    eng::Routine DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone, bool stopVoiceover,
                       bool waitForVO, std::string voiceOverClip, std::function<void()> onComplete) override;

private:
    eng::Subscription states;
    float fadeValue = 1.f;
};

}  // namespace bm
