#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Slider;
class Text;
}

namespace bm::Settings {

// A slider age gate that designers may place on an age-gate template. The accepted age is
// stored within 1 to 65.
class AgeGate : public eng::Component {
public:
    static constexpr int TermsLanguageIndex = 5;   // the language whose players see the terms

    eng::Ref<eng::Text> ageTxt;
    eng::Ref<eng::Slider> ageSlider;
    eng::Ref<eng::GameObject> okButton;
    eng::Ref<eng::GameObject> tos;
    int ageInt = 0;

    void SetAgeText();
    void SetAge();

protected:
    void Start() override;
};

}  // namespace bm::Settings
