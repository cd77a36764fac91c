/*
 * Puts the framework's tester operations behind static functions and lists them in a registry
 * entry, so they can be run by identifier as well as called directly. Most of the functions check
 * or reshape their input and then hand the work to a service such as the cheats manager, the ads
 * manager or the pointer overlay. The two privacy prompts share one dialog builder whose answer
 * goes to a tracking setter; opting out there leads to a second dialog that quits the application.
 * Input that fails a check is logged and goes no further.
 */
#include "devtools/RirezururizediCheats.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>

#include "devtools/CheatsManager.h"
#include "devtools/DebugOverlays.h"
#include "devtools/codes/PasswordController.h"
#include "framework/clock/LocalizedTextSource.h"
#include "online/CCPA.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Application.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/Resources.h"
#include "services/Quarn.h"
#include "services/ads/AdsManager.h"
#include "services/popups/PopupNavigationController.h"

namespace bm {
namespace {

// Read from the JSON resource at SettingsPath. mailDomain keeps its empty default when that
// resource is missing or does not hold an object.
struct SubscriptionSettings {
    std::string mailDomain;
};
ENG_RECORD(SubscriptionSettings, mailDomain);

// A six-character key that reads as a 32-bit integer (a sign counts as one of the six).
bool ValidKey(const std::string& key) { return key.size() == 6 && eng::NumberText::ParseInt(key).has_value(); }

void ShortToast(const std::string& text) { eng::NativeUi::Current()->Toast(text, false); }

// Both prompts use the GDPR button texts; only heading, body and setter differ. The setter is a
// plain function pointer captured by value, so the callback does not depend on this function's
// locals when the answer comes later.
void PrivacyPrompt(const char* heading, const char* body, void (*setTracking)(bool)) {
    eng::DialogSpec spec;
    spec.title = LocalizedTextSource::Text(heading);
    spec.message = LocalizedTextSource::Text(body);
    spec.buttons = {LocalizedTextSource::Text("GDPR_OptOut"), LocalizedTextSource::Text("GDPR_Return")};
    eng::NativeUi::Current()->Dialog(std::move(spec), [setTracking](int button) {
        // The index follows the order of spec.buttons: 0 is the opt-out and 1 the return. An index
        // other than these calls no setter, so the tracking choice is left as it was.
        if (button == 0) setTracking(false);
        else if (button == 1) setTracking(true);
    });
}

// The callback ignores the button index, so whatever answer the dialog reports runs quit; nothing
// quits before it reports one.
void ClosingDialog(void (*quit)()) {
    eng::DialogSpec spec;
    spec.message = LocalizedTextSource::Text("Closing_App");
    spec.buttons = {LocalizedTextSource::Text("GenericOk")};
    eng::NativeUi::Current()->Dialog(std::move(spec), [quit](int) { quit(); });
}

}  // namespace

void RirezururizediCheats::OpenCheatsPopup() {
    // Popups are closed before the service is looked up, so they are gone even when the menu turns
    // out to be unavailable.
    if (PopupNavigationController* popups = Quarn::PopUp()) popups->CloseAll();
    CheatsManager* service = CheatsManager::Instance();
    if (service == nullptr) {
        eng::Log::Warning("Cheat menu is not available");
        return;
    }
    service->OpenCheatsMenu();
}

void RirezururizediCheats::RunCheat(std::string cheat, std::string parameter) {
    HttpPasswordRequest::CallQuarnCheat(cheat, parameter);
}

std::string RirezururizediCheats::MailDomain() {
    SubscriptionSettings settings;
    // A null pointer and a document that is not an object both skip the read, so either comes out
    // as an empty domain. The resource is requested on each call; no result is kept here.
    if (const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(SettingsPath); json && json->is_object())
        eng::RecordJson::Read(*json, settings);
    return settings.mailDomain;
}

// The steps run in a fixed order, so that validation sees the address exactly as it would be sent.
// "QA1" first becomes "qa1" and then "qa1@" followed by the mail domain; text that already holds
// an "@" is only lower-cased.
void RirezururizediCheats::SubscribeUser(std::string email) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, and a plain char can be negative for bytes above 127.
    std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return std::tolower(c); });
    // The domain is joined on after the lower-casing, so it keeps the letter case it has in the
    // settings.
    if (email.find('@') == std::string::npos) email += "@" + MailDomain();
    if (!PasswordController::IsValidEmail(email)) {
        ShortToast("SubscribeMe: Not subscribed (Invalid email address: " + email + ")");
        eng::Log::Error("ñTrolleyDusk - Invalid email address: " + email);
        return;
    }
    // The form carries the device's facts and its push token: never over a connection in the clear.
    if (CheatsManager::Domain().rfind("https://", 0) != 0) {
        // rfind from position 0 can match only at the very start, which makes the condition a
        // prefix test. This refusal appears in the log alone, without the toast an invalid address
        // gets.
        eng::Log::Error("SubscribeMe: the cheats server is not reached over HTTPS; nothing is sent");
        return;
    }
    CheatsManager::SubscribeMe(email, false);
}

