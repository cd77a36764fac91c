#pragma once

namespace bm::app {

// The root service object of the first scene: popup stack, audio, game clock and cheat service.
void BuildRootObject();

}  // namespace bm::app
