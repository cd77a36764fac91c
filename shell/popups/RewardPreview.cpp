/*
 * Copies one reward's values into whichever of the picture, amount and badge are set, skipping the
 * rest.
 */
#include "shell/popups/RewardPreview.h"

#include "platform/engine/GameObject.h"

namespace bm {

void RewardPreview::Setup(const std::string& sprite, int value, bool hideBadge) {
    if (image) image->sprite = sprite;
    if (amountGtx) amountGtx->text = std::to_string(value);
    if (badge) badge->SetActive(!hideBadge);
}

}  // namespace bm
