#include "devtools/RirezururizediCheats.h"

#include <utility>

#include "framework/clock/LocalizedTextSource.h"
#include "online/CCPA.h"
#include "platform/engine/Application.h"
#include "platform/engine/NativeUi.h"

namespace bm {

void RirezururizediCheats::OpenCCPAPopup() {
    eng::DialogSpec spec;
    spec.title = LocalizedTextSource::Text("CCPA_Heading");
    spec.message = LocalizedTextSource::Text("CCPA_Body");
    spec.buttons = {LocalizedTextSource::Text("GDPR_OptOut"), LocalizedTextSource::Text("GDPR_Return")};
    eng::NativeUi::Current()->Dialog(std::move(spec), [](int button) {
        if (button == 0) SetCCPATracking(false);
        else if (button == 1) SetCCPATracking(true);
    });
}

void RirezururizediCheats::SetCCPATracking(bool value) {
    CCPA::CCPAOptOut(!value);
    if (value) return;
    eng::DialogSpec spec;
    spec.message = LocalizedTextSource::Text("Closing_App");
    spec.buttons = {LocalizedTextSource::Text("GenericOk")};
    eng::NativeUi::Current()->Dialog(std::move(spec), [](int) { QuitApp(); });
}

void RirezururizediCheats::QuitApp() { eng::Application::Quit(); }

const CheatClass& RirezururizediCheats::Class() {
    static const CheatClass cheatClass{
        "RirezururizediCheats",
        {"9D99A232-12D2-4E5C-B411-698E98A24CE7", "Contains the cheats for any Rirezururizedi based game"},
        {MakeCheatMethod("OpenCCPAPopup", {"4ED13DC3-8578-436B-B207-66BEDFF9606B", "Open CCPA Popup", true},
                         &OpenCCPAPopup)}};
    return cheatClass;
}

}  // namespace bm
