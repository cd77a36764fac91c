#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace eng {

// A drop-down selector: a list of options of which one, `value()`, is picked and shown on the
// caption. The value stays within the options (0 while there are none); setting it raises
// onValueChanged only when it changes, so picking the option already shown reports nothing.
class Dropdown : public Component {
public:
    struct OptionData {
        std::string text;
    };

    Ref<Text> captionText;   // shows the picked option's text; optional
    bool interactable = true;
    Event<int> onValueChanged;

    const std::vector<OptionData>& options() const { return optionList; }
    int value() const { return current; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    // Appends options after the existing ones; the value stays, and the caption follows it.
    void AddOptions(const std::vector<std::string>& texts);
    // Removes every option; the value goes back to 0 without a report.
    void ClearOptions();
    void RefreshShownValue();

    // The tester opens the list and taps the option at `index`; false, and nothing happens, while
    // the selector is not interactable or not active, or for an index outside the options.
    bool Pick(int index);

private:
    int Constrain(int value) const;

    std::vector<OptionData> optionList;
    int current = 0;
};

}  // namespace eng
