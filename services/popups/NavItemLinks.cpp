/*
 * Passes the animator's exit from a popup's open or close state on to its item, if it has one.
 */
#include "services/popups/NavItemLinks.h"

#include "services/popups/NavigationItem.h"

namespace bm {

void NavItemOpenLink::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&) {
    if (item) item->OnOpenAnimationEnds();
}

void NavItemCloseLink::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&) {
    if (item) item->OnCloseAnimationEnds();
}

}  // namespace bm
