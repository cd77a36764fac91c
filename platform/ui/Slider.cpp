/*
 * Every value passes through Constrain before it is stored or compared.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::Constrain(float value) const {
    // std::clamp needs ordered bounds, so minValue and maxValue may be given in either order.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float v = std::clamp(value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float value) {
    const float next = Constrain(value);
    if (next == current) return;
    current = next;
    onValueChanged.Invoke(current);
}

}  // namespace eng
