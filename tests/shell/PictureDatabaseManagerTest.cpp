/*
 * Drives the photo booth picture store end to end: a picture made in memory is saved as a PNG plus
 * a record in one persistent JSON list, then read back through a picture built from that record.
 * The fixture supplies the manager, an engine that steps frames for the deletion routine, and
 * helpers that look at the live variable, the committed save and the folder separately. Several
 * groups spoil one of these places (no room, an unreadable list, a lost or damaged file) and check
 * that list and files still agree. Others cover file names, record lookups, sharing and
 * thumbnails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/save/SaveManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/core/Base64.h"
#include "platform/core/Log.h"
#include "services/Quarn.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/pictures/MediaSharer.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/pictures/PictureRecordFinder.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

namespace fs = std::filesystem;
// Ties together the definition handed to the save system, the lookup in Stored() and the entry
// search in Committed(). All three must use the same text, or the helpers would look at a variable
// the manager does not write.
constexpr const char* PicturesGuid = "5edab728-b836-41ea-a0b0-ba8f0612a92e";

// Each test begins with an empty save and a manager on a new game object. The manager is reached
// through a plain pointer because it is a component of that object, so the fixture must not delete
// it.
class Pictures : public ShellWorld {
protected:
    nlohmann::json ExtraDefinitions() const override {
        return {Definition(PicturesGuid, "User", "PhotoboothPictures", 2, "")};
    }
    void SetUp() override {
        ShellWorld::SetUp();
        // The engine exists before the manager is added, because the routines the tests start on
        // the manager advance through engine->Step().
        engine = std::make_unique<eng::Engine>();
        pictures = eng::GameObject::Create("Pictures")->AddComponent<PictureDatabaseManager>();
    }
    void TearDown() override {
        // Released before the base tears down, the reverse of SetUp, so that the engine does not
        // outlive what the base prepared.
        engine.reset();
        ShellWorld::TearDown();
    }
    // Builds a 4 by 3 image whose bytes count up from the shade, so pictures of different shades
    // differ in every byte. Shade 10 gives 10, 11, 12 up to 57 over the 48 bytes, which lets a
    // test tell from the pixels alone which picture it got back.
    static eng::Texture Image(uint8_t shade) {
        eng::Texture t(4, 3, eng::TextureFormat::RGBA32);
        for (size_t i = 0; i < t.Pixels().size(); ++i) t.Pixels()[i] = static_cast<uint8_t>(shade + i);
        return t;
    }
    // The date is the same for every picture, so two pictures with an empty name ask for the same
    // path; the tests on names and on the one-second clash rest on that. A name that is given
    // takes the place of the date in the path.
    PhotoboothPicture Take(uint8_t shade, const std::string& name) {
        PhotoboothPictureData worn;
        worn.ClothingIdentities.push_back({"top-1", "StripedTop"});
        return PhotoboothPicture(worn, Image(shade), eng::DateTime(2026, 12, 25, 19, 24, 55), name);
    }
    // Takes the picture by value, so a path that saving changes is lost with the copy. Tests that
    // look at the final path call the manager directly with their own object.
    bool Store(PhotoboothPicture picture) { return pictures->SavePhotoboothSystemPicture(picture); }
    // Looks at the saved flag of the variable and not at its text, so a test can tell a list that
    // was written as empty from one that was not written at all.
    static bool Stored() {
        const VariableBase* v = SaveManager::GetPersistentVariableBase(eng::Guid::Parse(PicturesGuid).value());
        return v != nullptr && v->saved();
    }
    // The list as the committed save holds it, as a restart would find it.
    static PhotoboothPictureDataList Committed() {
        // An entry's value is itself a JSON text, so there are two parses: one for the entries of
        // the save, one for the list inside the matching entry. A list that is absent or does not
        // parse comes back empty, so a test that loops over the records should check their number
        // first, or the loop passes without testing anything.
        const std::string save = eng::PlayerPrefs::GetString(SaveManager::CollectionKey);
        const auto list = nlohmann::json::parse(save, nullptr, false);
        for (const auto& entry : list)
            if (entry.value("IdVariable", "") == PicturesGuid)
                return eng::RecordJson::FromJson<PhotoboothPictureDataList>(entry.value("value", "")).value_or(PhotoboothPictureDataList{});
        return {};
    }
    static fs::path Folder() { return Picture::GetTextureFileDirectory(); }

    std::unique_ptr<eng::Engine> engine;
    PictureDatabaseManager* pictures = nullptr;
};

// Reading must have no side effects: asking for the list leaves the variable unsaved and does not
// create the folder.
TEST_F(Pictures, EmptySaveGivesAnEmptyListAndWritesNothing) {
    const PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    EXPECT_EQ(list.version, "1.0");
    EXPECT_TRUE(list.PhotoboothPictureList.empty());
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(fs::exists(Folder()));
}

// The record keeps the date with its slashes and colons, while the file name has underscores in
// their place. Both forms come from the same path, so the record is enough to find the file again.
TEST_F(Pictures, PostedPictureIsAFileNamedAfterItsDateAndARecordReadingBackTheImage) {
    PhotoboothPicture taken = Take(10, "");
    EXPECT_EQ(taken.photoboothPictureData.PictureSystemPath, "PHOTOBOOTH_PICTURE_12/25/2026 19:24:55");
    ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(taken));
    EXPECT_TRUE(fs::is_regular_file(Folder() / "PHOTOBOOTH_PICTURE_12_25_2026_19_24_55.png"));

    const PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    ASSERT_EQ(list.PhotoboothPictureList.size(), 1u);
    const PhotoboothPictureData& saved = list.PhotoboothPictureList[0];
    EXPECT_EQ(saved.Date, "12/25/2026 19:24:55");
    EXPECT_EQ(saved.Width, 4);
    EXPECT_EQ(saved.ClothingIdentities[0].name, "StripedTop");

    // Built from the record alone, so the pixels have to come from the file and the date from the
    // record's text.
    PhotoboothPicture loaded(saved);
    EXPECT_EQ(loaded.Texture().Pixels(), Image(10).Pixels());
    EXPECT_EQ(loaded.Date(), eng::DateTime(2026, 12, 25, 19, 24, 55));
}

TEST_F(Pictures, StoredListKeepsTheRecordFormKeyByKey) {
    ASSERT_TRUE(Store(Take(1, "a")));
    const std::string text = pictures->rawPhotoboothPictures.Value();
    // With a start position of 0, rfind can match only at the very beginning, so this checks a
    // prefix. Key order counts here: moving or renaming a field of the record changes the stored
    // text and fails the test.
    EXPECT_EQ(text.rfind(R"({"version":"1.0","PhotoboothPictureList":[{"PictureSystemPath":"PHOTOBOOTH_PICTURE_a","Date":"12/25/2026 19:24:55","Width":4,"Height":3,"Comments":0,)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("HairIdentity":{"uniqueID":"","name":""})"), std::string::npos);
}

// A plain file occupies the folder's path, so the folder cannot be created and the PNG has nowhere
// to go. The record must depend on the file having been written, otherwise the list would name a
// picture that cannot be loaded.
TEST_F(Pictures, PictureWhoseFileCannotBeWrittenIsNotRecorded) {
    eng::test::WriteFile(Folder(), "a file where the folder should be");
    EXPECT_FALSE(Store(Take(1, "a")));
    EXPECT_TRUE(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.empty());
    EXPECT_FALSE(Stored());
}

TEST_F(Pictures, DeletingGoesNewestFirstOneFilePerFrameAndNeverLeavesARecordWithoutItsFile) {
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(Store(Take(1, name)));
    // Commits the three records before deletion starts, so that Committed() has something to
    // compare with the files.
    SaveManager::Serialize();
    ASSERT_EQ(Committed().PhotoboothPictureList.size(), 3u);
    const auto fileOf = [](const char* name) { return Folder() / (std::string("PHOTOBOOTH_PICTURE_") + name + ".png"); };

    // The routine runs up to its first wait as soon as it is started, before any engine step. That
    // is why the first snapshot below already lacks the newest file.
    const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
    std::vector<std::vector<bool>> present;
    // Each pass looks at the disk before it steps, as if the game stopped at that frame. The limit
    // of 6 ends the test if the routine does not finish; three pictures need at least three
    // snapshots.
    for (int frame = 0; frame < 6 && !deleting.Done(); ++frame) {
        present.push_back({fs::exists(fileOf("a")), fs::exists(fileOf("b")), fs::exists(fileOf("c"))});
        // An interruption here: whatever the stored save lists must still have its file.
        for (const PhotoboothPictureData& record : Committed().PhotoboothPictureList)
            EXPECT_TRUE(fs::exists(*Picture::GetTextureFileSavePath(record.PictureSystemPath)))
                << record.PictureSystemPath << " at frame " << frame;
        engine->Step();
    }
    EXPECT_TRUE(deleting.Done());
    ASSERT_GE(present.size(), 3u);
    // Stored as a, b, c and removed from the end: c is gone in the first snapshot, b in the
    // second, a in the third. For the check inside the loop to hold, the shortened list must be
    // committed before a file is removed.
    EXPECT_EQ(present[0], (std::vector<bool>{true, true, false}));
    EXPECT_EQ(present[1], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(present[2], (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pictures->rawPhotoboothPictures.Value(), R"({"version":"1.0","PhotoboothPictureList":[]})");
}

TEST_F(Pictures, DeletingOnAFullDiskKeepsEveryFileTheStoredSaveStillLists) {
    for (const char* name : {"a", "b"}) ASSERT_TRUE(Store(Take(1, name)));
    SaveManager::Serialize();
    {
        // While this object lives the save cannot be written, so the committed list goes on naming
        // both pictures. The routine has to end all the same, and must leave the files that list
        // still refers to.
        eng::test::FullDisk full;
        const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
        for (int frame = 0; frame < 6 && !deleting.Done(); ++frame) engine->Step();
        EXPECT_TRUE(deleting.Done());
    }
    // Checks the number first, since an empty list would let the loop below pass without looking
    // at one file.
    ASSERT_EQ(Committed().PhotoboothPictureList.size(), 2u);
    for (const PhotoboothPictureData& record : Committed().PhotoboothPictureList)
        EXPECT_TRUE(fs::exists(*Picture::GetTextureFileSavePath(record.PictureSystemPath))) << record.PictureSystemPath;
}

// With no record there is no file to remove, yet the routine must still save an empty list:
// afterwards the variable counts as saved, which it does not on a new save.
TEST_F(Pictures, DeletingWithNothingStoredStillWritesTheEmptyList) {
    const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
    ASSERT_TRUE(engine->StepUntil([&deleting] { return deleting.Done(); }, 10));
    EXPECT_TRUE(Stored());
    EXPECT_EQ(pictures->rawPhotoboothPictures.Value(), R"({"version":"1.0","PhotoboothPictureList":[]})");
}

class PictureNames : public Pictures, public ::testing::WithParamInterface<const char*> {};

// Two outcomes are accepted for such a name: no path at all, or a PNG directly inside the folder.
// Comparing the parent path rules out subfolders as well as places further up.
TEST_P(PictureNames, SavedNameCannotReachOutsideThePicturesFolder) {
    const std::string hostile = GetParam();
    const std::optional<fs::path> file = Picture::GetTextureFileSavePath(hostile);
    if (file) {
        EXPECT_EQ(file->parent_path(), Folder()) << *file;
        EXPECT_EQ(file->extension(), ".png");
    }
    // Deleting a saved record of that name touches nothing outside the folder.
    eng::test::WriteFile(folder.path() / "keep.png", "x");
    PhotoboothPictureDataList list;
    list.PhotoboothPictureList.push_back({});
    list.PhotoboothPictureList.back().PictureSystemPath = hostile;
    // Puts the record straight into the variable, past the saving code that would have built the
    // path itself. Deletion therefore meets the name exactly as a stored save could hold it.
    pictures->rawPhotoboothPictures.Value(eng::RecordJson::ToJson(list));
    const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
    ASSERT_TRUE(engine->StepUntil([&deleting] { return deleting.Done(); }, 10));
    EXPECT_TRUE(fs::exists(folder.path() / "keep.png"));
}

// The cases climb one or two levels, start at the root, use a backslash, climb after first going
// down, or hold no file name at all. The absolute one matters because joining an absolute path to
// a folder with std::filesystem drops the folder.
INSTANTIATE_TEST_SUITE_P(Hostile, PictureNames,
                         ::testing::Values("../keep", "../../keep", "/tmp/keep", "..\\keep", "a/../../keep",
                                           ".."));

TEST(PictureFileName, ReplacesSeparatorsDotsColonsQuestionMarksAndWhiteSpace) {
    // This test has no fixture, so it opens a save folder scope of its own before asking for
    // paths.
    eng::test::SaveFolderScope scope("bm-picture-name");
    EXPECT_EQ(Picture::GetTextureFileSavePath("PHOTOBOOTH_PICTURE_12/25/2026 19:24:55")->filename(),
              "PHOTOBOOTH_PICTURE_12_25_2026_19_24_55.png");
    // A question mark, a hyphen, a dot, a tab and a backslash each turn into one underscore.
    // Different names can therefore end up with the same file name, which saving has to deal with.
    EXPECT_EQ(Picture::GetTextureFileSavePath("a?b-c.d\te\\f")->filename(), "a_b_c_d_e_f.png");
}

// ---- One picture per second and the saved copies of old versions -------------------------------

TEST_F(Pictures, ASecondPictureInTheSameSecondGetsItsOwnPathAndFileAndTheFirstStays) {
    // Both pictures are made before either is stored, so at this point they hold the same path.
    // The suffix appears when the second one is saved and is written back into the caller's
    // object.
    PhotoboothPicture first = Take(10, "");
    PhotoboothPicture second = Take(90, "");
    ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(first));
    ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(second));
    EXPECT_EQ(first.photoboothPictureData.PictureSystemPath, "PHOTOBOOTH_PICTURE_12/25/2026 19:24:55");
    EXPECT_EQ(second.photoboothPictureData.PictureSystemPath, "PHOTOBOOTH_PICTURE_12/25/2026 19:24:55_2");
    EXPECT_TRUE(fs::exists(Folder() / "PHOTOBOOTH_PICTURE_12_25_2026_19_24_55_2.png"));

    const PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    ASSERT_EQ(list.PhotoboothPictureList.size(), 2u);
    PhotoboothPicture loadedFirst(list.PhotoboothPictureList[0]);
    PhotoboothPicture loadedSecond(list.PhotoboothPictureList[1]);
    EXPECT_EQ(loadedFirst.Texture().Pixels(), Image(10).Pixels()) << "the first image is not replaced";
    EXPECT_EQ(loadedSecond.Texture().Pixels(), Image(90).Pixels());
    EXPECT_EQ(loadedSecond.Date(), eng::DateTime(2026, 12, 25, 19, 24, 55)) << "both keep the moment they were taken";

    // A name whose file another name already holds is moved on too ("_2" is the second's file).
    PhotoboothPicture clash = Take(50, "12_25_2026 19_24_55");
    ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(clash));
    // The path itself was new, but with its space replaced it gives the first picture's file name.
    // The suffix _2 is taken by the second file, so 3 is the first free number. The clash is
    // settled on file names, not on record paths.
    EXPECT_EQ(clash.photoboothPictureData.PictureSystemPath, "PHOTOBOOTH_PICTURE_12_25_2026 19_24_55_3");
    EXPECT_EQ(PhotoboothPicture(list.PhotoboothPictureList[0]).Texture().Pixels(), Image(10).Pixels());
}

// A stored record whose file is gone, its legacy preference holding what the case gives.
struct LegacyCase {
    const char* name;
    std::string preference;   // empty: no preference at all
    // True when the preference holds a whole PNG in Base64, so the picture comes back and its file
    // is written again.
    bool recovers;
};
// GoogleTest finds this overload through the argument's namespace and prints the case by its name
// instead of by its raw bytes.
void PrintTo(const LegacyCase& c, std::ostream* os) { *os << c.name; }

// Repeats the fixture's pattern as a free function, because the list of cases is built outside any
// fixture.
std::string PngBase64(uint8_t shade) {
    eng::Texture t(4, 3, eng::TextureFormat::RGBA32);
    for (size_t i = 0; i < t.Pixels().size(); ++i) t.Pixels()[i] = static_cast<uint8_t>(shade + i);
    return eng::Base64::Encode(t.EncodeToPNG());
}

class LegacyPictures : public Pictures, public ::testing::WithParamInterface<LegacyCase> {};

// The lost record is a copy of a good one with a new path and a false size of 40 by 30. The width
// then tells what was loaded: 4 means the real image from the preference, 40 means a placeholder
// made from the record.
TEST_P(LegacyPictures, OnlyABase64PngIsWrittenAndAnythingElseLeavesAPlaceholderAndTheOthersLoad) {
    const LegacyCase& c = GetParam();
    auto log = eng::LogCapture::Start();
    ASSERT_TRUE(Store(Take(20, "kept")));
    PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    PhotoboothPictureData lost = list.PhotoboothPictureList[0];
    lost.PictureSystemPath = "PHOTOBOOTH_PICTURE_lost";
    lost.Width = 40;
    lost.Height = 30;
    // Placed in front of the good record, so that a load that fails comes first and would show if
    // it stopped the one after it.
    list.PhotoboothPictureList.insert(list.PhotoboothPictureList.begin(), lost);
    pictures->rawPhotoboothPictures.Value(eng::RecordJson::ToJson(list));
    if (!c.preference.empty()) eng::PlayerPrefs::SetString("PHOTOBOOTH_PICTURE_lost", c.preference);
    const fs::path file = Folder() / "PHOTOBOOTH_PICTURE_lost.png";

    std::vector<std::unique_ptr<PhotoboothPicture>> loaded;
    for (const PhotoboothPictureData& record : pictures->GetPhotoboothPictureDataList().PhotoboothPictureList)
        loaded.push_back(std::make_unique<PhotoboothPicture>(record));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]->Texture().Pixels(), Image(20).Pixels()) << "the other picture still loads";
    EXPECT_FALSE(loaded[1]->IsPlaceholder());
    if (c.recovers) {
        EXPECT_FALSE(loaded[0]->IsPlaceholder());
        EXPECT_EQ(loaded[0]->Texture().width(), 4);
        // The file must hold the decoded preference byte for byte, so encoding it again gives the
        // same text.
        EXPECT_EQ(eng::Base64::Encode(eng::test::ReadFile(file)), c.preference);
        EXPECT_EQ(eng::PlayerPrefs::GetString("PHOTOBOOTH_PICTURE_lost"), c.preference) << "the preference stays";
        // The next load reads the file.
        eng::PlayerPrefs::DeleteKey("PHOTOBOOTH_PICTURE_lost");
        // With the preference deleted the file is the one source left, so a real image here proves
        // that the recovery was lasting.
        EXPECT_FALSE(PhotoboothPicture(lost).IsPlaceholder());
        EXPECT_EQ(log->Count(eng::LogLevel::Warning, "PHOTOBOOTH_PICTURE_lost"), 0);
    } else {
        EXPECT_TRUE(loaded[0]->IsPlaceholder());
        EXPECT_EQ(loaded[0]->Texture().width(), 40);
        EXPECT_EQ(loaded[0]->Texture().height(), 30);
        EXPECT_FALSE(fs::exists(file)) << "nothing is written";
        // Three questions were put to the same picture above, yet the failed load is logged once.
        EXPECT_EQ(log->Count(eng::LogLevel::Warning, "PHOTOBOOTH_PICTURE_lost"), 1);
    }
    log->Stop();
}

// The cases fail at different stages: text that is not Base64, Base64 of something that is not a
// PNG, and a PNG cut short. Forty Base64 characters decode to 30 bytes, 3 short of the 33 that a
// PNG signature and header chunk take, so the decoding works but the image does not.
INSTANTIATE_TEST_SUITE_P(
    Preference, LegacyPictures,
    ::testing::Values(LegacyCase{"Base64Png", PngBase64(5), true}, LegacyCase{"NotBase64", "%%% not base64 %%%", false},
                      LegacyCase{"Base64OfText", eng::Base64::Encode("just some text, not a picture"), false},
                      LegacyCase{"Base64OfATruncatedPng", PngBase64(5).substr(0, 40), false},
                      LegacyCase{"NoPreference", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pictures, ARecordWhosePathLeavesTheFolderIsSkippedWithALogAndNothingIsWritten) {
    auto log = eng::LogCapture::Start();
    PhotoboothPictureData hostile;
    // The length is given because the text has a zero byte in the middle; without it the string
    // would end there and the part that climbs out of the folder would be lost.
    hostile.PictureSystemPath = std::string("PHOTOBOOTH_PICTURE_\0/../../keep", 32);
    hostile.Width = 4;
    hostile.Height = 3;
    // A readable image waits under this key, so the placeholder below can be blamed on the path
    // and not on a missing preference.
    eng::PlayerPrefs::SetString(hostile.PictureSystemPath, PngBase64(1));
    PhotoboothPicture picture(hostile);
    EXPECT_TRUE(picture.IsPlaceholder());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "outside the pictures folder"), 1);
    EXPECT_FALSE(fs::exists(Folder()));
    log->Stop();
}

// ---- What a picture was made of --------------------------------------------------------------

class PictureRecords : public Pictures {
protected:
    void SetUp() override {
        Pictures::SetUp();
        stage = Record(0, "stage-1");
        top = Record(1, "top-1");
        hat = Record(2, "hat-1");
        // The finder captures this fixture, so TearDown must take it out again; left registered,
        // it would point to a destroyed object in the next test.
        PictureRecordFinder::Register([this](PictureRecordFinder::Kind kind, std::string_view id) -> PhotoboothPicture::Record {
            ++lookups;
            for (const auto& r : {stage, top, hat})
                if (r->uniqueID == id && (kind != PictureRecordFinder::Kind::Stage || r == stage)) return r;
            return nullptr;
        });
    }
    void TearDown() override {
        // Comes before the base's tear-down, while the items and the counter the finder uses still
        // exist.
        PictureRecordFinder::Register(nullptr);
        Pictures::TearDown();
    }
    std::shared_ptr<TestItemData> stage, top, hat;
    int lookups = 0;
};

TEST_F(PictureRecords, ANewPictureNamesItsRecordsAndReadsThemBackOnceEach) {
    // The three null arguments stand for parts the picture does not have. They must be stored as
    // identities with two empty texts, so the record has the same shape whatever was worn.
    PhotoboothPicture taken(stage, nullptr, nullptr, {top}, {hat}, nullptr, Image(3), eng::DateTime(2026, 12, 25, 19, 24, 55));
    const PhotoboothPictureData& data = taken.photoboothPictureData;
    EXPECT_EQ(data.StageIdentity, SaveIdentity("stage-1", stage->name));
    EXPECT_EQ(data.HairIdentity, SaveIdentity("", "")) << "no hair: two empty texts";
    EXPECT_EQ(data.PoseIdentity, SaveIdentity("", ""));
    ASSERT_EQ(data.ClothingIdentities.size(), 1u);
    EXPECT_EQ(data.ClothingIdentities[0].uniqueID, "top-1");
    EXPECT_FALSE(fs::exists(Folder())) << "nothing is written before the picture is stored";
    ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(taken));

    PhotoboothPicture loaded(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList[0]);
    const auto& cloths = loaded.Cloths();
    // The same address on a second call shows that the accessor hands out the list it keeps, not a
    // new copy.
    EXPECT_EQ(&loaded.Cloths(), &cloths);
    ASSERT_EQ(cloths.size(), 1u);
    EXPECT_EQ(cloths[0], top);
    EXPECT_EQ(loaded.Accesories()[0], hat);
    EXPECT_EQ(loaded.Stage(), stage);
    const int afterFirst = lookups;
    loaded.Cloths();
    loaded.Accesories();
    loaded.Stage();
    EXPECT_EQ(lookups, afterFirst) << "asked again, the kept records answer";
    // Hair is asked for the first time here, after the counts have been compared, so it cannot
    // disturb them.
    EXPECT_EQ(loaded.Hair(), nullptr);
}

// An unknown identity keeps its place as null instead of being dropped. The positions of the
// clothes thus still match those of the identities, and callers must check each entry for null.
TEST_F(PictureRecords, AnIdentityThatNamesNoRecordLeavesAnEmptyEntry) {
    PhotoboothPictureData saved;
    saved.ClothingIdentities = {{"gone", "Gone"}, {"top-1", "Top"}};
    saved.StageIdentity = {"no-such-stage", "Nowhere"};
    PhotoboothPicture picture(saved);
    ASSERT_EQ(picture.Cloths().size(), 2u);
    EXPECT_EQ(picture.Cloths()[0], nullptr);
    EXPECT_EQ(picture.Cloths()[1], top);
    EXPECT_EQ(picture.Stage(), nullptr);
}

// The root object's share service, as the picture reaches it.
class RecordingSharer : public eng::Component, public MediaSharer {
public:
    // Notes the arguments of each call at the same index of three lists. Only the texture's width
    // is kept, so nothing here depends on how long the texture lives.
    void ShareMediaCustomMessage(const std::string& text, const eng::Texture& texture, int id) override {
        texts.push_back(text);
        widths.push_back(texture.width());
        ids.push_back(id);
    }
    std::vector<std::string> texts;
    std::vector<int> widths, ids;
};

TEST_F(Pictures, SharingAPictureSendsItsImageWithTheGamesShareTextAsAPhotoBoothShare) {
    eng::GameObject* root = eng::GameObject::Create("Quarn");
    auto* quarn = root->AddComponent<Quarn>();
    auto* sharer = root->AddComponent<RecordingSharer>();
    // The picture is not given the sharer; it has to find it through this object, so the field
    // must be set before the first share.
    quarn->shareManager = sharer;
    PhotoboothPicture picture = Take(4, "");
    picture.SharePicture();
    picture.SharePicture("a text of my own");
    ASSERT_EQ(sharer->texts.size(), 2u);
    EXPECT_EQ(sharer->texts[0], ProjectDefinitions::GENERAL_TEXT_SHARE());
    EXPECT_EQ(sharer->texts[1], "a text of my own");
    EXPECT_EQ(sharer->widths[0], 4);
    EXPECT_EQ(sharer->ids, (std::vector<int>{-1, -1}));
}


// ---- An unreadable stored list -----------------------------------------------------------------

struct UnreadableListCase {
    const char* name;
    const char* text;
};
void PrintTo(const UnreadableListCase& c, std::ostream* os) { *os << c.name; }

class UnreadableLists : public Pictures, public ::testing::WithParamInterface<UnreadableListCase> {};

// Two reads and two posts follow each other on purpose. The first read moves the text aside, and
// the later calls must neither log again nor put a newer list over the copy.
TEST_P(UnreadableLists, AreKeptAsideOnceWithOneErrorAndTheNextPostsNeverReplaceThem) {
    const std::string unreadable = GetParam().text;
    pictures->rawPhotoboothPictures.Value(unreadable);
    auto log = eng::LogCapture::Start();
    EXPECT_TRUE(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.empty());
    EXPECT_TRUE(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.empty());
    ASSERT_TRUE(Store(Take(1, "a")));
    ASSERT_TRUE(Store(Take(2, "b")));
    EXPECT_EQ(eng::PlayerPrefs::GetString(PictureDatabaseManager::UnreadableKey), unreadable);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, PictureDatabaseManager::UnreadableKey), 1) << "one error line";
    const PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    ASSERT_EQ(list.PhotoboothPictureList.size(), 2u) << "the posts add to a list of their own";
    EXPECT_EQ(list.PhotoboothPictureList[0].PictureSystemPath, "PHOTOBOOTH_PICTURE_a");
    log->Stop();
}

// The first two cases are not valid JSON. The other two parse well but have an array or a string
// where the list's object belongs, so a check of the syntax alone would let them through.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableLists,
    ::testing::Values(UnreadableListCase{"NotJson", "not json at all"},
                      UnreadableListCase{"CutShort", R"({"version":"1.0","PhotoboothPictureList":[{"PictureSystemPath":"PHOTO)"},
                      UnreadableListCase{"AnArray", R"([{"PictureSystemPath":"PHOTOBOOTH_PICTURE_x"}])"},
                      UnreadableListCase{"AString", R"("PhotoboothPictureList")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pictures, AnUnreadableListThatCannotBeKeptAsideRefusesThePostAndStaysTheOnlyCopy) {
    const std::string unreadable = R"({"version":"1.0","PhotoboothPictureList":[{"Width":)";
    pictures->rawPhotoboothPictures.Value(unreadable);
    auto log = eng::LogCapture::Start();
    {
        // Without room the unreadable text cannot be copied aside, so a new list would destroy the
        // only copy. The post is refused as a whole: the variable stays as it was and no PNG is
        // left behind.
        eng::test::FullDisk full;
        PhotoboothPicture taken = Take(1, "a");
        EXPECT_FALSE(pictures->SavePhotoboothSystemPicture(taken));
    }
    EXPECT_EQ(pictures->rawPhotoboothPictures.Value(), unreadable) << "nothing is written over the only copy";
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(PictureDatabaseManager::UnreadableKey));
    EXPECT_FALSE(fs::exists(Folder() / "PHOTOBOOTH_PICTURE_a.png")) << "no file without its record";
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "nor kept"), 1);
    // With room again the text goes aside and the post is stored.
    ASSERT_TRUE(Store(Take(1, "a")));
    EXPECT_EQ(eng::PlayerPrefs::GetString(PictureDatabaseManager::UnreadableKey), unreadable);
    EXPECT_EQ(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.size(), 1u);
    log->Stop();
}

// ---- A damaged image ----------------------------------------------------------------------------

struct DamagedImageCase {
    const char* name;
    // Receives the bytes of the stored PNG and returns what the file shall hold instead; a case is
    // free to ignore its input.
    std::function<std::string(const std::string& png)> bytes;   // from a readable PNG
};
void PrintTo(const DamagedImageCase& c, std::ostream* os) { *os << c.name; }

class DamagedImages : public Pictures, public ::testing::WithParamInterface<DamagedImageCase> {};

TEST_P(DamagedImages, ShowAPlaceholderWithOneWarningNamingTheFileAndTheOthersStillShow) {
    ASSERT_TRUE(Store(Take(20, "kept")));
    ASSERT_TRUE(Store(Take(30, "broken")));
    const fs::path file = Folder() / "PHOTOBOOTH_PICTURE_broken.png";
    // The file is overwritten after the save, so the list stays intact and the image is the only
    // thing at fault.
    eng::test::WriteFile(file, GetParam().bytes(eng::test::ReadFile(file)));
    auto log = eng::LogCapture::Start();
    const PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    PhotoboothPicture kept(list.PhotoboothPictureList[0]);
    PhotoboothPicture damaged(list.PhotoboothPictureList[1]);
    // A cell's thumbnail, then the detail's picture, then the cell again: one warning in all.
    EXPECT_EQ(damaged.Thumbnail(8, 8), nullptr);
    // A failed thumbnail gives null, while the full picture falls back to a placeholder of the
    // record's size. Callers must be ready for both answers.
    EXPECT_TRUE(damaged.IsPlaceholder());
    EXPECT_EQ(damaged.Texture().width(), 4) << "the record's size";
    EXPECT_EQ(damaged.Texture().height(), 3);
    EXPECT_EQ(damaged.Thumbnail(8, 8), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, file.filename().string()), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "damaged"), 1);
    EXPECT_FALSE(kept.IsPlaceholder());
    EXPECT_EQ(kept.Texture().Pixels(), Image(20).Pixels());
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "PHOTOBOOTH_PICTURE_kept"), 0);
    log->Stop();
}

// An xorshift generator with a fixed start, so each run damages the file with the same bytes. The
// start must not be zero, because shifts and exclusive ors of zero give zero for ever.
std::string RandomBytes(size_t n) {
    std::string out(n, '\0');
    uint32_t x = 2463534242u;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return out;
}

// The cuts follow the PNG layout: the first 8 bytes are the signature, and the header chunk of 25
// bytes ends at 33. The last case thus keeps a correct size and format and breaks only in the
// image data.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedImages,
    ::testing::Values(DamagedImageCase{"RandomBytes", [](const std::string&) { return RandomBytes(4096); }},
                      DamagedImageCase{"CutShort", [](const std::string& png) { return png.substr(0, png.size() / 2); }},
                      DamagedImageCase{"OnlyTheSignature", [](const std::string& png) { return png.substr(0, 8); }},
                      DamagedImageCase{"Empty", [](const std::string&) { return std::string(); }},
                      DamagedImageCase{"RandomBytesAfterTheHeader",
                                       [](const std::string& png) { return png.substr(0, 33) + RandomBytes(png.size()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file and a damaged one both end in a placeholder, but the log has to tell them apart,
// hence the count of zero for the word damaged.
TEST_F(Pictures, AMissingFileStillWarnsOnceAndIsNotCalledDamaged) {
    ASSERT_TRUE(Store(Take(20, "gone")));
    fs::remove(Folder() / "PHOTOBOOTH_PICTURE_gone.png");
    auto log = eng::LogCapture::Start();
    PhotoboothPicture gone(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList[0]);
    EXPECT_EQ(gone.Thumbnail(8, 8), nullptr);
    EXPECT_TRUE(gone.IsPlaceholder());
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "PHOTOBOOTH_PICTURE_gone"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "damaged"), 0);
    log->Stop();
}

// ---- Thumbnails ---------------------------------------------------------------------------------

TEST_F(Pictures, AThumbnailFitsItsBoxKeepsTheProportionsAndIsMadeOfThePicturesOwnPixels) {
    eng::Texture image(40, 20, eng::TextureFormat::RGB24);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &image.Pixels()[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 3];
            // Red depends on the column and green on the row, so each pixel tells where it came
            // from. The largest values are 39 * 6 = 234 and 19 * 12 = 228, so neither wraps in a
            // byte.
            p[0] = static_cast<uint8_t>(x * 6);
            p[1] = static_cast<uint8_t>(y * 12);
            p[2] = 7;
        }
    PhotoboothPicture taken(PhotoboothPictureData{}, image, eng::DateTime(2026, 12, 25, 19, 24, 55), "wide");
    ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(taken));
    PhotoboothPicture loaded(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList[0]);
    const std::shared_ptr<const eng::Texture> small = loaded.Thumbnail(10, 10);
    ASSERT_NE(small, nullptr);
    // The width decides the scale: 40 into 10 is a quarter, so the height of 20 becomes 5 and the
    // box is not filled.
    EXPECT_EQ(small->width(), 10);
    EXPECT_EQ(small->height(), 5);
    EXPECT_EQ(small->format(), eng::TextureFormat::RGB24);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) {
            const uint8_t* p = &small->Pixels()[(static_cast<size_t>(y) * 10 + static_cast<size_t>(x)) * 3];
            // Each thumbnail pixel is one source pixel from its 4 by 4 block, at offset 2 in both
            // directions, and not an average. Column 3 reads source column 14, so red is 84; row 2
            // reads source row 10, so green is 120.
            EXPECT_EQ(p[0], (x * 4 + 2) * 6) << x << "," << y;
            EXPECT_EQ(p[1], (y * 4 + 2) * 12) << x << "," << y;
        }
    EXPECT_EQ(loaded.Thumbnail(10, 10), small) << "kept";
    EXPECT_EQ(taken.Thumbnail(100, 100)->width(), 40) << "never larger than the picture";
    // The full picture is read again from the file when it is asked for.
    EXPECT_EQ(loaded.Texture().Pixels(), image.Pixels());
    // Dropping the image must not lose the picture, since the next request can load it from the
    // file again.
    loaded.ReleaseImage();
    EXPECT_EQ(loaded.Texture().Pixels(), image.Pixels());
}

}  // namespace
}  // namespace bm::test
