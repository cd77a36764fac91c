/*
 * Plays named curtain states through an animator found in the children when none is assigned, and
 * can time an enter and exit pair with a routine.
 */
#include "services/popups/CurtainObject.h"

namespace bm {

void CurtainObject::FindAnimator() {
    if (!curtainAnimation) curtainAnimation = gameObject()->GetComponentInChildren<eng::Animator>(true);
}

void CurtainObject::Start() { FindAnimator(); }

void CurtainObject::RunAnimation(const std::string& stateName) {
    // Repeated here because a state may be asked for before Start has run.
    FindAnimator();
    if (curtainAnimation) curtainAnimation->Play(stateName);
}

void CurtainObject::EnterExitOnTime(float seconds) { StartRoutine(EnterExit(seconds)); }

eng::Routine CurtainObject::EnterExit(float seconds) {
    RunAnimation("Enter");
    co_await eng::WaitForSeconds{seconds};
    RunAnimation("Exit");
}

void CurtainObject::AnimationEnded() {
    if (_animationEndedCallback) _animationEndedCallback();
}

}  // namespace bm
