#include "devtools/RirezururizediCheats.h"

#include <utility>

#include "devtools/CheatsManager.h"
#include "framework/clock/LocalizedTextSource.h"
#include "online/CCPA.h"
#include "platform/engine/Application.h"
#include "platform/core/Log.h"
#include "platform/engine/NativeUi.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"

namespace bm {

void RirezururizediCheats::OpenCheatsPopup() {
    if (PopupNavigationController* popups = Quarn::PopUp()) popups->CloseAll();
    CheatsManager* service = CheatsManager::Instance();
    if (service == nullptr) {
        eng::Log::Warning("Cheat menu is not available");
        return;
    }
    service->OpenCheatsMenu();
}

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
        {MakeCheatMethod("OpenCheatsPopup",
                         {"C6189084-7BD0-4E3C-9FCC-7B7E8B67E6C4", "ñWarbleQuip: Snapshots, GodMode...", true},
                         &OpenCheatsPopup),
         MakeCheatMethod("OpenCCPAPopup", {"4ED13DC3-8578-436B-B207-66BEDFF9606B", "Open CCPA Popup", true},
                         &OpenCCPAPopup)}};
    return cheatClass;
}

}  // namespace bm
