#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {
class ReadReplayInputs;
class WriteReplayInputs;
}

namespace bm::app {

class ScriptedPlayer;

// A run whose player's input is recorded as an input macro, or played from one in place of the
// built-in player. Both start from the same point: the first frame after the splash. There the
// random draws restart from the seeds a replay fixes (and a replay starts); a recording begins two
// frames later, since a tap made in code shows its finger a frame after it and lifts it the frame
// after that, so each recorded tap plays back in the frame the built-in player made it. Until the
// recording begins the built-in player is held. Main thread.
class MacroRun : public eng::Component {
public:
    enum class Mode { None, Record, Replay };
    // Before the engine starts; `macro` is the text to play, checked beforehand.
    static void Configure(Mode mode, std::string macro = {});
    static Mode CurrentMode();
    // The splash scene's player: the built-in one, or in a macro run the built-in player (held, or
    // held for good in a replay), the macro player, the recorder and this driver.
    static void BuildPlayer();
    // The macro recorded so far.
    static std::string Recorded();

protected:
    void Update() override;
    void LateUpdate() override;

private:
    eng::Ref<ScriptedPlayer> scripted;
    eng::Ref<ReadReplayInputs> player;
    eng::Ref<WriteReplayInputs> recorder;
    bool sawSplash = false;
    int framesSinceSplash = -1;   // -1 until the splash is over
};

}  // namespace bm::app
