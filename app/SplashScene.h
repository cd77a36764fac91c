#pragma once

namespace bm::app {

// The splash's objects: its canvas, the splash animation and the controller that runs the start-up
// with the online services of the consent chain.
void BuildSplash();

// Presses what the start-up shows a first-time adult player: the privacy notice's accept, an age
// on the age gate and the consent form's consent; a screen that is not shown is not pressed.
void BuildStartupAnswers();

}  // namespace bm::app
