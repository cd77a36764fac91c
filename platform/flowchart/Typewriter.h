#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {

class Text;

// Types a text out on its label, `typewriterSpeed` characters a second. Headless, the visible part
// is VisibleText() (the label holds the whole text). With startOnTextChange it types whatever text
// its label is given, as a writer writing into that label does. onTextShowed is raised once the
// whole text is visible, by typing or by a skip.
class TypewriterPlayer : public Component {
public:
    float typewriterSpeed = 40.f;
    Ref<Text> textLabel;
    bool startOnTextChange = true;

    Event<> onTypewriterStart;
    Event<> onTextShowed;

    // Starts typing `text` from its first character.
    void ShowText(std::string text);
    // Shows the rest at once.
    void SkipTypewriter();
    bool IsShowingText() const { return showing; }
    int VisibleCharacters() const { return visible; }
    int TotalCharacters() const { return total; }
    std::string VisibleText() const;
    const std::string& FullText() const { return full; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Update() override;
    void Shown();

    std::string full;
    int total = 0;
    int visible = 0;
    double budget = 0.0;
    bool showing = false;
    Subscription labelChanges;
};

}  // namespace eng
