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

// An on/off switch. Setting a different state raises onValueChanged.
class Toggle : public Component {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value) {
        if (value == on) return;
        on = value;
        onValueChanged.Invoke(on);
    }
    void SetIsOnWithoutNotify(bool value) { on = value; }

private:
    bool on = true;
};

}  // namespace eng
