#pragma once
#include "platform/core/Subscription.h"
#include "platform/flowchart/Typewriter.h"

namespace bm {

// The typewriter that types dialogue lines while the flowchart's writer only keeps the pace of
// input: not typing -> typing (a writer started) -> finished, still typing (the whole line is
// shown) -> not typing (the next input), which lets the next line start.
class QuarnFlowvineQuilletPlayer : public eng::TypewriterPlayer {
public:
    bool TypewriterStarted() const { return typewriterStarted; }
    bool TypewriterFinished() const { return typewriterFinished; }
    bool IsTyping() const { return isTyping; }

    void OnStartFlowvineTypewriter();
    void ResetTypewriter();

protected:
    void Awake() override;

private:
    bool typewriterStarted = false;
    bool typewriterFinished = true;
    bool isTyping = false;
    eng::Subscription shown;
};

}  // namespace bm
