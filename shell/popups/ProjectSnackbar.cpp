/*
 * Fills the panel and switches its animator between two states, whose hashes Awake computes once
 * for the later Play calls. Parts that are not set are skipped.
 */
#include "shell/popups/ProjectSnackbar.h"

#include "platform/engine/Animator.h"

namespace bm {

void ProjectSnackbar::Awake() {
    QuarnSnackbar::Awake();
    animationCheckStateNameHash = eng::Animator::StringToHash("Check");
    animationStandByStateNameHash = eng::Animator::StringToHash("StandBy");
}

void ProjectSnackbar::Set(const std::string& sprite, const std::string& text) {
    if (thumbnail) thumbnail->sprite = sprite;
    if (textGtx) textGtx->text = text;
}

void ProjectSnackbar::OnVisible() {
    QuarnSnackbar::OnVisible();
    if (animator) animator->Play(animationCheckStateNameHash);
}

eng::Routine ProjectSnackbar::DurationEnumerator() {
    // Played before the await, so the panel is already standing by when the base routine begins.
    if (animator) animator->Play(animationStandByStateNameHash);
    co_await QuarnSnackbar::DurationEnumerator();
}

}  // namespace bm
