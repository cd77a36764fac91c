/*
 * Colours a pager dot by its selected state, if it has an image.
 */
#include "shell/widgets/PagerDotButtonController.h"

#include "platform/ui/Image.h"

namespace bm {

void PagerDotButtonController::Toggle(bool value) {
    if (dotImage != nullptr) dotImage->color = value ? selectedColor : unselectedColor;
}

}  // namespace bm
