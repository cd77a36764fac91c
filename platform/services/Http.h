#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// How long a transfer may take before it ends as a connection error. A stalled server must never
// hold a request for ever.
struct HttpLimits {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{30'000};
};

// The transport rules every HTTP request of the game follows, the web requests and the cloud
// backend's client alike: only http and https; plain http only to this machine; https checks the
// peer's certificate and host name against the trusted authorities; no redirects are followed.
// Thread-safe.
class Http {
public:
    static HttpLimits Limits();
    static void SetLimits(HttpLimits limits);

    // The certificate authorities a server must be signed by: the system's own until set; an empty
    // path goes back to them.
    static std::filesystem::path TrustedAuthorities();
    static void SetTrustedAuthorities(std::filesystem::path pemFile);

    // UTF-8 percent-encoding of every byte outside the unreserved set (letters, digits, "-._~").
    static std::string EscapeQuery(std::string_view text);

    // Why the address may not be asked, or nothing when it may.
    static std::optional<std::string> RefusalOf(std::string_view url);
    // "localhost", 127.0.0.0/8 and ::1.
    static bool IsLoopbackHost(std::string_view host);

    static void ResetForTests();   // the default limits and the system's authorities
};

namespace detail {
// Applies the transport rules to a libcurl easy handle (a CURL*); main thread or worker alike.
void ConfigureTransfer(void* curl, const std::string& url, char* errorBuffer);
// curl_global_init, once per process.
void InitCurlOnce();
}  // namespace detail

}  // namespace eng