// "123456" and "-12345" pass the key check, "12345" fails on its length and "12a456" on its
// letter. The key is passed on as the text that was given and not as the parsed number, so leading
// zeros are kept.
void RirezururizediCheats::VerifyUser(std::string key) {
    if (!ValidKey(key)) {
        ShortToast("VerifyUser - Invalid key: " + key);
        eng::Log::Error("VerifyUser - Invalid key: " + key);
        return;
    }
    CheatsManager::VerifyMe(key, nullptr, nullptr);
}

void RirezururizediCheats::DownloadSnapshot(std::string key) {
    if (!ValidKey(key)) {
        ShortToast("DownloadSnapshot - Invalid key: " + key);
        eng::Log::Error("DownloadSnapshot - Invalid key: " + key);
        return;
    }
    CheatsManager::DownloadSnapshot(key);
}

// The current visibility is read and inverted, so two calls in a row return to the first state.
// withCross is passed on in both directions, also while hiding.
void RirezururizediCheats::ShowPointers(bool withCross) { PointerInput::SetActive(!PointerInput::Visible(), withCross); }

void RirezururizediCheats::OpenCCPAPopup() { PrivacyPrompt("CCPA_Heading", "CCPA_Body", &SetCCPATracking); }

void RirezururizediCheats::OpenGDPRPopup() { PrivacyPrompt("GDPR_Heading", "GDPR_Body", &SetGDPRTracking); }

void RirezururizediCheats::OpenIronsourceTestSuite() { AdsManager::OpenTestSuite(); }

// The parameter says whether tracking is allowed, while the CCPA call takes an opt-out, hence the
// negation: false is passed on as an opt-out of true.
void RirezururizediCheats::SetCCPATracking(bool value) {
    CCPA::CCPAOptOut(!value);
    if (!value) ClosingDialog(&QuitApp);
}

void RirezururizediCheats::SetGDPRTracking(bool value) {
    CCPA::GDPROptOut(!value);
    // The choice is passed on before this dialog opens, because the dialog's answer ends the game.
    if (!value) ClosingDialog(&QuitApp);
}

void RirezururizediCheats::QuitApp() { eng::Application::Quit(); }

// The entry is built on the first call and lives until the program ends, so callers may keep the
// reference. Parameter names stand in the order of the function's arguments, as with cheat and
// parameter for RunCheat.
const CheatClass& RirezururizediCheats::Class() {
    static const CheatClass cheatClass{
        "RirezururizediCheats",
        {"9D99A232-12D2-4E5C-B411-698E98A24CE7", "Contains the cheats for any Rirezururizedi based game"},
        {MakeCheatMethod("OpenCheatsPopup",
                         {"C6189084-7BD0-4E3C-9FCC-7B7E8B67E6C4", "ñWarbleQuip: Snapshots, GodMode...", true},
                         &OpenCheatsPopup),
         MakeCheatMethod("RunCheat", {"6C9C9D04-B4DB-47E5-8701-D0FB6A007882", "Run a cheat", true}, &RunCheat,
                         {CheatParameterName("cheat"), CheatParameterName("parameter")}),
         MakeCheatMethod("SubscribeUser",
                         {"BBA2DE0D-49D3-41B4-8624-6407988B71D5", "Subscribe a user to cheats system", true},
                         &SubscribeUser, {CheatParameterName("email")}),
         MakeCheatMethod("VerifyUser",
                         {"FAAC838E-BC28-468F-9750-78F4275EDF6B", "Validate device to use cheats system", true},
                         &VerifyUser, {CheatParameterName("key")}),
         MakeCheatMethod("DownloadSnapshot", {"E0CDC787-6BB0-4C13-9543-D3C2858D0830", "Download Snapshot", true},
                         &DownloadSnapshot, {CheatParameterName("key")}),
         MakeCheatMethod("ShowPointers",
                         {"4EC3BB66-D2A3-46C4-B4E5-90176608AC5F", "Show touch points in screen. Param: With cross = true",
                          true},
                         &ShowPointers, {CheatParameterName("withCross")}),
         MakeCheatMethod("OpenCCPAPopup", {"4ED13DC3-8578-436B-B207-66BEDFF9606B", "Open CCPA Popup", true},
                         &OpenCCPAPopup),
         MakeCheatMethod("OpenGDPRPopup", {"F306C6F4-969E-459F-86F0-293556639FA0", "Open GDPR Popup", true},
                         &OpenGDPRPopup),
         MakeCheatMethod("OpenIronsourceTestSuite",
                         {"0A97D69C-45AB-4A94-AEA8-93023DA4ACBC", "Open Ironsource TestSuite", true},
                         &OpenIronsourceTestSuite)}};
    return cheatClass;
}

}  // namespace bm
