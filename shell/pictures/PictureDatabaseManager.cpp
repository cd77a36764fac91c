/*
 * Keeps the saved list of photo-booth records in step with the picture files. Posting goes through
 * StoredList, which tells an empty list from an unreadable one that could not be kept aside, then
 * WriteFile, which picks a free path and saves the PNG, and last the append of the record.
 * Deleting runs the other way: the shortened list is stored first and the file goes after it. The
 * list is held as JSON text in one persistent variable, so each change rewrites the whole text.
 */
#include "shell/pictures/PictureDatabaseManager.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

std::optional<PhotoboothPictureDataList> PictureDatabaseManager::StoredList() const {
    const std::string text = rawPhotoboothPictures.Value();
    if (text.empty()) return PhotoboothPictureDataList{};
    StoredRecord<PhotoboothPictureDataList> stored = ReadStoredRecord<PhotoboothPictureDataList>(text, UnreadableKey, "PhotoboothPictures");
    if (stored.record) return std::move(*stored.record);
    if (!stored.kept) return std::nullopt;
    // The text is safe under its own key: the list starts again, so it is told once and the next
    // post adds to an empty list instead of reading the damaged one again.
    rawPhotoboothPictures.Value(eng::RecordJson::ToJson(PhotoboothPictureDataList{}));
    return PhotoboothPictureDataList{};
}

// Turns the "could not be kept aside" result into an empty list, so a caller cannot tell the two
// apart. The two posting methods call StoredList directly for that reason.
PhotoboothPictureDataList PictureDatabaseManager::GetPhotoboothPictureDataList() const {
    return StoredList().value_or(PhotoboothPictureDataList{});
}

void PictureDatabaseManager::UpdatePhotoboothSystemPictures(const PhotoboothPictureDataList& list) {
    rawPhotoboothPictures.Value(eng::RecordJson::ToJson(list));
}

// Tries the wanted path, then numbered ones from 2 up. With "A" and "A_2" taken, the result is
// "A_3".
std::string PictureDatabaseManager::FreePicturePath(const PhotoboothPictureDataList& list, const std::string& wanted) {
    const auto taken = [&list](const std::string& path) {
        const std::optional<std::filesystem::path> file = Picture::GetTextureFileSavePath(path);
        std::error_code ec;
        if (file && std::filesystem::exists(*file, ec)) return true;
        // Records are compared by file as well as by path, because different paths can map to one
        // file: "1:2" and "1-2" both become "1_2.png".
        for (const PhotoboothPictureData& stored : list.PhotoboothPictureList)
            if (stored.PictureSystemPath == path || (file && Picture::GetTextureFileSavePath(stored.PictureSystemPath) == file))
                return true;
        return false;
    };
    if (!taken(wanted)) return wanted;
    for (int n = 2;; ++n)
        if (const std::string candidate = wanted + "_" + std::to_string(n); !taken(candidate)) return candidate;
}

bool PictureDatabaseManager::WritePictureFile(PhotoboothPicture& newPicture) {
    std::optional<PhotoboothPictureDataList> stored = StoredList();
    if (!stored) {
        eng::Log::Error("PictureDatabaseManager: the stored picture list is unreadable and could not be kept aside; the picture is not stored");
        return false;
    }
    return WriteFile(*stored, newPicture);
}

bool PictureDatabaseManager::WriteFile(const PhotoboothPictureDataList& list, PhotoboothPicture& newPicture) {
    std::string& path = newPicture.photoboothPictureData.PictureSystemPath;
    // A picture already written under this path returns here. Without this, FreePicturePath would
    // find the picture's own file, call the path taken and write a second copy as "_2". The empty
    // test matters because an unsaved picture with no path would otherwise match its empty
    // SavedPath.
    if (!path.empty() && newPicture.SavedPath() == path) return true;
    path = FreePicturePath(list, path);
    if (!newPicture.Save()) {
        eng::Log::Error("PictureDatabaseManager: the picture's file could not be written; it is not stored");
        return false;
    }
    return true;
}

bool PictureDatabaseManager::SavePhotoboothSystemPicture(PhotoboothPicture& newPicture) {
    std::optional<PhotoboothPictureDataList> stored = StoredList();
    if (!stored) {
        eng::Log::Error("PictureDatabaseManager: the stored picture list is unreadable and could not be kept aside; the picture is not stored");
        return false;
    }
    PhotoboothPictureDataList list = std::move(*stored);
    if (!WriteFile(list, newPicture)) return false;
    // Appended only after WriteFile, which may have changed PictureSystemPath through its
    // reference; a copy taken earlier could name another picture's file.
    list.PhotoboothPictureList.push_back(newPicture.photoboothPictureData);
    UpdatePhotoboothSystemPictures(list);
    return true;
}

eng::Routine PictureDatabaseManager::DeletePhotoboothPicturer() {
    PhotoboothPictureDataList list = GetPhotoboothPictureDataList();
    while (!list.PhotoboothPictureList.empty()) {
        // Made before pop_back, which destroys the record that back() refers to.
        const PhotoboothPicture picture(list.PhotoboothPictureList.back());
        // The list without the record reaches the stored save before the file goes, so that an
        // interruption leaves at worst a file without a record, never a record without its file.
        list.PhotoboothPictureList.pop_back();
        UpdatePhotoboothSystemPictures(list);
        if (!SaveManager::Serialize()) {
            // The stored save still lists the picture: its file stays, and the save keeps retrying.
            eng::Log::Warning("PictureDatabaseManager: the save could not be stored; the pictures' files are kept");
            co_return;
        }
        picture.Delete();
        co_await eng::WaitForEndOfFrame{};
    }
    co_await eng::WaitForEndOfFrame{};
    UpdatePhotoboothSystemPictures(list);
    co_await eng::WaitForEndOfFrame{};
}

}  // namespace bm
