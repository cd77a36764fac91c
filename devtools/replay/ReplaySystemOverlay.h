#pragma once

namespace eng {
class GameObject;
}

namespace bm {

class RecordInputsView;

// The recorder and the player of a scene, with the testers' overlay over the canvas: "ReplaySystem"
// holds the recorder, the macro keeper and the player and shows "ReplaySystemUI" when the cheat
// menu's recorder section asks. The overlay is a floating panel ("ReplayPanel": the timer, record,
// stop, a macro id with its download button) that a tester drags out of the way, and the save form
// ("SaveReplay": name, description, upload and cancel) shown after a stop. Hidden at first; it
// catches touches only on its own panel and form.
eng::GameObject* BuildReplaySystem(eng::GameObject& canvas);

// The overlay's view under a replay system built above; none when there is none.
RecordInputsView* ReplayOverlayView(eng::GameObject& replaySystem);

}  // namespace bm
