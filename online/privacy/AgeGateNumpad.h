#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Button;
class Text;
}

namespace bm {

// The start-up age gate with its own number pad. Nothing is stored before the accept, which keeps
// the typed age as it is.
class AgeGateNumpad : public eng::Component {
public:
    static constexpr const char* NoAgeText = "- -";

    eng::Ref<eng::Text> ageText;
    std::vector<eng::Ref<eng::Button>> numPadButtons;   // each button's child text is its digit
    eng::Ref<eng::Button> backButton;
    eng::Ref<eng::Button> okButton;
    eng::Ref<eng::GameObject> agegateUI;   // hidden on accept; this object when not set
    int ageInt = 0;

    void OnNumberTap(eng::Button* button);
    void SetAgeButton(int value);
    void OnBackTap();
    void OnAcceptTap();

protected:
    void Awake() override;
};

}  // namespace bm
