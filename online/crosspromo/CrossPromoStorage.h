#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bm {

// The cross-promotion images in the app's persistent data folder: "crosspromo/<app id>/<file>".
// Only plain names (CrossPromoRules::IsPlainName) make a path, so nothing a server sends can reach
// outside that folder.
class CrossPromoStorage {
public:
    static constexpr const char* FolderName = "crosspromo";

    static std::filesystem::path Root();
    // Nothing when the id or the file name is not a plain name.
    static std::optional<std::filesystem::path> AppFolder(std::string_view appId);
    static std::optional<std::filesystem::path> MediaFile(std::string_view appId, std::string_view fileName);

    // The whole file; false when it cannot be read.
    static bool ReadFile(const std::filesystem::path& file, std::string& bytes);
    // Makes the app's folder and replaces the file atomically; false (logged) when it cannot.
    static bool WriteMedia(std::string_view appId, std::string_view fileName, std::string_view bytes);
};

}  // namespace bm
