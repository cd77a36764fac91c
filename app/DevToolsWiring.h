#pragma once

namespace eng {
class GameObject;
}

namespace bm::app {

// The code-entry panel "CodeEntry" (the game's controller with its local codes from designer data;
// closed until opened, so it lies over nothing while unused), the
// pointer overlay (hidden from its first frame until a cheat or a code shows it) and the clock
// readout (its line hidden until its toggle shows it), and the input recorder and player with their
// overlay (hidden until the cheat menu's recorder section shows it), under the game's canvas.
void BuildDevTools(eng::GameObject& canvas);

}  // namespace bm::app
