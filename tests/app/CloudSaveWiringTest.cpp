#include <gtest/gtest.h>

#include "online/cloud/CloudData.h"
#include "online/cloud/CloudManager.h"
#include "platform/engine/GameObject.h"
#include "tests/app/SteppedDevice.h"

namespace bm::app::test {
namespace {

// A returning player's kept session signs in before the main scene is built, and the backend
// manager's token step makes a bare cloud save manager then. The main scene's cloud save still
// stands whole: the shown list, both cloud components, and one manager that carries them.
TEST(CloudSaveWiring, AManagerMadeBeforeTheMainSceneIsTakenInWithTheComponentsKept) {
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    eng::test::SaveFolderScope root{"bm-cloud-wiring"};
    auto log = eng::LogCapture::Start();
    {
        SteppedDevice device(root.path() / "save", BM_TEST_DATA_DIR);
        // While the splash shows, as the token's answer does.
        ASSERT_TRUE(device.Engine().StepUntil([&] { return log->Contains("AdAvailable"); }, 30 * 30));
        CloudManager* early = CloudManager::Instance();
        ASSERT_NE(early, nullptr);
        const eng::Ref<CloudManager> kept(early);
        ASSERT_TRUE(device.Engine().StepUntil([&] { return log->Contains("LOADING_SCREEN_MANAGER"); }, 30 * 30));
        EXPECT_TRUE(kept) << "made in the splash scene, which stays";
        ASSERT_TRUE(device.Engine().StepUntil([] { return eng::GameObject::Find("CloudSave") != nullptr; }, 30 * 30));
        device.Engine().StepFor(1.0);
        EXPECT_EQ(eng::GameObject::FindObjectsOfType<CloudManager>().size(), 1u);
        CloudManager* cloud = CloudManager::Registered();
        ASSERT_EQ(cloud, early);
        ASSERT_NE(cloud->cloudData, nullptr);
        EXPECT_NE(cloud->cloudAvatarData, nullptr);
        EXPECT_EQ(cloud->dataClouds.size(), 2u);
        ASSERT_NE(LocalData::Registered(), nullptr);
        EXPECT_EQ(LocalData::Registered()->localDatas.size(), 2u);
        EXPECT_NE(eng::GameObject::Find("CloudSave"), nullptr);
    }
    log->Stop();
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app::test
