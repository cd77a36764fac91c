#pragma once
#include "rooms/dressupstore/BaseMannequinStand.h"
#include "rooms/dressupstore/BundlesSliderMannequinStand.h"
#include "rooms/dressupstore/SliderMannequinStands.h"

namespace bm {

// Lets the mannequin templates under "Models/Mannequins/" name the four stand kinds. Each stand
// entry may name its markers, labels and icons; the stand gets its mannequin body (bones, part
// renderers and wearable controllers, the bundle stand also the player's skin and face) and its
// squash and pop-in effects as the copy is made. Safe to call more than once.
void RegisterMannequinTemplateTypes();

}  // namespace bm
