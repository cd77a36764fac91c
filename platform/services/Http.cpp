/*
 * Decides which addresses may be contacted and applies the shared settings to a curl transfer.
 * RefusalOf judges an address by scheme and host. ConfigureTransfer puts the current limits and
 * authority file onto a handle, so a later change of settings reaches only transfers configured
 * after it. ConfigureTransfer does not call RefusalOf; that check is a separate step for the
 * caller. The settings sit behind one lock.
 */
#include "platform/services/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace eng {

namespace {

struct Settings {
    std::mutex lock;
    HttpLimits limits;
    std::filesystem::path authorities;
};

Settings& S() {
    static Settings settings;
    return settings;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

struct UrlParts {
    std::string scheme;
    std::string host;
};

// Returns the scheme and host as libcurl's own parser sees them, or nothing when either is
// missing. No scheme is guessed, so "example.com/a" is not accepted.
std::optional<UrlParts> Parse(std::string_view url) {
    detail::InitCurlOnce();
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle) return std::nullopt;
    const std::string text(url);
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    UrlParts parts;
    for (auto [part, out] : {std::pair{CURLUPART_SCHEME, &parts.scheme}, std::pair{CURLUPART_HOST, &parts.host}}) {
        char* value = nullptr;
        if (curl_url_get(handle.get(), part, &value, 0) != CURLUE_OK || value == nullptr) return std::nullopt;
        *out = value;
        curl_free(value);
    }
    return parts;
}

}  // namespace

HttpLimits Http::Limits() {
    std::lock_guard guard(S().lock);
    return S().limits;
}

void Http::SetLimits(HttpLimits limits) {
    std::lock_guard guard(S().lock);
    S().limits = limits;
}

std::filesystem::path Http::TrustedAuthorities() {
    std::lock_guard guard(S().lock);
    return S().authorities;
}

void Http::SetTrustedAuthorities(std::filesystem::path pemFile) {
    std::lock_guard guard(S().lock);
    S().authorities = std::move(pemFile);
}

void Http::ResetForTests() {
    std::lock_guard guard(S().lock);
    S().limits = HttpLimits{};
    S().authorities.clear();
}

std::string Http::EscapeQuery(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the cast a byte above 0x7F could be negative and index outside kHex. Text is
        // escaped byte by byte: a space becomes %20, and é in UTF-8, C3 A9, becomes %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

bool Http::IsLoopbackHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (EqualsIgnoringCase(host, "localhost")) return true;
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// Nothing means the address is allowed; otherwise the text is the reason. https passes with any
// host, plain http only with a loopback one.
std::optional<std::string> Http::RefusalOf(std::string_view url) {
    const std::optional<UrlParts> parts = Parse(url);
    if (!parts) return "not a web address: " + std::string(url);
    if (EqualsIgnoringCase(parts->scheme, "https")) return std::nullopt;
    if (!EqualsIgnoringCase(parts->scheme, "http")) return "only http and https are spoken, not " + parts->scheme;
    if (!IsLoopbackHost(parts->host))
        return "plain http goes only to this machine (localhost, 127.0.0.1 or ::1), not to " + parts->host;
    return std::nullopt;
}

namespace detail {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void ConfigureTransfer(void* handle, const std::string& url, char* errorBuffer) {
    CURL* curl = static_cast<CURL*>(handle);
    const HttpLimits limits = Http::Limits();
    const std::filesystem::path authorities = Http::TrustedAuthorities();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is returned as the answer itself, so a transfer cannot move on to an address that
    // RefusalOf has not seen.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // This machine is never reached through a proxy named in the environment.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file, libcurl's own default authorities stay in use.
    if (!authorities.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.c_str());
    // libcurl keeps this pointer: the buffer must hold CURL_ERROR_SIZE bytes and outlive the
    // transfer.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
}

}  // namespace detail

}  // namespace eng
