#pragma once
#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"

namespace bm {

class NavigationItem;

// Placed on a popup's "open" state: leaving the state ends the item's open animation.
class NavItemOpenLink : public eng::StateMachineBehaviour {
public:
    eng::Ref<NavigationItem> item;
    void SetNavItem(NavigationItem* navItem) { item = navItem; }
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};

// Placed on a popup's "close" state: leaving the state ends the item's close animation.
class NavItemCloseLink : public eng::StateMachineBehaviour {
public:
    eng::Ref<NavigationItem> item;
    void SetNavItem(NavigationItem* navItem) { item = navItem; }
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};

}  // namespace bm
