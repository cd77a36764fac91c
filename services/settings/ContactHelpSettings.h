#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace bm {

enum class EInquiryHelp { None = 0, Bug = 1, Purchase = 2, Suggestion = 3, Other = 4 };

// The settings popup's support section: shows the player's display id and the game version, and
// composes the support mail with a device report. Young players confirm before the mail program
// opens and are shown no id.
class ContactHelpSettings : public eng::Component {
public:
    static constexpr const char* GameVersionAsset = "GameVersion";
    static constexpr const char* ContactPopupName = "LinkOutOfGamePopup";

    std::string GameName;
    eng::Ref<eng::Text> userIDText;
    eng::Ref<eng::Text> gameVersionText;
    eng::Ref<eng::Text> mailTitle;
    std::string outAppMessage;   // localisation key
    std::string userID;
    std::string versionToShow;
    EInquiryHelp inquiryType = EInquiryHelp::None;
    // Settings: the support addresses.
    std::string supportAddress = "support@brackenmoor.example";
    std::string kidsSupportAddress = "kids-support@brackenmoor.example";

    void SetInquiry(EInquiryHelp type) { inquiryType = type; }
    void SendEmail();
    virtual void ShowOutAppPopup();
    void SendMailTo();

    static std::string MyEscapeURL(std::string_view text);
    // Every other character of the device identifier, walked round until none is left; hyphens dropped.
    static std::string DisplayId(std::string_view identifier);
    std::string MailSubject() const;
    std::string MailBody() const;

protected:
    void Start() override;
    void OnEnable() override;
    // " -" for a young player, " +" otherwise.
    virtual const char* AgeMark() const;
};

// The framework's twin of the support section: it confirms through an out-of-app message made from
// a template, and marks the report young by the stored age alone.
class ContactHelp : public ContactHelpSettings {
public:
    std::string outAppPopupRoute;   // resource path of the out-of-app message template

    void ShowOutAppPopup() override;

protected:
    const char* AgeMark() const override;
};

}  // namespace bm
