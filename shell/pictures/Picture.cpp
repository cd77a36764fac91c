/*
 * Stores pictures as PNG files, loads them on demand and makes small copies of them. A picture can
 * hold three forms of one image: the PNG bytes, the decoded texture and a thumbnail. ReadBytesOnce
 * fetches the bytes while bytesPending is set, and Texture decodes them on first use. A picture
 * built from a saved record can drop its image and read it again, while one just taken keeps its
 * bytes in memory. These lazy loads change members without a lock, even in const methods, so a
 * picture must not be used from two threads at once.
 */
#include "shell/pictures/Picture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/utils/InvariantDate.h"
#include "platform/core/Base64.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafePath.h"
#include "services/Quarn.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/pictures/MediaSharer.h"
#include "shell/pictures/PictureRecordFinder.h"

namespace bm {
namespace {

// These characters become underscores, so "a b:c" is stored as a_b_c.png. Names that differ only
// in them, such as "a:b" and "a-b", share one file. Changing the set would change the file names
// of pictures already saved, and those would no longer be found.
bool Replaced(char c) {
    return c == '?' || c == ':' || c == '-' || c == '.' || c == '/' || c == '\\' || c == ' ' || c == '\t' ||
           c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

SaveIdentity IdentityOf(const PhotoboothPicture::Record& record) {
    return record ? SaveIdentity(record->uniqueID, record->name) : SaveIdentity();
}

// Empty cloth and accessory entries are left out of the lists, while an empty hair, stage, pose or
// expression is saved as a default identity.
PhotoboothPictureData Identities(const PhotoboothPicture::Record& stage, const PhotoboothPicture::Record& pose,
                                 const PhotoboothPicture::Record& expression,
                                 const std::vector<PhotoboothPicture::Record>& cloths,
                                 const std::vector<PhotoboothPicture::Record>& accessories,
                                 const PhotoboothPicture::Record& hair) {
    PhotoboothPictureData data;
    for (const auto& cloth : cloths)
        if (cloth) data.ClothingIdentities.push_back(IdentityOf(cloth));
    for (const auto& accessory : accessories)
        if (accessory) data.AccesoryIdentities.push_back(IdentityOf(accessory));
    data.HairIdentity = IdentityOf(hair);
    data.StageIdentity = IdentityOf(stage);
    data.PoseIdentity = IdentityOf(pose);
    data.ExpressionIdentity = IdentityOf(expression);
    if (expression) eng::Log::Info(expression->name);
    return data;
}

PhotoboothPicture::Record Found(PictureRecordFinder::Kind kind, const SaveIdentity& identity) {
    // Only the unique id is used; the saved name plays no part in the lookup.
    return PictureRecordFinder::Find(kind, identity.uniqueID);
}

}  // namespace

// ---- Files -----------------------------------------------------------------------------------

std::filesystem::path Picture::GetTextureFileDirectory() {
    return eng::Application::PersistentDataPath() / FolderName;
}

std::optional<std::filesystem::path> Picture::GetTextureFileSavePath(std::string_view picturePath) {
    std::string fileName(picturePath);
    for (char& c : fileName)
        if (Replaced(c)) c = '_';
    // The extension is added after the replacement, which would otherwise turn its dot into an
    // underscore.
    fileName += ".png";
    // The replacement leaves no separator or dot, so a saved name cannot climb; the check guards the rest.
    return eng::SafePath::Resolve(GetTextureFileDirectory(), fileName);
}

std::string Picture::ReadTextureInPlayerPref(std::string_view key) { return eng::PlayerPrefs::GetString(key); }

bool Picture::WriteTextureFile(std::string_view picturePath, std::string_view bytes) {
    const std::optional<std::filesystem::path> file = GetTextureFileSavePath(picturePath);
    if (!file) {
        eng::Log::Error("Picture: refused the picture name " + Quoted(picturePath));
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file->parent_path(), ec);
    if (ec) {
        eng::Log::Error("Picture: could not make " + file->parent_path().string() + ": " + ec.message());
        return false;
    }
    return eng::SafePath::WriteFileAtomic(*file, bytes);
}

bool Picture::DeleteTextureFile(std::string_view picturePath) {
    const std::optional<std::filesystem::path> file = GetTextureFileSavePath(picturePath);
    if (!file) return true;   // a name outside the folder names no file of ours
    std::error_code ec;
    // A file that is already gone sets no error and counts as deleted.
    std::filesystem::remove(*file, ec);
    if (ec) {
        eng::Log::Error("Picture: could not delete " + file->string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::string Picture::ReadTextureFile(std::string_view picturePath) {
    const std::optional<std::filesystem::path> file = GetTextureFileSavePath(picturePath);
    if (!file) {
        eng::Log::Error("Picture: the saved picture " + Quoted(picturePath) + " names a file outside the pictures folder; it is skipped");
        return {};
    }
    std::error_code ec;
    // The file wins over the old copy. If it exists but cannot be opened, the result is empty and
    // the preference is not tried.
    if (std::filesystem::exists(*file, ec)) {
        std::ifstream in(*file, std::ios::binary);
        if (!in) return {};
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return std::move(bytes).str();
    }
    // Old versions kept the picture in a preference named after it.
    const std::string legacy = ReadTextureInPlayerPref(picturePath);
    if (legacy.empty()) {
        eng::Log::Warning("Picture: the picture " + Quoted(picturePath) + " has neither its file nor a saved copy; a placeholder shows");
        return {};
    }
    const std::optional<std::string> decoded = eng::Base64::Decode(legacy);
    if (!decoded) {
        eng::Log::Warning("Picture: the saved copy of " + Quoted(picturePath) + " is not base64; a placeholder shows");
        return {};
    }
    // The copy is decoded as an image before it is written, so unreadable bytes never become the
    // picture's file, which would from then on hide the preference.
    if (eng::Texture probe; !probe.LoadImage(*decoded)) {
        eng::Log::Warning("Picture: the saved copy of " + Quoted(picturePath) + " is not a readable PNG; a placeholder shows");
        return {};
    }
    // The picture shows even when its file cannot be written; the next load tries the copy again.
    WriteTextureFile(picturePath, *decoded);
    return *decoded;
}

// ---- Picture ---------------------------------------------------------------------------------

std::string Picture::ConvertTextureToByteArray(const eng::Texture& image) { return image.EncodeToPNG(); }

eng::Texture Picture::ConvertFromByteArrayToTexture(std::string_view bytes) {
    const PictureData& data = pictureData();
    // The recorded size matters only for the placeholder. It comes from a save, so it is held
    // between 0 and MaxPlaceholderSide: a Width of -5 gives 0.
    const int w = std::clamp(data.Width, 0, MaxPlaceholderSide);
    const int h = std::clamp(data.Height, 0, MaxPlaceholderSide);
    eng::Texture made(w, h, eng::TextureFormat::RGBA32);
    placeholder = !made.LoadImage(bytes);   // the PNG's own size and format win
    if (placeholder) WarnDamaged();
    return made;
}

void Picture::WarnDamaged() {
    // Both the full decode and the thumbnail can end here, so the flag keeps the log to one line
    // per picture.
    if (damagedWarned) return;
    const std::string& path = pictureData().PictureSystemPath;
    const std::optional<std::filesystem::path> file = GetTextureFileSavePath(path);
    std::error_code ec;
    // A missing file (or one outside the folder) was named when it was read.
    if (!file || !std::filesystem::exists(*file, ec)) return;
    damagedWarned = true;
    eng::Log::Warning("Picture: the picture file " + file->string() + " of " + Quoted(path) +
                      " is damaged (not a readable image); a placeholder shows");
}

void Picture::ReadBytesOnce() const {
    if (!bytesPending) return;
    // Cleared before the read, so a file that yields nothing is not read again on each call.
    // ReleaseImage and Thumbnail set it again for pictures that come from a file.
    bytesPending = false;
    pngBytes = ReadTextureFile(pictureData().PictureSystemPath);
}

// The returned reference is to the cached string, which ReleaseImage and Thumbnail can empty; copy
// it to keep the bytes.
const std::string& Picture::PngBytes() const {
    ReadBytesOnce();
    return pngBytes;
}

const eng::Texture& Picture::Texture() {
    if (!texture) {
        ReadBytesOnce();
        texture = std::make_shared<eng::Texture>(ConvertFromByteArrayToTexture(pngBytes));
    }
    return *texture;
}

// Holding this pointer keeps the texture alive after ReleaseImage, which the reference from
// Texture does not.
std::shared_ptr<const eng::Texture> Picture::SharedTexture() {
    Texture();
    return texture;
}

bool Picture::IsPlaceholder() {
    Texture();
    return placeholder;
}

namespace {

// Point-sampled: each pixel of the small image is the source pixel under its middle.
std::shared_ptr<const eng::Texture> Shrunk(const eng::Texture& source, int maxWidth, int maxHeight) {
    const int w = source.width(), h = source.height();
    if (w <= 0 || h <= 0 || maxWidth <= 0 || maxHeight <= 0) return nullptr;
    // The 1.0 keeps small images from being enlarged. A 1080 x 1920 source in a 256 x 256 box gets
    // min(1, 0.237, 0.133), so it becomes 144 x 256. A side that rounds to 0, as 10 * 0.025 does,
    // is raised to 1.
    const double scale = std::min({1.0, static_cast<double>(maxWidth) / w, static_cast<double>(maxHeight) / h});
    const int tw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(h * scale)));
    auto made = std::make_shared<eng::Texture>(tw, th, source.format());
    const size_t bpp = static_cast<size_t>(source.BytesPerPixel());
    const std::vector<uint8_t>& from = source.Pixels();
    std::vector<uint8_t>& to = made->Pixels();
    for (int y = 0; y < th; ++y) {
        // Adding 0.5 aims at the middle of the target pixel: with 1920 rows shrunk to 256, row 0
        // reads 0.5 * 1920 / 256 = 3.75, so source row 3. The min keeps the index inside the
        // image.
        const size_t sy = static_cast<size_t>(std::min(h - 1, static_cast<int>((y + 0.5) * h / th)));
        for (int x = 0; x < tw; ++x) {
            const size_t sx = static_cast<size_t>(std::min(w - 1, static_cast<int>((x + 0.5) * w / tw)));
            std::copy_n(&from[(sy * static_cast<size_t>(w) + sx) * bpp], bpp,
                        &to[(static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)) * bpp]);
        }
    }
    return made;
}

}  // namespace

std::shared_ptr<const eng::Texture> Picture::Thumbnail(int maxWidth, int maxHeight) {
    // Only the last box is remembered, and a failed thumbnail is not cached, so asking for it
    // again tries again.
    if (thumbnail && thumbnailBox[0] == maxWidth && thumbnailBox[1] == maxHeight) return thumbnail;
    thumbnailBox = {maxWidth, maxHeight};
    if (texture) {
        thumbnail = placeholder ? nullptr : Shrunk(*texture, maxWidth, maxHeight);
        return thumbnail;
    }
    const bool rereadable = fromFile;
    ReadBytesOnce();
    // The full image is decoded into a local and dropped on return, so making a thumbnail does not
    // leave a full texture in memory.
    eng::Texture full;
    if (pngBytes.empty() || !full.LoadImage(pngBytes)) {
        placeholder = true;
        WarnDamaged();
        thumbnail.reset();
        return nullptr;
    }
    thumbnail = Shrunk(full, maxWidth, maxHeight);
    // The file gives the bytes again when the full picture is asked for.
    if (rereadable) {
        // Swapping with an empty string frees the buffer, which clear() need not do.
        std::string().swap(pngBytes);
        bytesPending = true;
    }
    return thumbnail;
}

void Picture::ReleaseImage() {
    // Without a file to read back, the bytes in memory may be the only copy, so nothing is
    // dropped. The thumbnail is kept in either case.
    if (!fromFile) return;
    texture.reset();
    std::string().swap(pngBytes);
    bytesPending = true;
}

eng::DateTime Picture::Date() {
    // MinValue stands for not parsed yet, so an unreadable date text is parsed again at each call
    // and still gives MinValue.
    if (date == eng::DateTime::MinValue())
        date = InvariantDate::Parse(pictureData().Date).value_or(eng::DateTime::MinValue());
    return date;
}

bool Picture::Save() const {
    const std::string& path = pictureData().PictureSystemPath;
    if (!WriteTextureFile(path, PngBytes())) return false;
    savedPath = path;
    return true;
}

bool Picture::Delete() const { return DeleteTextureFile(pictureData().PictureSystemPath); }

void Picture::SharePicture(const std::string& customText) {
    eng::Log::Info("SharePicture");
    MediaSharer* sharer = Quarn::Share<MediaSharer>();
    if (sharer == nullptr) {
        eng::Log::Warning("SharePicture: there is no share service; nothing is shared");
        return;
    }
    sharer->ShareMediaCustomMessage(customText.empty() ? ProjectDefinitions::GENERAL_TEXT_SHARE() : customText, Texture(), -1);
}

// ---- Photo-booth picture ---------------------------------------------------------------------

PhotoboothPicture::PhotoboothPicture(const Record& stage, const Record& pose, const Record& expression,
                                     const std::vector<Record>& cloths, const std::vector<Record>& accessories,
                                     const Record& hair, eng::Texture image, eng::DateTime taken, std::string customName)
    : PhotoboothPicture(Identities(stage, pose, expression, cloths, accessories, hair), std::move(image), taken,
                        std::move(customName)) {}

// Only the identities of the items are kept; the records passed to the other constructor are
// looked up again when asked for. The date text names the picture when there is no custom name.
// The counters start at 0 whatever the passed data holds.
PhotoboothPicture::PhotoboothPicture(PhotoboothPictureData worn, eng::Texture image, eng::DateTime taken,
                                     std::string customName)
    : Picture(taken), photoboothPictureData(std::move(worn)) {
    const std::string dateText = InvariantDate::Format(taken);
    photoboothPictureData.PictureSystemPath = photoboothPathPrefix + (customName.empty() ? dateText : customName);
    photoboothPictureData.Date = dateText;
    photoboothPictureData.Width = image.width();
    photoboothPictureData.Height = image.height();
    photoboothPictureData.Comments = photoboothPictureData.Reposts = photoboothPictureData.Likes = 0;
    photoboothPictureData.BaseComments = photoboothPictureData.BaseReposts = photoboothPictureData.BaseLikes = 0;
    // The PNG is made before the image is moved into the texture, as a moved-from image can no
    // longer be relied on for encoding.
    pngBytes = ConvertTextureToByteArray(image);
    texture = std::make_shared<eng::Texture>(std::move(image));
}

PhotoboothPicture::PhotoboothPicture(const PhotoboothPictureData& saved) : photoboothPictureData(saved) {
    date = InvariantDate::Parse(saved.Date).value_or(eng::DateTime::MinValue());
    // The file is read when its image is first shown: an album of many pictures opens on records alone.
    bytesPending = true;
    fromFile = true;
}

const std::vector<PhotoboothPicture::Record>& PhotoboothPicture::Cloths() {
    // The optional tells a list not looked up yet from an empty one. Each identity gives one
    // entry, even if the lookup finds no record, so the list lines up with ClothingIdentities and
    // its entries must be tested.
    if (!cloths) {
        cloths.emplace();
        for (const SaveIdentity& identity : photoboothPictureData.ClothingIdentities)
            cloths->push_back(Found(PictureRecordFinder::Kind::Clothing, identity));
    }
    return *cloths;
}

const std::vector<PhotoboothPicture::Record>& PhotoboothPicture::Accesories() {
    if (!accesories) {
        accesories.emplace();
        for (const SaveIdentity& identity : photoboothPictureData.AccesoryIdentities)
            accesories->push_back(Found(PictureRecordFinder::Kind::Accessory, identity));
    }
    return *accesories;
}

PhotoboothPicture::Record PhotoboothPicture::Hair() {
    // A found record is kept, but a lookup without a result is repeated at the next call. Stage,
    // Pose and Expression work the same way.
    if (!hair) hair = Found(PictureRecordFinder::Kind::Hair, photoboothPictureData.HairIdentity);
    return hair;
}

PhotoboothPicture::Record PhotoboothPicture::Stage() {
    if (!stage) stage = Found(PictureRecordFinder::Kind::Stage, photoboothPictureData.StageIdentity);
    return stage;
}

PhotoboothPicture::Record PhotoboothPicture::Pose() {
    if (!pose) pose = Found(PictureRecordFinder::Kind::Pose, photoboothPictureData.PoseIdentity);
    return pose;
}

PhotoboothPicture::Record PhotoboothPicture::Expression() {
    if (!expression) expression = Found(PictureRecordFinder::Kind::Expression, photoboothPictureData.ExpressionIdentity);
    return expression;
}

}  // namespace bm
