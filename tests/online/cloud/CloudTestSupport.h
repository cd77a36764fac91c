#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devbackend/cloud/Accounts.h"
#include "devbackend/games/PlayGames.h"
#include "framework/save/SaveManager.h"
#include "online/backend/FirebaseManager.h"
#include "online/cloud/CloudData.h"
#include "online/cloud/CloudManager.h"
#include "online/cloud/PlayGamesManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/PlayGames.h"
#include "tests/online/backend/BackendTestSupport.h"

namespace onlinetest {

inline constexpr const char* kLevelGuid = "9a00bad7-c0ed-4472-8cb0-8ffdc72a6523";
inline constexpr const char* kQuestsGuid = "a3ab1c68-1a0a-4dc3-bf80-6b4d3bc77013";
inline constexpr const char* kClothesGuid = "d53563fd-94b3-4a95-9266-a0d6f6739ea2";
inline constexpr const char* kAccount = "tester@example.com";

// The backend world with the cloud save's scene: the backend manager (analytics only), the cloud
// save manager with its two components and the shown list (level, finished quests), and the
// games service's manager on a device whose Google account is the test account. A second device
// is a second save folder and device id on the same backend.
class CloudWorld : public BackendWorld {
protected:
    void SetUp() override {
        BackendWorld::SetUp();
        BuildDevice();
    }
    void TearDown() override {
        cloud = nullptr;
        BackendWorld::TearDown();
        bm::FirebaseManager::ResetForTests();
    }

    void BuildDevice() {
        eng::PlayGamesClient::SetDeviceAccount(kAccount);
        firebase = Manager(false);
        ASSERT_TRUE(Started());
        auto* root = eng::GameObject::Create("CloudSave");
        root->SetActive(false);
        local = root->AddComponent<bm::LocalData>();
        local->localDatas = {{kLevelGuid, "", "icon_level", "on_cloud_level"}, {kQuestsGuid, "", "icon_quests", "on_cloud_coins"}};
        cloud = root->AddComponent<bm::CloudManager>();
        data = root->AddComponent<bm::CloudData>();
        avatar = root->AddComponent<bm::CloudAvatarData>();
        avatar->avatarDatas = {{kClothesGuid, ""}};
        cloud->cloudData = data;
        cloud->cloudAvatarData = avatar;
        root->AddComponent<bm::PlayGamesManager>();
        root->SetActive(true);
        engine->Step();
    }

    // The same backend, another phone: its own save folder and device id, nothing of this one's
    // run left in memory.
    void SwitchToOtherDevice() { SwitchToDevice(otherFolder.path()); }
    // The same backend, the first phone started again on what it stored.
    void SwitchToFirstDevice() { SwitchToDevice(folder.path()); }
    void SwitchToDevice(const std::filesystem::path& saveFolder) {
        bm::SaveManager::Serialize();   // as the game stores its save when it quits
        cloud = nullptr;
        engine.reset();
        bm::SaveManager::ResetForTests();
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(saveFolder);
        bm::FirebaseManager::ResetForTests();
        eng::CloudAuth::ResetForTests();
        eng::PlayGamesClient::ResetForTests();
        engine = std::make_unique<eng::Engine>();
        eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 30);
        BuildDevice();
    }

    bool PlayGamesSignIn() {
        std::optional<eng::SignInStatus> status;
        eng::PlayGamesClient::Authenticate(false, [&](eng::SignInStatus s) { status = s; });
        return Until([&] { return status.has_value(); }) && *status == eng::SignInStatus::Success;
    }

    // Runs a download to its end: read, checked or refused.
    void Download() {
        const int before = log->Count("DownloadPlayGamesData - ReadPlayGamesSave") + log->Count("Error Trying to Read");
        cloud->DownloadPlayGamesData();
        ASSERT_TRUE(Until([&] {
            return log->Count("DownloadPlayGamesData - ReadPlayGamesSave") + log->Count("Error Trying to Read") > before;
        }));
    }
    // Runs an upload to its end; true when the saved game was written.
    bool Upload() {
        int written = 0, failed = 0, denied = 0;
        auto a = bm::CloudManager::OnUploadSuccess.Subscribe([&] { ++written; });
        auto b = bm::CloudManager::OnCloudError.Subscribe([&](const std::string&) { ++failed; });
        auto c = bm::CloudManager::OnUploadDenied.Subscribe([&] { ++denied; });
        cloud->UploadLocalSave();
        EXPECT_TRUE(Until([&] { return written + failed + denied > 0; }));
        return written == 1;
    }
    std::string CloudCopy() {
        const auto saved = backend.Group<devbackend::PlayGames>().Saved(kAccount, bm::PlayGamesManager::SAVE_FILE_NAME);
        return saved ? saved->data : "";
    }
    static std::string SaveText() { return bm::SaveManager::MakeBackup(); }
    static void SetLevel(int level) { bm::SaveManager::SetPersistentVariable<int32_t>("System", "Level", level); }

    eng::test::TempDir otherFolder{"bm-cloud-b"};
    bm::FirebaseManager* firebase = nullptr;
    bm::CloudManager* cloud = nullptr;
    bm::CloudData* data = nullptr;
    bm::CloudAvatarData* avatar = nullptr;
    bm::LocalData* local = nullptr;
};

}  // namespace onlinetest
