/*
 * Teaches the template system how to fill the service components from template data. RegisterAll
 * pairs a type name with a reader, which copies values and looks up child components by key; some
 * readers also wire button clicks. Shared readers build on each other: ReadConfirmation calls
 * ReadAlert, while ReadAlert and ReadModal both call ReadItem first. RegisterServiceTemplateTypes
 * is the way in and must run before a template that uses these names is built.
 */
#include "services/ServiceTemplateTypes.h"

#include <mutex>

#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTemplateTypes.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "services/layout/ParentSizing.h"
#include "services/popups/AlertPopup.h"
#include "services/popups/CurtainObject.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/NavItemLinks.h"
#include "services/popups/NotificationPopup.h"
#include "services/splash/AgeGate.h"
#include "services/rateme/RateMeUI.h"
#include "services/popups/ButtonBinding.h"
#include "services/settings/AudioSliderControl.h"
#include "services/settings/ContactHelpSettings.h"
#include "services/settings/LinkOutOfGamePopup.h"
#include "services/settings/OutAppMessage.h"

namespace bm {
namespace {

void ReadItem(NavigationItem& item, const eng::TemplateValues& v) {
    // Starts from the item's present value, which stands if Read writes nothing. Any number other
    // than Disposable ends as Cached, so an unknown value never becomes an invalid enum.
    int memory = static_cast<int>(item.memoryType);
    v.Read("memoryType", memory);
    item.memoryType = memory == static_cast<int>(MemoryPopupType::Disposable) ? MemoryPopupType::Disposable
                                                                             : MemoryPopupType::Cached;
}

// Also the base for confirmation and notification popups, so a field added here is read for those
// as well.
void ReadAlert(AlertPopup& p, const eng::TemplateValues& v) {
    ReadItem(p, v);
    p._acceptButton = v.Find<eng::Button>("_acceptButton");
    p._title = v.Find<eng::Text>("_title");
    p._message = v.Find<eng::Text>("_message");
    p._acceptTitle = v.Find<eng::Text>("_acceptTitle");
}

void ReadConfirmation(ConfirmationPopup& p, const eng::TemplateValues& v) {
    ReadAlert(p, v);
    p._cancelButton = v.Find<eng::Button>("_cancelButton");
    p._cancelTitle = v.Find<eng::Text>("_cancelTitle");
}

// Shared by the plain modal, the one with a close button, and the quit, rate-me and link-out
// popups; a change here reaches them all.
void ReadModal(ModalPopup& p, const eng::TemplateValues& v) {
    ReadItem(p, v);
    p._acceptButton = v.Find<eng::Button>("_acceptButton");
    p._title = v.Find<eng::Text>("_title");
    p._message = v.Find<eng::Text>("_message");
    v.Read("openSFX", p.openSFX);
    v.Read("closeSFX", p.closeSFX);
}

void RegisterAll() {
    // The engine's own UI types go in first, as the readers below look up buttons, texts and
    // images.
    eng::RegisterUiTemplateTypes();
    // These two are state behaviours, kept in a registry of their own and registered without a
    // reader.
    eng::StateBehaviourTypes::Register<NavItemOpenLink>("NavItemOpenLink");
    eng::StateBehaviourTypes::Register<NavItemCloseLink>("NavItemCloseLink");
    eng::TemplateTypes::Register<AlertPopup>("AlertPopup", ReadAlert);
    eng::TemplateTypes::Register<ConfirmationPopup>("ConfirmationPopup", ReadConfirmation);
    eng::TemplateTypes::Register<NotificationPopup>("NotificationPopup", [](NotificationPopup& p, const eng::TemplateValues& v) {
        ReadAlert(p, v);
        p.iconRenderer = v.Find<eng::Image>("iconRenderer");
    });
    eng::TemplateTypes::Register<ModalPopup>("ModalPopup", ReadModal);
    eng::TemplateTypes::Register<ModalWithClosePopup>("ModalWithClosePopup",
                                                      [](ModalWithClosePopup& p, const eng::TemplateValues& v) {
                                                          ReadModal(p, v);
                                                          p._closeButton = v.Find<eng::Button>("_closeButton");
                                                      });
    eng::TemplateTypes::Register<QuitPopup>("QuitPopup", [](QuitPopup& p, const eng::TemplateValues& v) {
        ReadModal(p, v);
        p._closeButton = v.Find<eng::Button>("_closeButton");
        // The click handler keeps this reference by value and tests it, so a click after the popup
        // is destroyed does nothing. The accept button is wired only if the template has one; the
        // close button is just stored here.
        const eng::Ref<QuitPopup> popup = &p;
        if (p._acceptButton) p._acceptButton->onClick.Add([popup] { if (popup) popup->Quit(); });
    });
    // The registered name is a plain string with a dot, not the C++ name, so renaming the class
    // does not change what templates must say.
    eng::TemplateTypes::Register<Settings::AgeGate>("Settings.AgeGate", [](Settings::AgeGate& g, const eng::TemplateValues& v) {
        g.ageTxt = v.Find<eng::Text>("ageTxt");
        g.ageSlider = v.Find<eng::Slider>("ageSlider");
        g.okButton = v.Object("okButton");
        g.tos = v.Object("tos");
        // The same key is read twice: above as an object, here as its Button for the click. An
        // object without a Button is still stored in okButton but gets no handler.
        if (auto* accept = v.Find<eng::Button>("okButton")) {
            const eng::Ref<Settings::AgeGate> self(&g);
            accept->onClick.Add([self] {
                if (self) self->SetAge();
            });
        }
    });
    // Only stores the buttons; no click is wired in this reader.
    eng::TemplateTypes::Register<RateMeUI>("RateMeUI", [](RateMeUI& p, const eng::TemplateValues& v) {
        ReadModal(p, v);
        p._closeButton = v.Find<eng::Button>("_closeButton");
        p.remindMeLaterButton = v.Find<eng::Button>("remindMeLaterButton");
        p.rateItButton = v.Find<eng::Button>("rateItButton");
        p.dontShowAgainButton = v.Find<eng::Button>("dontShowAgainButton");
        p.leaveFeedback = v.Find<eng::Button>("leaveFeedback");
    });
    eng::TemplateTypes::Register<LinkOutOfGamePopup>("LinkOutOfGamePopup", [](LinkOutOfGamePopup& p, const eng::TemplateValues& v) {
        ReadModal(p, v);
        p._closeButton = v.Find<eng::Button>("_closeButton");
        p.content = v.Find<eng::Text>("content");
    });
    // Does not go through ReadModal, so keys such as _title or openSFX are not read for this type.
    eng::TemplateTypes::Register<OutAppMessage>("OutAppMessage", [](OutAppMessage& p, const eng::TemplateValues& v) {
        p.message = v.Find<eng::Text>("message");
        p.acceptButton = v.Find<eng::Button>("acceptButton");
        // Null entries are skipped, so closeButtons can be shorter than the list in the template.
        for (eng::GameObject* go : v.Objects("closeButtons"))
            if (go != nullptr) p.closeButtons.emplace_back(go->GetComponent<eng::Button>());
    });
    // The settings popup's support section and notifications switch.
    eng::TemplateTypes::Register<ContactHelpSettings>("ContactHelpSettings", [](ContactHelpSettings& c, const eng::TemplateValues& v) {
        v.Read("GameName", c.GameName);
        c.userIDText = v.Find<eng::Text>("userIDText");
        c.gameVersionText = v.Find<eng::Text>("gameVersionText");
        c.mailTitle = v.Find<eng::Text>("mailTitle");
        v.Read("outAppMessage", c.outAppMessage);
        // The handler is a member function given as a template argument, so renaming SendEmail
        // breaks the build here and not at run time.
        if (auto* send = v.Find<eng::Button>("sendButton")) BindClick<ContactHelpSettings, &ContactHelpSettings::SendEmail>(*send, &c);
        // One category button per inquiry, from Bug on.
        int type = static_cast<int>(EInquiryHelp::Bug);
        const eng::Ref<ContactHelpSettings> self(&c);
        for (eng::GameObject* go : v.Objects("inquiryButtons")) {
            // The number goes up for each object, with or without a Button, so the template's list
            // must follow the order of EInquiryHelp. If the second of three objects has no Button,
            // the third still gets Bug + 2. The lambda copies inquiry, so each button keeps its
            // own value.
            const auto inquiry = static_cast<EInquiryHelp>(type++);
            if (auto* button = go->GetComponent<eng::Button>()) button->onClick.Add([self, inquiry] {
                if (self) self->SetInquiry(inquiry);
            });
        }
    });
    eng::TemplateTypes::Register<ToggleNotifications>("ToggleNotifications", [](ToggleNotifications& t, const eng::TemplateValues& v) {
        t.statusOn = v.Object("statusOn");
        t.statusOff = v.Object("statusOff");
    });
    eng::TemplateTypes::Register<AutoHeight>("AutoHeight", [](AutoHeight& a, const eng::TemplateValues& v) {
        a.layoutElementComponent = v.Find<eng::LayoutElement>("layoutElementComponent");
    });
    eng::TemplateTypes::Register<Calcule>("Calcule", [](Calcule& c, const eng::TemplateValues& v) {
        c.Grid = v.Find<eng::GridLayoutGroup>("Grid");
    });
    // Reads only the common item values and the animator, as a curtain has no title or accept
    // button to fill.
    eng::TemplateTypes::Register<CurtainObject>("CurtainObject", [](CurtainObject& p, const eng::TemplateValues& v) {
        ReadItem(p, v);
        p.curtainAnimation = v.Find<eng::Animator>("curtainAnimation");
    });
}

}  // namespace

void RegisterServiceTemplateTypes() {
    // Repeated calls do nothing after the first that succeeds, and a thread that calls during the
    // registration waits until it is done. If RegisterAll throws, the flag stays unset and the
    // next call runs it again from the start.
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace bm
