#pragma once
#include "platform/engine/Component.h"

namespace eng {

// Alpha, interactivity and pointer blocking of an object and everything below it. Groups multiply
// down the tree until one that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups on `object` and above it let its elements take input.
    static bool AllowsInteraction(const GameObject& object);
    // The product of the group alphas on `object` and above it (1 without a group).
    static float EffectiveAlpha(const GameObject& object);
};

}  // namespace eng
