#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A mail the phone's mail program was asked to compose, from a "mailto:" link.
struct ComposedMail {
    std::string address;
    std::string subject;
    std::string body;
};

// The phone's link opener, headless: nothing opens. Every link is recorded and written to the log
// as "[open url] ..."; a "mailto:" link also reaches the mail program, which records the decoded
// address, subject and body. Thread-safe.
class UrlOpener {
public:
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedLinks();
    static std::vector<ComposedMail> ComposedMails();
    static void ClearForTests();
    // %XX sequences decoded; a malformed one is kept as it is.
    static std::string PercentDecode(std::string_view text);
};

}  // namespace eng
