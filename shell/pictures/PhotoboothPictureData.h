/*
 * Defines what is saved for each photo-booth picture: the name of its file, the counters and the
 * identities of what was worn and shown, but no image bytes. The item records are found again from
 * the identities when they are asked for.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/RecordJson.h"
#include "shell/items/SaveIdentity.h"

namespace bm {

// A stored picture's record. `PictureSystemPath` names its file; `Date` is the invariant general text.
struct PictureData {
    std::string PictureSystemPath;
    std::string Date;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct PhotoboothPictureData : PictureData {
    int32_t Comments = 0;
    int32_t Reposts = 0;
    int32_t Likes = 0;
    int32_t BaseComments = 0;
    int32_t BaseReposts = 0;
    int32_t BaseLikes = 0;
    std::vector<SaveIdentity> ClothingIdentities;
    std::vector<SaveIdentity> AccesoryIdentities;
    // A default identity here means that no such item was set when the picture was taken.
    SaveIdentity HairIdentity;
    SaveIdentity StageIdentity;
    SaveIdentity PoseIdentity;
    SaveIdentity ExpressionIdentity;
};
// The four inherited fields are listed too; a new field has to be added here to be part of the
// saved record.
ENG_RECORD(PhotoboothPictureData, PictureSystemPath, Date, Width, Height, Comments, Reposts, Likes, BaseComments,
           BaseReposts, BaseLikes, ClothingIdentities, AccesoryIdentities, HairIdentity, StageIdentity, PoseIdentity,
           ExpressionIdentity);

// The saved list of photo-booth pictures, oldest first.
struct PhotoboothPictureDataList {
    std::string version = "1.0";
    std::vector<PhotoboothPictureData> PhotoboothPictureList;
};
ENG_RECORD(PhotoboothPictureDataList, version, PhotoboothPictureList);

}  // namespace bm
