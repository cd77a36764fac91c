#pragma once
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace eng {

// A value picked between minValue and maxValue, whole numbers only when asked. Setting a value
// keeps it in range and raises onValueChanged when it changed.
class Slider : public Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float value);
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float value) { current = Constrain(value); }

private:
    float Constrain(float value) const;
    float current = 0.f;
};

}  // namespace eng
