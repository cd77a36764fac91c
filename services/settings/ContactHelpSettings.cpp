/*
 * Builds a support mail and opens it through a mailto link, with the privacy flags choosing the
 * address and the route. Start prepares the version and user id; SendEmail sends minors through a
 * confirmation whose callback calls SendMailTo, and everyone else there directly. ContactHelp has
 * its own age mark and its own confirmation, made from a template instead of taken from the popup
 * controller. Subject and body are put together only when the mail is opened, so they carry the
 * language and device state of that moment.
 */
#include "services/settings/ContactHelpSettings.h"

#include <optional>
#include <vector>

#include "fmt/format.h"
#include "framework/clock/TimeTravelerController.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/services/DeviceReport.h"
#include "platform/services/UrlOpener.h"
#include "services/Quarn.h"
#include "services/localization/LanguageDetect.h"
#include "services/localization/Localization.h"
#include "services/popups/PopupNavigationController.h"
#include "platform/engine/Template.h"
#include "services/settings/LinkOutOfGamePopup.h"
#include "services/settings/OutAppMessage.h"

namespace bm {
namespace {

const char* InquiryName(EInquiryHelp type) {
    // There is no default case, so compilers can warn when a new inquiry kind has no name here.
    // None falls through to the empty text, and MailSubject leaves it out.
    switch (type) {
        case EInquiryHelp::Bug: return "BUG";
        case EInquiryHelp::Purchase: return "PURCHASE";
        case EInquiryHelp::Suggestion: return "SUGGESTION";
        case EInquiryHelp::Other: return "OTHER";
        case EInquiryHelp::None: break;
    }
    return "";
}

}  // namespace

std::string ContactHelpSettings::DisplayId(std::string_view identifier) {
    std::vector<char> chars(identifier.begin(), identifier.end());
    std::string id;
    size_t counter = 0;
    while (!chars.empty()) {
        // The index wraps around a list that shrinks by one each turn, which shuffles the
        // characters in a repeatable way: "abcd" takes a, c, b, d and gives "acbd". Dashes are
        // dropped but still advance the counter, so their places affect the order. Changing any of
        // this changes the id a player sees.
        const size_t i = counter % chars.size();
        if (chars[i] != '-') id.push_back(chars[i]);
        chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(i));
        ++counter;
    }
    return id;
}

void ContactHelpSettings::Start() {
    // When the version asset cannot be loaded, the value already in the field is kept.
    versionToShow = eng::Resources::LoadText(GameVersionAsset).value_or(versionToShow);
    // Minors get no user ids: neither the label nor anything built from it carries one.
    userID = PrivacyFlags::IsMinor() ? std::string() : DisplayId(eng::DeviceInfo::UniqueIdentifier());
    if (userIDText) userIDText->text = userID.empty() ? std::string() : "ID: " + userID;
    if (gameVersionText) gameVersionText->text = versionToShow;
}

void ContactHelpSettings::OnEnable() {
    if (mailTitle) mailTitle->text = PrivacyFlags::IsMinor() ? kidsSupportAddress : supportAddress;
}

void ContactHelpSettings::SendEmail() {
    if (PrivacyFlags::IsMinor()) ShowOutAppPopup();
    else SendMailTo();
}

void ContactHelpSettings::ShowOutAppPopup() {
    PopupNavigationController* popups = Quarn::PopUp();
    // The popup is requested only when there is a message for it, because GetPopup returns it
    // already active and one that is never presented would be left showing.
    LinkOutOfGamePopup* confirm =
        !outAppMessage.empty() && popups != nullptr ? popups->GetPopup<LinkOutOfGamePopup>(ContactPopupName) : nullptr;
    if (confirm != nullptr) {
        const eng::Ref<ContactHelpSettings> self(this);
        confirm->SetMessageSimple(Localization::Get(outAppMessage), [self] {
            if (self) self->SendMailTo();
        });
        // Presented rather than pushed, so the item below stays open. The mail itself waits for
        // the callback, hence the return.
        popups->PresentNavigationItem(confirm);
        return;
    }
    // A young player never leaves the game without a confirmation; without one nothing opens.
    if (PrivacyFlags::IsMinor()) {
        eng::Log::Warning("Support mail needs the leave-the-game confirmation; nothing opened", gameObject()->name);
        return;
    }
    SendMailTo();
}

