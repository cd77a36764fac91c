#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Text;
}

namespace bm {

// An age gate whose digit buttons are wired in the scene: each passes its digit, the erase
// button -1. The accepted age is stored within 1 to 65.
class AgeGate : public eng::Component {
public:
    eng::Ref<eng::Text> ageTxt;
    eng::Ref<eng::GameObject> okButton;
    int ageInt = 0;

    void SetAgeButton(int value);
    void SetAge();

protected:
    void Awake() override;
};

}  // namespace bm
