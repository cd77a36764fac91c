/*
 * Registers the button and the sliding panel under their template names, each with a function that
 * copies template values into the component's public fields.
 */
#include "framework/ui/QuarnTemplateTypes.h"

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/Template.h"

namespace bm {

void RegisterQuarnTemplateTypes() {
    eng::TemplateTypes::Register<QuarnButton>("QuarnButton", [](QuarnButton& b, const eng::TemplateValues& v) {
        v.Read("interactable", b.interactable);
    });
    eng::TemplateTypes::Register<QuarnDisplay>("QuarnDisplay", [](QuarnDisplay& d, const eng::TemplateValues& v) {
        v.Read("isVisibleOnStart", d.isVisibleOnStart);
        // Read as an int because the template holds a number; a value outside 0 to 3, such as 7,
        // leaves showDirection as it was.
        int direction = static_cast<int>(d.showDirection);
        v.Read("showDirection", direction);   // Up 0, Right 1, Down 2, Left 3
        if (direction >= 0 && direction <= static_cast<int>(QuarnDisplay::Direction::Left))
            d.showDirection = static_cast<QuarnDisplay::Direction>(direction);
        v.Read("displacement", d.displacement);
        v.Read("showDuration", d.showDuration);
        v.Read("hideDuration", d.hideDuration);
    });
}

}  // namespace bm
