/*
 * Teaches the template system to build the privacy notice and the two age gates. Each reader
 * copies a template's named values into a component's fields, and for the notice and the plain age
 * gate it also attaches the button listeners. Those listeners hold a reference to the component
 * and test it before use.
 */
#include "online/privacy/PrivacyTemplateTypes.h"

#include <mutex>

#include "online/privacy/AgeGate.h"
#include "online/privacy/AgeGateNumpad.h"
#include "online/privacy/GDPRPopUp.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"

namespace bm {
namespace {

void ReadNotice(GDPRPopUp& p, const eng::TemplateValues& v) {
    p.GDPRChildPortrait = v.Object("GDPRChildPortrait");
    p.GDPRChildLandscape = v.Object("GDPRChildLandscape");
    // The accept button of each layout.
    const eng::Ref<GDPRPopUp> self(&p);
    // The list may hold a button for each layout; all lead to the same accept, and objects without
    // a Button are skipped.
    for (eng::GameObject* go : v.Objects("acceptButtons"))
        if (auto* button = go->GetComponent<eng::Button>())
            button->onClick.Add([self] {
                if (self) self->AcceptAndKill();
            });
}

void ReadNumpad(AgeGateNumpad& g, const eng::TemplateValues& v) {
    g.ageText = v.Find<eng::Text>("ageText");
    // Only references are gathered here: AgeGateNumpad::Awake attaches the listeners, so the
    // fields must be filled before it runs. List order does not matter, as the digit comes from
    // the label.
    for (eng::GameObject* go : v.Objects("numPadButtons"))
        if (auto* button = go->GetComponent<eng::Button>()) g.numPadButtons.emplace_back(button);
    g.backButton = v.Find<eng::Button>("backButton");
    g.okButton = v.Find<eng::Button>("okButton");
    g.agegateUI = v.Object("agegateUI");
}

// Digit buttons pass their digit, the erase button -1, the accept button accepts.
void ReadAgeGate(AgeGate& g, const eng::TemplateValues& v) {
    g.ageTxt = v.Find<eng::Text>("ageTxt");
    // Kept as an object because the gate shows and hides it; its Button is looked up separately
    // below for the listener.
    g.okButton = v.Object("okButton");
    const eng::Ref<AgeGate> self(&g);
    const std::vector<eng::GameObject*> digits = v.Objects("digitButtons");
    // The digit is the position in the list, so the template must list the buttons from 0 upwards.
    // An object without a Button still uses up its position.
    for (size_t i = 0; i < digits.size(); ++i)
        if (auto* button = digits[i]->GetComponent<eng::Button>())
            button->onClick.Add([self, digit = static_cast<int>(i)] {
                if (self) self->SetAgeButton(digit);
            });
    if (auto* erase = v.Find<eng::Button>("eraseButton"))
        erase->onClick.Add([self] {
            if (self) self->SetAgeButton(-1);
        });
    if (auto* accept = v.Find<eng::Button>("okButton"))
        accept->onClick.Add([self] {
            if (self) self->SetAge();
        });
}

void RegisterAll() {
    eng::RegisterUiTemplateTypes();
    eng::TemplateTypes::Register<GDPRPopUp>("GDPRPopUp", ReadNotice);
    eng::TemplateTypes::Register<AgeGateNumpad>("AgeGateNumpad", ReadNumpad);
    eng::TemplateTypes::Register<AgeGate>("AgeGate", ReadAgeGate);
}

}  // namespace

void RegisterPrivacyTemplateTypes() {
    static std::once_flag once;
    // A caller on another thread waits here until the registration has finished.
    std::call_once(once, RegisterAll);
}

}  // namespace bm
