#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/engine/Texture.h"
#include "shell/pictures/PhotoboothPictureData.h"

namespace bm {

class SellablePartnerItemData;

// A stored picture: PNG bytes kept in a file of the pictures folder under the persistent data folder,
// named after the record's picture path.
class Picture {
public:
    static constexpr const char* FolderName = "PhotoboothPictures";
    // Pictures larger than this (in either side) are not made from a record's size alone.
    static constexpr int MaxPlaceholderSide = 4096;

    virtual ~Picture() = default;

    virtual std::string pathPrefix() const = 0;
    virtual const PictureData& pictureData() const = 0;
    // Shares the picture's image with `customText`, or with the game's share text when it is empty.
    virtual void SharePicture(const std::string& customText = std::string());

    // A picture made from its record reads its file on first use, not when it is made.
    const std::string& PngBytes() const;
    // Made from the PNG bytes on first use. Without readable bytes it is a placeholder: the record's
    // size (kept within MaxPlaceholderSide) and no image; bytes that do not read as an image (a
    // damaged file) log one warning naming the file.
    const eng::Texture& Texture();
    // The same texture, shared with what shows it on the screen.
    std::shared_ptr<const eng::Texture> SharedTexture();
    bool IsPlaceholder();
    eng::DateTime Date();

    // The picture within `maxWidth` x `maxHeight` (its proportions kept), made once and kept until
    // released: from the texture when one is held, else decoded from the file without keeping the
    // full image or its bytes. Nothing for a picture without a readable image.
    std::shared_ptr<const eng::Texture> Thumbnail(int maxWidth, int maxHeight);
    void ReleaseThumbnail() { thumbnail.reset(); }
    // Lets go of the full image and its bytes when the file can give them again (a picture made from
    // its record); a new picture keeps them, since nothing else holds them before it is stored.
    void ReleaseImage();

    // Writes the PNG bytes to the picture's file (atomically); false, logged, when it cannot.
    bool Save() const;
    // The picture path whose file the last successful Save wrote; empty before.
    const std::string& SavedPath() const { return savedPath; }
    // Deletes the picture's file; a missing file is no error. False, logged, when it stays.
    bool Delete() const;

    // The file of a picture path: "?:-." white space and slashes become "_", then ".png", in the
    // pictures folder. Nothing for a name that would leave that folder.
    static std::optional<std::filesystem::path> GetTextureFileSavePath(std::string_view picturePath);
    static std::filesystem::path GetTextureFileDirectory();

protected:
    Picture() = default;
    explicit Picture(eng::DateTime taken) : date(taken) {}

    static std::string ConvertTextureToByteArray(const eng::Texture& image);
    eng::Texture ConvertFromByteArrayToTexture(std::string_view bytes);
    // The file's bytes. Without a file, the legacy preference named by the picture path is read: only
    // base64 that decodes to a readable PNG is taken, written to the file and returned (the
    // preference stays). Anything else, or a path outside the folder, gives no bytes and a log line.
    static std::string ReadTextureFile(std::string_view picturePath);
    // Makes the folder when missing, then replaces the file atomically. False, logged, on failure.
    static bool WriteTextureFile(std::string_view picturePath, std::string_view bytes);
    static bool DeleteTextureFile(std::string_view picturePath);
    static std::string ReadTextureInPlayerPref(std::string_view key);

    // Reads the file's bytes once, for a picture made from its record.
    void ReadBytesOnce() const;
    // The damaged-image warning, once per picture.
    void WarnDamaged();

    mutable std::string pngBytes;
    mutable std::string savedPath;
    mutable bool bytesPending = false;   // made from a record: the file is read on first use
    bool fromFile = false;               // the file can give the image again
    std::shared_ptr<eng::Texture> texture;
    std::shared_ptr<const eng::Texture> thumbnail;
    std::array<int, 2> thumbnailBox{0, 0};   // the size asked for the kept thumbnail
    bool placeholder = false;
    bool damagedWarned = false;
    eng::DateTime date;   // the minimum date-time while not known
};

// A photo-booth picture: made new by the photo booth, or from its saved record (reading its file).
class PhotoboothPicture : public Picture {
public:
    static constexpr const char* photoboothPathPrefix = "PHOTOBOOTH_PICTURE_";
    using Record = std::shared_ptr<SellablePartnerItemData>;

    // A new picture of `image`, taken at `taken`, of what the partner wore on which stage in which pose
    // and expression (any of them may be missing); named after the date text unless a custom name is
    // given. Nothing is written until Save.
    PhotoboothPicture(const Record& stage, const Record& pose, const Record& expression, const std::vector<Record>& cloths,
                      const std::vector<Record>& accessories, const Record& hair, eng::Texture image, eng::DateTime taken,
                      std::string customName = std::string());
    // The same from identities already made.
    PhotoboothPicture(PhotoboothPictureData worn, eng::Texture image, eng::DateTime taken,
                      std::string customName = std::string());
    explicit PhotoboothPicture(const PhotoboothPictureData& saved);

    std::string pathPrefix() const override { return photoboothPathPrefix; }
    // The record: the base's view of it, or all of it through photoboothPictureData.
    const PictureData& pictureData() const override { return photoboothPictureData; }

    // The records behind the identities, found once and kept (a clothing or accessory identity that
    // names no record leaves an empty entry); a hair record not found is looked for again next time.
    const std::vector<Record>& Cloths();
    const std::vector<Record>& Accesories();
    Record Hair();
    Record Stage();
    Record Pose();
    Record Expression();

    PhotoboothPictureData photoboothPictureData;

private:
    std::optional<std::vector<Record>> cloths;
    std::optional<std::vector<Record>> accesories;
    Record hair, stage, pose, expression;
};

}  // namespace bm
