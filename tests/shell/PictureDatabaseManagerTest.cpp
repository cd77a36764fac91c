#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/save/SaveManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* PicturesGuid = "5edab728-b836-41ea-a0b0-ba8f0612a92e";

class Pictures : public ShellWorld {
protected:
    nlohmann::json ExtraDefinitions() const override {
        return {Definition(PicturesGuid, "User", "PhotoboothPictures", 2, "")};
    }
    void SetUp() override {
        ShellWorld::SetUp();
        engine = std::make_unique<eng::Engine>();
        pictures = eng::GameObject::Create("Pictures")->AddComponent<PictureDatabaseManager>();
    }
    void TearDown() override {
        engine.reset();
        ShellWorld::TearDown();
    }
    static eng::Texture Image(uint8_t shade) {
        eng::Texture t(4, 3, eng::TextureFormat::RGBA32);
        for (size_t i = 0; i < t.Pixels().size(); ++i) t.Pixels()[i] = static_cast<uint8_t>(shade + i);
        return t;
    }
    PhotoboothPicture Take(uint8_t shade, const std::string& name) {
        PhotoboothPictureData worn;
        worn.ClothingIdentities.push_back({"top-1", "StripedTop"});
        return PhotoboothPicture(worn, Image(shade), eng::DateTime(2026, 12, 25, 19, 24, 55), name);
    }
    static bool Stored() {
        const VariableBase* v = SaveManager::GetPersistentVariableBase(eng::Guid::Parse(PicturesGuid).value());
        return v != nullptr && v->saved();
    }
    // The list as the committed save holds it, as a restart would find it.
    static PhotoboothPictureDataList Committed() {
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

TEST_F(Pictures, EmptySaveGivesAnEmptyListAndWritesNothing) {
    const PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    EXPECT_EQ(list.version, "1.0");
    EXPECT_TRUE(list.PhotoboothPictureList.empty());
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(Pictures, PostedPictureIsAFileNamedAfterItsDateAndARecordReadingBackTheImage) {
    const PhotoboothPicture taken = Take(10, "");
    EXPECT_EQ(taken.photoboothPictureData.PictureSystemPath, "PHOTOBOOTH_PICTURE_12/25/2026 19:24:55");
    ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(taken));
    EXPECT_TRUE(fs::is_regular_file(Folder() / "PHOTOBOOTH_PICTURE_12_25_2026_19_24_55.png"));

    const PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    ASSERT_EQ(list.PhotoboothPictureList.size(), 1u);
    const PhotoboothPictureData& saved = list.PhotoboothPictureList[0];
    EXPECT_EQ(saved.Date, "12/25/2026 19:24:55");
    EXPECT_EQ(saved.Width, 4);
    EXPECT_EQ(saved.ClothingIdentities[0].name, "StripedTop");

    PhotoboothPicture loaded(saved);
    EXPECT_EQ(loaded.Texture().Pixels(), Image(10).Pixels());
    EXPECT_EQ(loaded.Date(), eng::DateTime(2026, 12, 25, 19, 24, 55));
}

TEST_F(Pictures, StoredListKeepsTheRecordFormKeyByKey) {
    ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(Take(1, "a")));
    const std::string text = pictures->rawPhotoboothPictures.Value();
    EXPECT_EQ(text.rfind(R"({"version":"1.0","PhotoboothPictureList":[{"PictureSystemPath":"PHOTOBOOTH_PICTURE_a","Date":"12/25/2026 19:24:55","Width":4,"Height":3,"Comments":0,)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("HairIdentity":{"uniqueID":"","name":""})"), std::string::npos);
}

TEST_F(Pictures, PictureWhoseFileCannotBeWrittenIsNotRecorded) {
    eng::test::WriteFile(Folder(), "a file where the folder should be");
    EXPECT_FALSE(pictures->SavePhotoboothSystemPicture(Take(1, "a")));
    EXPECT_TRUE(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.empty());
    EXPECT_FALSE(Stored());
}

TEST_F(Pictures, DeletingGoesNewestFirstOneFilePerFrameAndNeverLeavesARecordWithoutItsFile) {
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(Take(1, name)));
    SaveManager::Serialize();
    ASSERT_EQ(Committed().PhotoboothPictureList.size(), 3u);
    const auto fileOf = [](const char* name) { return Folder() / (std::string("PHOTOBOOTH_PICTURE_") + name + ".png"); };

    const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
    std::vector<std::vector<bool>> present;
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
    EXPECT_EQ(present[0], (std::vector<bool>{true, true, false}));
    EXPECT_EQ(present[1], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(present[2], (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pictures->rawPhotoboothPictures.Value(), R"({"version":"1.0","PhotoboothPictureList":[]})");
}

TEST_F(Pictures, DeletingOnAFullDiskKeepsEveryFileTheStoredSaveStillLists) {
    for (const char* name : {"a", "b"}) ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(Take(1, name)));
    SaveManager::Serialize();
    {
        eng::test::FullDisk full;
        const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
        for (int frame = 0; frame < 6 && !deleting.Done(); ++frame) engine->Step();
        EXPECT_TRUE(deleting.Done());
    }
    ASSERT_EQ(Committed().PhotoboothPictureList.size(), 2u);
    for (const PhotoboothPictureData& record : Committed().PhotoboothPictureList)
        EXPECT_TRUE(fs::exists(*Picture::GetTextureFileSavePath(record.PictureSystemPath))) << record.PictureSystemPath;
}

TEST_F(Pictures, DeletingWithNothingStoredStillWritesTheEmptyList) {
    const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
    ASSERT_TRUE(engine->StepUntil([&deleting] { return deleting.Done(); }, 10));
    EXPECT_TRUE(Stored());
    EXPECT_EQ(pictures->rawPhotoboothPictures.Value(), R"({"version":"1.0","PhotoboothPictureList":[]})");
}

class PictureNames : public Pictures, public ::testing::WithParamInterface<const char*> {};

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
    pictures->rawPhotoboothPictures.Value(eng::RecordJson::ToJson(list));
    const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
    ASSERT_TRUE(engine->StepUntil([&deleting] { return deleting.Done(); }, 10));
    EXPECT_TRUE(fs::exists(folder.path() / "keep.png"));
}

INSTANTIATE_TEST_SUITE_P(Hostile, PictureNames,
                         ::testing::Values("../keep", "../../keep", "/tmp/keep", "..\\keep", "a/../../keep",
                                           ".."));

TEST(PictureFileName, ReplacesSeparatorsDotsColonsQuestionMarksAndWhiteSpace) {
    eng::test::SaveFolderScope scope("bm-picture-name");
    EXPECT_EQ(Picture::GetTextureFileSavePath("PHOTOBOOTH_PICTURE_12/25/2026 19:24:55")->filename(),
              "PHOTOBOOTH_PICTURE_12_25_2026_19_24_55.png");
    EXPECT_EQ(Picture::GetTextureFileSavePath("a?b-c.d\te\\f")->filename(), "a_b_c_d_e_f.png");
}

}  // namespace
}  // namespace bm::test
