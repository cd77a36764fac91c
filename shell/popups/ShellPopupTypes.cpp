/*
 * Tells the template system how to fill the shell's popups from designer values. The readers given
 * here use ReadProjectPopup for the common fields and then add their own. The header's inline
 * constant runs the registration during static initialisation, which needs RegisterShellPopupTypes
 * to return a value.
 */
#include "shell/popups/ShellPopupTypes.h"

#include "platform/engine/Template.h"
#include "platform/ui/InputField.h"
#include "services/ServiceTemplateTypes.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/popups/SetNameOnboardingPopup.h"
#include "shell/settings/SettingsPopup.h"

namespace bm {

void ReadProjectPopup(ProjectPopup& p, const eng::TemplateValues& v) {
    int memory = static_cast<int>(p.memoryType);
    v.Read("memoryType", memory);
    // Any number other than Disposable's becomes Cached, so the field never receives a value the
    // enum does not define.
    p.memoryType = memory == static_cast<int>(MemoryPopupType::Disposable) ? MemoryPopupType::Disposable
                                                                           : MemoryPopupType::Cached;
    p._acceptButton = v.Find<eng::Button>("_acceptButton");
    p._closeButton = v.Find<eng::Button>("_closeButton");
    p._title = v.Find<eng::Text>("_title");
    p._message = v.Find<eng::Text>("_message");
}

bool RegisterShellPopupTypes() {
    RegisterServiceTemplateTypes();
    eng::TemplateTypes::Register<ProjectPopup>("ProjectPopup", ReadProjectPopup);
    // This popup adds no fields; the lambda only adapts the base reader to the derived type.
    eng::TemplateTypes::Register<WelcomeMessagePopup>("WelcomeMessagePopup",
                                                      [](WelcomeMessagePopup& p, const eng::TemplateValues& v) { ReadProjectPopup(p, v); });
    eng::TemplateTypes::Register<SetNameOnboardingPopup>(
        "SetNameOnboardingPopup", [](SetNameOnboardingPopup& p, const eng::TemplateValues& v) {
            ReadProjectPopup(p, v);
            v.Read("partnerNameSaveManagerVar", p.partnerNameSaveManagerVar);
            p.input = v.Find<eng::InputField>("input");
            p.subtitle = v.Object("subtitle");
        });
    eng::TemplateTypes::Register<CurrencyPopup>("CurrencyPopup", [](CurrencyPopup& p, const eng::TemplateValues& v) {
        ReadProjectPopup(p, v);
        p.amountGtx = v.Find<eng::Text>("amountGtx");
        p.currencyIcon = v.Find<eng::Image>("currencyIcon");
        p.currencyIconOutline = v.Find<eng::Image>("currencyIconOutline");
        p.adsButton = v.Find<eng::Button>("adsButton");
        // Comes from its own entry, closeButton, apart from the _closeButton that ReadProjectPopup
        // has already read.
        p.closeButton = v.Find<eng::Button>("closeButton");
        p.currencyIconObject = v.Object("currencyIconObject");
    });
    // The settings popups have their own function; a new shell popup type needs a registration
    // before templates can name it.
    RegisterSettingsPopupTypes();
    return true;
}

}  // namespace bm
