#pragma once
#include <functional>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"
#include "services/popups/NavigationItem.h"

namespace bm {

// A full-screen navigation item that plays named curtain animations ("Enter", "Exit").
class CurtainObject : public NavigationItem {
public:
    eng::Ref<eng::Animator> curtainAnimation;
    std::function<void()> _animationEndedCallback;

    eng::Animator* CurtainAnimator() const { return curtainAnimation.Get(); }
    void RunAnimation(const std::string& stateName);
    // Plays "Enter", waits `seconds`, then plays "Exit".
    void EnterExitOnTime(float seconds);
    // Meant for an animation event at the end of a curtain animation.
    void AnimationEnded();

protected:
    void Start() override;

private:
    void FindAnimator();
    eng::Routine EnterExit(float seconds);
};

}  // namespace bm
