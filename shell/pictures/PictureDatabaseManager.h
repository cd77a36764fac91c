#pragma once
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
    // The stored list; a new empty list (not stored) when nothing is stored or the text does not read.
    PhotoboothPictureDataList GetPhotoboothPictureDataList() const;
    // Writes the picture's file, then appends its record. Nothing is added when the file cannot be
    // written. A picture whose path (or file) is already taken, as by a second picture in the same
    // second, is given its own first: "_2", "_3"... after its name, so no stored picture is replaced.
    bool SavePhotoboothSystemPicture(PhotoboothPicture& newPicture);
    // Deletes every stored picture, newest first, one per frame, then stores the empty list.
    eng::Routine DeletePhotoboothPicturer();

    PersistentVariable<std::string> rawPhotoboothPictures{"5edab728-b836-41ea-a0b0-ba8f0612a92e", "User",
                                                          "PhotoboothPictures"};

private:
    void UpdatePhotoboothSystemPictures(const PhotoboothPictureDataList& list);
    static std::string FreePicturePath(const PhotoboothPictureDataList& list, const std::string& wanted);
};

}  // namespace bm
