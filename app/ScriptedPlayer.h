#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace bm::app {

// The executable's built-in input. A new player first goes through the onboarding: three taps on
// the egg, a typed name and OK, the closet's next button through its steps and done, and OK on the
// welcome and today's tasks. Then, once the main room shows, it taps the dress-up button and the
// clothing category, wears the first clothing cell not worn, waits for the save to be written and
// taps back. Every tap goes through the interface buttons, as a finger would.
class ScriptedPlayer : public eng::Component {
public:
    enum class Step { Start, TapEgg, NameThePartner, DressForOnboarding, FinishCloset, Welcome, TodaysTasks, WaitRoom, WaitDressUp, OpenClothing, WaitSave, WaitBack, Done };
    Step step = Step::Start;
    float saveWaitSeconds = 3.5f;
    float tapPauseSeconds = 0.5f;
    std::string partnerName = "Mossy";

private:
    void Update() override;
    bool Tap(const std::string& objectName);
    bool TapFirstUnwornCell();
    bool Paused();   // true while the pause since the last tap runs
    float waited = 0.f;
    float sinceTap = 0.f;
    int eggTaps = 0;
};

}  // namespace bm::app
