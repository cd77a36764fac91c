/*
 * Builds paths for promotion media from an app id and a file name, and reads and writes such
 * files. A path is made in two steps, the app's folder and then the file in it, and a name refused
 * at either step leaves no path. WriteMedia takes the names and builds the path itself, while
 * ReadFile takes a finished path and checks no name.
 */
#include "online/crosspromo/CrossPromoStorage.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "online/crosspromo/CrossPromoData.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SafePath.h"

namespace bm {

std::filesystem::path CrossPromoStorage::Root() { return eng::Application::PersistentDataPath() / FolderName; }

std::optional<std::filesystem::path> CrossPromoStorage::AppFolder(std::string_view appId) {
    if (!CrossPromoRules::IsPlainName(appId)) return std::nullopt;
    return eng::SafePath::Resolve(Root(), appId);
}

std::optional<std::filesystem::path> CrossPromoStorage::MediaFile(std::string_view appId, std::string_view fileName) {
    // Checked before the join, because the path operator / drops its left side when the right side
    // is an absolute path.
    if (!CrossPromoRules::IsPlainName(fileName)) return std::nullopt;
    const std::optional<std::filesystem::path> folder = AppFolder(appId);
    if (!folder) return std::nullopt;
    return *folder / std::string(fileName);
}

bool CrossPromoStorage::ReadFile(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves bytes as it was; an empty file gives true and empty
    // bytes.
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool CrossPromoStorage::WriteMedia(std::string_view appId, std::string_view fileName, std::string_view bytes) {
    const std::optional<std::filesystem::path> file = MediaFile(appId, fileName);
    if (!file) return false;
    std::error_code ec;
    // Makes the root as well when it is missing; a folder that already exists is no error.
    std::filesystem::create_directories(file->parent_path(), ec);
    if (ec) {
        eng::Log::Error("[CrossPromo] the media folder " + file->parent_path().string() + " cannot be made: " + ec.message());
        return false;
    }
    return eng::SafePath::WriteFileAtomic(*file, bytes);
}

}  // namespace bm
