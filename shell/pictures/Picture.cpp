#include "shell/pictures/Picture.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/utils/InvariantDate.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SafePath.h"

namespace bm {
namespace {

bool Replaced(char c) {
    return c == '?' || c == ':' || c == '-' || c == '.' || c == '/' || c == '\\' || c == ' ' || c == '\t' ||
           c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::filesystem::path Picture::GetTextureFileDirectory() {
    return eng::Application::PersistentDataPath() / FolderName;
}

std::optional<std::filesystem::path> Picture::GetTextureFileSavePath(std::string_view picturePath) {
    std::string fileName(picturePath);
    for (char& c : fileName)
        if (Replaced(c)) c = '_';
    fileName += ".png";
    // The replacement leaves no separator or dot, so a saved name cannot climb; the check guards the rest.
    return eng::SafePath::Resolve(GetTextureFileDirectory(), fileName);
}

std::string Picture::ReadTextureFile(std::string_view picturePath) {
    const std::optional<std::filesystem::path> file = GetTextureFileSavePath(picturePath);
    if (!file) return {};
    std::ifstream in(*file, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

const eng::Texture& Picture::Texture() {
    if (!texture) {
        const PictureData& data = pictureData();
        texture.emplace(data.Width, data.Height, eng::TextureFormat::RGBA32);
        texture->LoadImage(pngBytes);   // the PNG's own size wins; no image keeps the record's size
    }
    return *texture;
}

eng::DateTime Picture::Date() {
    if (date == eng::DateTime::MinValue())
        date = InvariantDate::Parse(pictureData().Date).value_or(eng::DateTime::MinValue());
    return date;
}

bool Picture::Save() const {
    const std::string& picturePath = pictureData().PictureSystemPath;
    const std::optional<std::filesystem::path> file = GetTextureFileSavePath(picturePath);
    if (!file) {
        eng::Log::Error("Picture: refused the picture name \"" + picturePath + "\"");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file->parent_path(), ec);
    if (ec) {
        eng::Log::Error("Picture: could not make " + file->parent_path().string() + ": " + ec.message());
        return false;
    }
    return eng::SafePath::WriteFileAtomic(*file, pngBytes);
}

bool Picture::Delete() const {
    const std::optional<std::filesystem::path> file = GetTextureFileSavePath(pictureData().PictureSystemPath);
    if (!file) return true;   // a name outside the folder names no file of ours
    std::error_code ec;
    std::filesystem::remove(*file, ec);
    if (ec) {
        eng::Log::Error("Picture: could not delete " + file->string() + ": " + ec.message());
        return false;
    }
    return true;
}

PhotoboothPicture::PhotoboothPicture(PhotoboothPictureData worn, eng::Texture image, eng::DateTime taken,
                                     std::string customName)
    : Picture(taken), photoboothPictureData(std::move(worn)) {
    const std::string dateText = InvariantDate::Format(taken);
    photoboothPictureData.PictureSystemPath = photoboothPathPrefix + (customName.empty() ? dateText : customName);
    photoboothPictureData.Date = dateText;
    photoboothPictureData.Width = image.width();
    photoboothPictureData.Height = image.height();
    pngBytes = image.EncodeToPNG();
    texture = std::move(image);
}

PhotoboothPicture::PhotoboothPicture(const PhotoboothPictureData& saved) : photoboothPictureData(saved) {
    date = InvariantDate::Parse(saved.Date).value_or(eng::DateTime::MinValue());
    pngBytes = ReadTextureFile(saved.PictureSystemPath);
    Texture();
}

}  // namespace bm
