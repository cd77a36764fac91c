#pragma once
#include <cstdint>
#include <string>

#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {
class Animator;
}

namespace bm {

// The game's timed message panel: a picture and a text, standing by while it shows and playing
// its check animation once visible. The daily tasks announce a completed task with it.
class ProjectSnackbar : public QuarnSnackbar {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> thumbnail;
    eng::Ref<eng::Text> textGtx;
    int32_t animationCheckStateNameHash = 0;
    int32_t animationStandByStateNameHash = 0;

    void Set(const std::string& sprite, const std::string& text);
    void OnVisible() override;
    eng::Routine DurationEnumerator() override;

protected:
    void Awake() override;
};

}  // namespace bm
