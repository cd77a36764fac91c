#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace eng {

// A copy of `model` attached to `bone` at its origin: local position zero, local rotation identity
// and local scale one, whatever the model's root says.
GameObject* InstantiateUnderBone(const Template& model, GameObject& bone);

// Takes an object out of the scene in two steps: deactivated at once, destroyed on the next frame
// (so whatever still reads it this frame finds it inactive, not gone).
void DeactivateAndDestroyNextFrame(GameObject* object);

}  // namespace eng
