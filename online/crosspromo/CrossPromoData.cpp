/*
 * Gives the cross-promotion enums their texts, builds store addresses, and decides which
 * server-given names and links the game may use. The server settings are read on first use and
 * kept in one state behind a lock. CrossPromoServers::Get fills that state, UseServer empties it
 * so the next Get builds it again, and GetStoreURL draws on it.
 */
#include "online/crosspromo/CrossPromoData.h"

#include <memory>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/Http.h"

namespace bm {
namespace {

constexpr const char* kStoreScheme = "market://";

struct ServerState {
    std::mutex lock;
    // Empty until the first Get and again after UseServer; the override below outlives that reset.
    std::optional<CrossPromoServers> servers;
    std::string override;
};

ServerState& Servers() {
    static ServerState state;
    return state;
}

}  // namespace

const char* ToString(CrossPromoAdDirection direction) {
    switch (direction) {
        case CrossPromoAdDirection::None: return "None";
        case CrossPromoAdDirection::Top: return "Top";
        case CrossPromoAdDirection::Pop: return "Pop";
    }
    return "None";
}

std::optional<std::string> CrossPromoMedia::ImageSizeString(ImageSize size) {
    switch (size) {
        case ImageSize::InterstitialLandscape: return "INTERSTITIAL_LANDSCAPE_2048x1536";
        case ImageSize::InterstitialPortrait: return "INTERSTITIAL_PORTRAIT_1536x2048";
        case ImageSize::InlineRectangle: return "INLINE_RECTANGLE_600x500";
        case ImageSize::Rectangle: return "RECTANGLE_800x800";
        case ImageSize::Banner: return "BANNER_640x100";
        case ImageSize::LargeBanner: return "LARGE_BANNER_640x200";
        case ImageSize::Icon: return "ICON_128x128";
    }
    return std::nullopt;
}

std::string ToString(CrossPromoMedia::ImageSize size) {
    using S = CrossPromoMedia::ImageSize;
    switch (size) {
        case S::InterstitialLandscape: return "InterstitialLandscape";
        case S::InterstitialPortrait: return "InterstitialPortrait";
        case S::InlineRectangle: return "InlineRectangle";
        case S::Rectangle: return "Rectangle";
        case S::Banner: return "Banner";
        case S::LargeBanner: return "LargeBanner";
        case S::Icon: return "Icon";
    }
    // A value outside the enum is written as its number, so a log line still shows what came in.
    return std::to_string(static_cast<int>(size));
}

std::string CrossPromoPromotedApplication::GetStoreURL() const {
    if (!clickUrl.empty()) return clickUrl;
    // The package id is escaped so that it stays a single query value. With no store page
    // configured the result begins with "?id=", which MayFollowLink refuses.
    return CrossPromoServers::Get().storePageUrl + "?id=" + eng::Http::EscapeQuery(googleId);
}

const CrossPromoServers& CrossPromoServers::Get() {
    ServerState& s = Servers();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.servers) {
        CrossPromoServers read;
        const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(ResourcePath);
        if (json && json->is_object()) eng::RecordJson::Read(*json, read);
        else eng::Log::Warning(std::string("[CrossPromo] no server settings at ") + ResourcePath);
        // Only the two service addresses are replaced; the store page stays as the settings have
        // it. The slash is added here, so the base should come without one.
        if (!s.override.empty()) {
            read.graphqlBaseUrl = s.override;
            read.gamesBaseUrl = s.override + "/";
        }
        // Kept even when the resource was missing, so the empty addresses stay and the warning is
        // not repeated on every call.
        s.servers = read;
    }
    return *s.servers;
}

void CrossPromoServers::UseServer(const std::string& base) {
    ServerState& s = Servers();
    std::lock_guard<std::mutex> guard(s.lock);
    s.override = base;
    s.servers.reset();
}

namespace CrossPromoRules {

bool IsPlainName(std::string_view text) {
    if (text.empty() || text == "." || text == "..") return false;
    for (const char c : text) {
        // Fixed ASCII ranges keep the result independent of the locale. Slashes fail, so a name
        // cannot reach into another folder: "a..b" passes, "a/b" does not.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

bool MayFollowLink(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return (starts("https://") && url.size() > 8) || (starts(kStoreScheme) && url.size() > std::string_view(kStoreScheme).size());
}

}  // namespace CrossPromoRules

}  // namespace bm
