#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/engine/Texture.h"
#include "shell/pictures/PhotoboothPictureData.h"

namespace bm {

// A stored picture: PNG bytes kept in a file of the pictures folder under the persistent data folder,
// named after the record's picture path.
class Picture {
public:
    static constexpr const char* FolderName = "PhotoboothPictures";

    virtual ~Picture() = default;

    virtual std::string pathPrefix() const = 0;
    virtual const PictureData& pictureData() const = 0;

    const std::string& PngBytes() const { return pngBytes; }
    const eng::Texture& Texture();   // made from the PNG bytes on first use
    eng::DateTime Date();

    // Writes the PNG bytes to the picture's file (atomically); false, logged, when it cannot.
    bool Save() const;
    // Deletes the picture's file; a missing file is no error. False, logged, when it stays.
    bool Delete() const;

    // The file of a picture path: "?:-." white space and slashes become "_", then ".png", in the
    // pictures folder. Nothing for a name that would leave that folder.
    static std::optional<std::filesystem::path> GetTextureFileSavePath(std::string_view picturePath);
    static std::filesystem::path GetTextureFileDirectory();

protected:
    Picture() = default;
    explicit Picture(eng::DateTime taken) : date(taken) {}

    static std::string ReadTextureFile(std::string_view picturePath);

    std::string pngBytes;
    std::optional<eng::Texture> texture;
    eng::DateTime date;   // the minimum date-time while not known
};

// A photo-booth picture: made new by the photo booth, or from its saved record (reading its file).
class PhotoboothPicture : public Picture {
public:
    static constexpr const char* photoboothPathPrefix = "PHOTOBOOTH_PICTURE_";

    // A new picture of `image`, taken at `taken`, with the identities of `worn`; named after the date
    // text unless a custom name is given.
    PhotoboothPicture(PhotoboothPictureData worn, eng::Texture image, eng::DateTime taken,
                      std::string customName = std::string());
    explicit PhotoboothPicture(const PhotoboothPictureData& saved);

    std::string pathPrefix() const override { return photoboothPathPrefix; }
    const PictureData& pictureData() const override { return photoboothPictureData; }

    PhotoboothPictureData photoboothPictureData;
};

}  // namespace bm
