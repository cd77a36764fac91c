/*
 * Answers input and alpha questions for an object by visiting its enabled groups and those of its
 * ancestors, nearest first, and combining them.
 */
#include "platform/ui/CanvasGroup.h"

namespace eng {
namespace {

// Walks the groups from `object` upwards, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* go = &object; go != nullptr; go = go->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
            // A disabled group neither counts nor stops the walk.
            if (!group->enabled()) continue;
            visit(*group);
            // Only noted here, so other groups on the same object are still visited before the
            // walk ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.f;
    // Alpha 0.5 under a parent's 0.8 gives 0.4, or 0.5 if the nearer group ignores its parents.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

}  // namespace eng
