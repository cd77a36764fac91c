#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace bm::app {

// The executable's built-in input: once the main room shows, taps the dress-up button, wears the
// first clothing cell, waits for the save to be written and taps back. Every tap goes through the
// interface buttons, as a finger would.
class ScriptedPlayer : public eng::Component {
public:
    enum class Step { WaitRoom, WaitDressUp, WaitSave, WaitBack, Done };
    Step step = Step::WaitRoom;
    float saveWaitSeconds = 3.5f;

private:
    void Update() override;
    bool Tap(const std::string& objectName);
    float waited = 0.f;
};

}  // namespace bm::app
