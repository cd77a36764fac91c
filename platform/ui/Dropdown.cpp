/*
 * Keeps the picked index within the option list and the caption in step with it. Both setters pass
 * through Constrain, and Pick adds the checks of a tap before it calls SetValue.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace eng {

int Dropdown::Constrain(int value) const {
    // std::clamp needs a lower bound no greater than the upper; an empty list would give 0 and -1.
    if (optionList.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(optionList.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int next = Constrain(value);
    if (next == current) return;
    current = next;
    // Listeners run last, so they already see the new value and caption.
    RefreshShownValue();
    onValueChanged.Invoke(current);
}

void Dropdown::SetValueWithoutNotify(int value) {
    current = Constrain(value);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) optionList.push_back({text});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    optionList.clear();
    current = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    captionText->SetText(optionList.empty() ? std::string() : optionList[static_cast<size_t>(current)].text);
}

bool Dropdown::Pick(int index) {
    if (!interactable || !IsActiveAndEnabled()) return false;
    if (index < 0 || index >= static_cast<int>(optionList.size())) return false;
    SetValue(index);
    return true;
}

}  // namespace eng