std::string ContactHelpSettings::MailSubject() const {
    // With product "Demo", version "1.2" and the Bug kind, the subject reads "Demo - :1.2 - BUG".
    std::string subject = eng::Application::ProductName() + " - :" + versionToShow;
    if (inquiryType != EInquiryHelp::None) subject += std::string(" - ") + InquiryName(inquiryType);
    return subject;
}

std::string ContactHelpSettings::MailBody() const {
    const eng::DeviceReport::Facts device = eng::DeviceReport::Current();
    const char* ageMark = AgeMark();
    std::string body;
    body += "The next information will help us understand your issue. You can delete any information that you "
            "don't feel comfortable sharing.\r\n\r\n";
    body += "System: " + device.model + " - " + device.operatingSystem + "\r\n";
    body += "Language: " + LanguageDetect::GetISODevice() + "::" + LanguageDetect::GetISODetected() + "::" +
            eng::PlayerPrefs::GetString(Localization::preferenceKey, "") + "\r\n";
    // The level is a fraction, so 0.5 becomes 50; the age mark follows the figure directly.
    body += "Battery Level: " + fmt::format("{}", device.batteryLevel * 100.f) + ageMark + "\r\n";
    body += "Memory: " + std::to_string(device.memoryMegabytes) + TimeTravelerController::Mark() + "\r\n\r\n";
    body += "Please make sure to check your Spam folder in case you don\u2019t hear from us soon.";
    return body;
}

void ContactHelpSettings::SendMailTo() {
    const std::string address = PrivacyFlags::IsMinor() ? kidsSupportAddress : supportAddress;
    // Each part is escaped before joining, because a bare "&" or "?" inside the text would be read
    // as a separator of the link. The line breaks of the body travel as %0D%0A.
    eng::UrlOpener::OpenURL("mailto:" + MyEscapeURL(address) + "?subject=" + MyEscapeURL(MailSubject()) +
                            "&body=" + MyEscapeURL(MailBody()));
}

const char* ContactHelpSettings::AgeMark() const { return PrivacyFlags::IsMinor() ? " -" : " +"; }

const char* ContactHelp::AgeMark() const {
    // A player without a stored age counts as 0 and gets the minor's mark; an age equal to
    // AdultAge already gets " +".
    return PrivacyFlags::StoredAge().value_or(0) < PrivacyFlags::AdultAge ? " -" : " +";
}

void ContactHelp::ShowOutAppPopup() {
    if (!outAppPopupRoute.empty() && !outAppMessage.empty()) {
        const std::shared_ptr<eng::Template> asset = eng::Resources::Load<eng::Template>(outAppPopupRoute);
        eng::GameObject* copy = asset ? eng::Instantiate(*asset) : nullptr;
        OutAppMessage* message = copy != nullptr ? copy->GetComponent<OutAppMessage>() : nullptr;
        if (message != nullptr) {
            const eng::Ref<ContactHelp> self(this);
            // Text and callback are set before the copy is activated, so the message is complete
            // by then.
            message->SetMessageSimple(Localization::Get(outAppMessage), [self] {
                if (self) self->SendMailTo();
            });
            copy->SetActive(true);
            return;
        }
        // A copy without the message component cannot ask anything, so it is destroyed before the
        // fallback and does not linger in the scene.
        if (copy != nullptr) eng::Destroy(copy);
    }
    // A young player never leaves the game without a confirmation; without one nothing opens.
    if (PrivacyFlags::IsMinor()) {
        eng::Log::Warning("Support mail needs the out-of-app message; nothing opened", gameObject()->name);
        return;
    }
    SendMailTo();
}

std::string ContactHelpSettings::MyEscapeURL(std::string_view text) {
    std::string out;
    // The bytes must be unsigned: where char is signed, UTF-8 bytes above 127 would be negative
    // and format wrongly. The curly apostrophe in the body becomes %E2%80%99, and a space becomes
    // %20 rather than "+", which a mailto link would show as a plus sign.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) out.push_back(static_cast<char>(c));
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace bm
