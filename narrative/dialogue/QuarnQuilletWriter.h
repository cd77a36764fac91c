#pragma once
#include "platform/core/Subscription.h"
#include "platform/engine/Ref.h"
#include "platform/flowchart/Writer.h"

namespace bm {

class QuarnFlowvineQuilletPlayer;

// The flowchart writer of typed dialogue: it writes each line at once (speed 0) and leaves the
// typing to its typewriter player. A tap while the player types skips to the end of the line; a
// tap once the line is shown resets the player, so the next line may start.
class QuarnQuilletWriter : public eng::Writer {
public:
    eng::Ref<QuarnFlowvineQuilletPlayer> typewriterPlayer;

    void OnNextLineEvent() override;
    void OnFlowvineWriterInput(eng::Writer* writer);

protected:
    void Awake() override;
    void Start() override;

private:
    void JoinPlayer();

    eng::Subscription inputs;
    eng::Subscription shown;
    eng::Ref<QuarnFlowvineQuilletPlayer> joined;
};

}  // namespace bm
