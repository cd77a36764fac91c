#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/photobooth/PhotoboothActivityStates.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

PhotoboothActivityDatabaseManager* Booth() {
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    return hub != nullptr ? dynamic_cast<PhotoboothActivityDatabaseManager*>(hub->PhotoboothActivity()) : nullptr;
}

// The built-in player's whole road on a new save ends in the photo booth: it opens it from the
// navigation, swaps the stage, picks the new pose, visits the dress-up scene and comes back to the
// first stage, then returns to the main room; a new process finds the pose seen.
TEST(PhotoboothRoad, TheBuiltInPlayerVisitsTheBoothWithoutAnErrorAndTheSeenPoseStaysSeen) {
    eng::test::SaveFolderScope root{"bm-booth-road"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    ResetGameProcess();
    auto log = eng::LogCapture::Start();
    const char* pose = "Pose_Twirl_Dance";
    {
        GameRun run(options);
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script taps NavigationButton_PhotoBoothActivity"); }, 90));
        ASSERT_NE(Booth(), nullptr);
        ASSERT_TRUE(Booth()->GetPoseByName(pose)->IsRecentlyUnlocked()) << "a new player's new pose";
        ASSERT_TRUE(run.Until([] { return IdleScene() == PhotoboothSceneController::SceneName; }, 10));
        auto* scene = eng::GameObject::FindObjectOfType<PhotoboothSceneController>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->StageState()->CurrentData(), Booth()->StageDataList().front());
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script has left the photo booth"); }, 30));
        EXPECT_FALSE(Booth()->GetPoseByName(pose)->IsRecentlyUnlocked());
        // The posted picture: its record and its file, paid with a ticket, rewarded once.
        PictureDatabaseManager* pictures = ItemDatabaseManager::Instance()->PictureDatabase();
        ASSERT_NE(pictures, nullptr);
        const auto stored = pictures->GetPhotoboothPictureDataList().PhotoboothPictureList;
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_GT(stored[0].Likes, 0);
        EXPECT_EQ(stored[0].Likes % stored[0].BaseLikes, 0);
        EXPECT_TRUE(std::filesystem::exists(*Picture::GetTextureFileSavePath(stored[0].PictureSystemPath)));
        EXPECT_EQ(log->Count("Posted_Photobooth_Picture {"), 1);
        EXPECT_EQ(log->Count("Watched_Ad_To_Post=False"), 1) << "the post was paid";
        int softBefore = -1, softAfter = -1;
        for (const auto& e : log->Entries())
            if (std::sscanf(e.text.c_str(), "Script sees the soft currency go from %d to %d", &softBefore, &softAfter) == 2) break;
        // Nothing was in a picture before: the pose, expression and stage and every worn item are new.
        const int worn = static_cast<int>(stored[0].ClothingIdentities.size() + stored[0].AccesoryIdentities.size()) +
                         (stored[0].HairIdentity.uniqueID.empty() ? 0 : 1);
        EXPECT_EQ(softAfter - softBefore, 50 + 20 * 3 + 30 * worn);
        EXPECT_EQ(stored[0].Likes, stored[0].BaseLikes * (1 + 3 + worn));
        run.For(4.0);   // the seen mark reaches the stored save
    }
    int last = -1;
    for (const char* line : {"Script taps NavigationMenuButton", "Script taps NavigationButton_PhotoBoothActivity",
                             "Script taps Stage_Meadow_Sunset", "Script taps PoseTabButton", "Script taps Pose_Twirl_Dance, a new one",
                             "Script taps PhotoboothDressUpButton", "Script taps BackButton",
                             "Script is back in the photo booth on Stage_Forest_Glade", "Script taps CameraTabButton",
                             "Script taps ShutterButton", "Script taps VupoPostButton", "Script taps VupoDoneButton",
                             "Script closes the rewards popup", "Script taps PhotoboothBackButton",
                             "Script has left the photo booth"}) {
        int at = -1;
        const auto entries = log->Entries();
        for (size_t i = static_cast<size_t>(last + 1); i < entries.size() && at < 0; ++i)
            if (entries[i].text == line) at = static_cast<int>(i);
        EXPECT_GT(at, last) << line;
        if (at > last) last = at;
    }
    for (const auto& e : log->Entries())
        if (e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) ADD_FAILURE() << e.text;

    // A new process on the same folder: the pose is still seen, and the booth's counter counts it no more.
    ResetGameProcess();
    log->Clear();
    {
        GameRun run(options);
        ASSERT_TRUE(run.Until([] { return IdleScene() == "MainRoom"; }, 30));
        ASSERT_NE(Booth(), nullptr);
        EXPECT_FALSE(Booth()->GetPoseByName(pose)->IsRecentlyUnlocked());
        EXPECT_EQ(Booth()->NewPoseCount, 0);
        EXPECT_EQ(ItemDatabaseManager::Instance()->GlobalPhotoboothNewItemCounter(), 0);
        // The picture is listed again with its counters, its image read back from its file.
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script sees the picture PHOTOBOOTH_PICTURE_"); }, 5));
        EXPECT_EQ(log->Count("Script sees the picture PHOTOBOOTH_PICTURE_"), 1);
        EXPECT_EQ(log->Count(" 900x1200"), 1);
    }
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
