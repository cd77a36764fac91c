#pragma once
#include <optional>
#include <string>

#include "framework/save/PersistentVariable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "shell/pictures/Picture.h"

namespace bm {

// The saved list of the player's photo-booth pictures; each record's PNG lives in its own file.
// A record is only ever saved while its file exists: files are written before their record is added
// and deleted only after the list without their record has been stored.
class PictureDatabaseManager : public eng::Component {
public:
    static constexpr const char* UnreadableKey = "PhotoboothPictures.Unreadable";

    // The stored list; a new empty list when nothing is stored. A text that does not read is kept
    // under UnreadableKey with one error line and the stored list starts again empty; when it cannot
    // be kept it stays as the only copy and an empty list is given.
    PhotoboothPictureDataList GetPhotoboothPictureDataList() const;
    // Writes the picture's file, then appends its record. Nothing is added when the file cannot be
    // written, or when the stored list is unreadable and could not be kept aside. A picture whose path (or file) is already taken, as by a second picture in the same
    // second, is given its own first: "_2", "_3"... after its name, so no stored picture is replaced.
    // A file already written by WritePictureFile is kept as it is.
    bool SavePhotoboothSystemPicture(PhotoboothPicture& newPicture);
    // Gives the picture a free path and writes its file, without adding its record: a post writes
    // first what can fail. True at once when its file is already written at its path.
    bool WritePictureFile(PhotoboothPicture& newPicture);
    // Deletes every stored picture, newest first, one per frame, then stores the empty list.
    eng::Routine DeletePhotoboothPicturer();

    // Mutable: reading an unreadable list keeps it aside and stores a fresh one.
    mutable PersistentVariable<std::string> rawPhotoboothPictures{"5edab728-b836-41ea-a0b0-ba8f0612a92e", "User",
                                                                  "PhotoboothPictures"};

private:
    // The stored list; nothing while an unreadable text could not be kept aside (then no write may
    // replace it).
    std::optional<PhotoboothPictureDataList> StoredList() const;
    void UpdatePhotoboothSystemPictures(const PhotoboothPictureDataList& list);
    bool WriteFile(const PhotoboothPictureDataList& list, PhotoboothPicture& newPicture);
    static std::string FreePicturePath(const PhotoboothPictureDataList& list, const std::string& wanted);
};

}  // namespace bm
