#include "platform/services/UrlOpener.h"

#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::UrlOpener", [] { eng::UrlOpener::ClearForTests(); });

}  // namespace

namespace eng {

namespace {

struct State {
    std::mutex lock;
    std::vector<std::string> links;
    std::vector<ComposedMail> mails;
};

State& S() {
    static State state;
    return state;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of `name` among "a=1&b=2".
std::string QueryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name && eq != std::string_view::npos) return UrlOpener::PercentDecode(pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

}  // namespace

std::string UrlOpener::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void UrlOpener::OpenURL(std::string_view url) {
    Log::Info("[open url] " + std::string(url));
    std::lock_guard<std::mutex> guard(S().lock);
    S().links.emplace_back(url);
    constexpr std::string_view mailto = "mailto:";
    if (url.substr(0, mailto.size()) != mailto) return;
    std::string_view rest = url.substr(mailto.size());
    const size_t question = rest.find('?');
    ComposedMail mail;
    mail.address = PercentDecode(rest.substr(0, question));
    if (question != std::string_view::npos) {
        const std::string_view query = rest.substr(question + 1);
        mail.subject = QueryValue(query, "subject");
        mail.body = QueryValue(query, "body");
    }
    S().mails.push_back(std::move(mail));
}

std::vector<std::string> UrlOpener::OpenedLinks() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().links;
}

std::vector<ComposedMail> UrlOpener::ComposedMails() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().mails;
}

void UrlOpener::ClearForTests() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().links.clear();
    S().mails.clear();
}

}  // namespace eng
