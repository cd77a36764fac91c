#pragma once
#include <vector>

#include "platform/ui/Color.h"
#include "shell/widgets/TuftButton.h"

namespace bm {

// A page dot that is also a button: bound to its dot's value change, it colours itself.
class PagerDotButtonController : public TuftButton {
public:
    eng::Color selectedColor;
    eng::Color unselectedColor;
    eng::Image* dotImage = nullptr;

    void Toggle(bool value);
};

// The page template's list of its cell objects, for the designers.
class PageScript : public eng::Component {
public:
    std::vector<eng::GameObject*> gridButtons;
};

}  // namespace bm
