#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "framework/clock/NTimeManager.h"
#include "online/cloud/CloudRecords.h"
#include "services/localization/Localization.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Json.h"
#include "platform/services/Http.h"
#include "tests/online/cloud/CloudTestSupport.h"

namespace onlinetest {
namespace {

using bm::CloudData;
using bm::CloudManager;
using namespace std::chrono_literals;

class CloudSave : public CloudWorld {};

TEST_F(CloudSave, TheEnvelopeHoldsEachComponentOnceInRegistrationOrderWrittenCompact) {
    // Enabling again adds no second entry.
    data->SetEnabled(false);
    data->SetEnabled(true);
    avatar->SetEnabled(false);
    avatar->SetEnabled(true);
    ASSERT_EQ(cloud->dataClouds.size(), 2u);
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    const std::string envelope = CloudCopy();
    EXPECT_EQ(envelope.find('\n'), std::string::npos);
    const auto dictionary = bm::CloudDictionary::FromJson(envelope);
    ASSERT_TRUE(dictionary);
    ASSERT_EQ(dictionary->keyValueList.size(), 2u);
    EXPECT_EQ(dictionary->keyValueList[0].Key, "CloudData");
    EXPECT_EQ(dictionary->keyValueList[1].Key, "CloudAvatarData");
    EXPECT_EQ(envelope.rfind("{\"keyValueList\":[{\"Key\":\"CloudData\",\"Value\":\"{\\\"saveManagerData\\\":", 0), 0u) << envelope;
    const auto inner = eng::ParseOrderedJson(dictionary->keyValueList[0].Value);
    ASSERT_TRUE(inner);
    std::vector<std::string> members;
    for (auto it = inner->begin(); it != inner->end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"saveManagerData", "date", "saveGUID", "cloudID", "cloudDatas"}));
    EXPECT_EQ(dictionary->keyValueList[1].Value.rfind("{\"avatarDatas\":[{\"itemGUID\":", 0), 0u);
}

TEST_F(CloudSave, TheDateOfMidnight2024IsItsTickCount) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    eng::DeviceClock::SetUtcNow(eng::DateTime(2024, 1, 1, 0, 0, 0, eng::DateTimeKind::Utc));
    ASSERT_EQ(bm::NTimeManager::CurrentTime().Ticks(), eng::DateTime(2024, 1, 1, 0, 0, 0).Ticks());
    cloud->UploadLocalSave();   // the date is taken as the upload starts
    EXPECT_EQ(data->date, "638396640000000000");
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", {}).Ticks(), 638396640000000000LL);
    EXPECT_EQ(CloudData::Ticks("638396640000000000"), 638396640000000000LL);
    bool readable = true;
    EXPECT_EQ(CloudData::Ticks("12ab", &readable), 0);
    EXPECT_FALSE(readable);
}

TEST_F(CloudSave, TheFirstUploadMakesTheSaveLineAndASecondKeepsIt) {
    ASSERT_TRUE(PlayGamesSignIn());
    EXPECT_FALSE(Upload()) << "an upload before any download is allowed";
    EXPECT_EQ(CloudCopy(), "");
    Download();
    EXPECT_TRUE(log->Contains("DownloadPlayGamesData, RAW IS EMPTY "));
    EXPECT_TRUE(cloud->canUpload);

    SetLevel(4);   // written a second before the upload, still inside its delayed write
    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(1));
    ASSERT_TRUE(Upload());
    const std::string playerId = devbackend::PlayGames::PlayerOf(kAccount).id;
    EXPECT_EQ(data->cloudID, playerId);
    ASSERT_TRUE(eng::Guid::Parse(data->saveGUID));
    EXPECT_EQ(data->saveGUID.size(), 36u);
    const auto inner = eng::ParseOrderedJson(*bm::CloudDictionary::FromJson(CloudCopy())->Find("CloudData"));
    const std::string uploadedSave = (*inner)["saveManagerData"].get<std::string>();
    for (const std::string& wanted : {playerId, data->saveGUID, std::string("\"4\"")})
        EXPECT_NE(uploadedSave.find(wanted), std::string::npos) << wanted << " missing from " << uploadedSave;
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<std::string>("System", "CloudID", ""), playerId);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", ""), data->saveGUID);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", {}).Ticks(), CloudData::Ticks(data->date));
    ASSERT_EQ(data->cloudDatas.size(), 2u);
    EXPECT_EQ(data->cloudDatas[0].value, "4");

    const std::string guid = data->saveGUID, firstDate = data->date;
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(5));
    ASSERT_TRUE(Upload());
    EXPECT_EQ(data->saveGUID, guid);
    EXPECT_EQ(data->cloudID, playerId);
    EXPECT_NE(data->date, firstDate);
}

TEST_F(CloudSave, ADownloadComparesOncePerRunAndAgainAfterAResume) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(2);
    ASSERT_TRUE(Upload());
    int conflicts = 0, checks = 0;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData*) { ++conflicts; });
    auto b = CloudManager::OnCloudManagerSignIn.Subscribe([&] { ++checks; });

    Download();   // the same dates: the copies agree
    EXPECT_TRUE(log->Contains("date cloud mayor : " + data->date + " == "));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(conflicts, 0);

    Download();   // checked already this run
    EXPECT_TRUE(log->Contains("Save: Equal"));
    EXPECT_EQ(checks, 1);

    engine->Pause(true);
    engine->Pause(false);
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(3));
    bm::SaveManager::SetPersistentVariable<eng::DateTime>("System", "SaveDate", bm::NTimeManager::CurrentTime());
    Download();   // another date, the same shown values: no panel
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(conflicts, 0);
    EXPECT_TRUE(cloud->canUpload);

    cloud->saveChecked = false;
    SetLevel(9);   // one shown value differs
    Download();
    EXPECT_EQ(conflicts, 1);
}

TEST_F(CloudSave, ACopyOfAnotherSaveLineFromAnotherTimeIsAConflictEvenWithEqualValues) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    // The local save now belongs to another line.
    bm::SaveManager::SetPersistentVariable<std::string>("System", "Hash", eng::Guid::NewGuid().ToString());
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(1));
    bm::SaveManager::SetPersistentVariable<eng::DateTime>("System", "SaveDate", bm::NTimeManager::CurrentTime());
    int conflicts = 0;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData*) { ++conflicts; });
    cloud->saveChecked = false;
    Download();
    EXPECT_EQ(conflicts, 1);
}

TEST_F(CloudSave, TwoDevicesOnOneAccountSettleTheirConflictByThePlayersChoice) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(5);
    ASSERT_TRUE(Upload());
    const std::string aSave = *eng::ParseOrderedJson(*bm::CloudDictionary::FromJson(CloudCopy())->Find("CloudData"))
                                   ->find("saveManagerData");

    SwitchToOtherDevice();
    SetLevel(1);   // B played on its own
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(10));
    const std::string bSave = SaveText();
    ASSERT_TRUE(PlayGamesSignIn());
    CloudData* offered = nullptr;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData* d) { offered = d; });
    Download();
    ASSERT_EQ(offered, data);
    EXPECT_EQ(SaveText(), bSave) << "the cloud copy was applied without the player's choice";

    // The panel shows both sides.
    auto* panel = eng::GameObject::Create("Conflict")->AddComponent<bm::CloudDifferenceManager>();
    panel->localDifferenceParent = eng::GameObject::Create("Local");
    panel->cloudDifferenceParent = eng::GameObject::Create("Cloud");
    panel->cloudData = offered;
    panel->ShowConflictsResolver();
    ASSERT_EQ(panel->cloudDifferenceParent->Children().size(), 2u);
    ASSERT_EQ(panel->localDifferenceParent->Children().size(), 2u);
    const std::string label = bm::Localization::Get("on_cloud_level");
    EXPECT_EQ(panel->cloudDifferenceParent->GetChild(0)->GetComponent<bm::ItemDifferenceView>()->differenceValue->text, "x5 " + label);
    EXPECT_EQ(panel->localDifferenceParent->GetChild(0)->GetComponent<bm::ItemDifferenceView>()->differenceValue->text, "x1 " + label);

    // Keep cloud: B's save is A's text, B's own is kept in one file, the game starts over.
    int updates = 0;
    auto b = bm::CloudDifferenceManager::OnUpdateSave.Subscribe([&] { ++updates; });
    panel->KeepCloudSave();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(bm::SaveManager::CollectionPlayerPref(), aSave);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0), 5);
    std::ifstream kept(eng::Application::PersistentDataPath() / CloudManager::ReplacedSaveFileName);
    const std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptText, bSave);
    EXPECT_EQ(local->localDatas[0].value, "5");
}

TEST_F(CloudSave, KeepingTheLocalSaveUploadsItUnchangedAndTheOtherDeviceThenSeesTheConflict) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(5);
    ASSERT_TRUE(Upload());

    SwitchToOtherDevice();
    SetLevel(7);
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(10));
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    auto* panel = eng::GameObject::Create("Conflict")->AddComponent<bm::CloudDifferenceManager>();
    panel->cloudData = data;
    int written = 0;
    auto a = CloudManager::OnUploadSuccess.Subscribe([&] { ++written; });
    panel->KeepLocalSave();
    ASSERT_TRUE(Until([&] { return written == 1; }));
    const std::string uploaded = *eng::ParseOrderedJson(*bm::CloudDictionary::FromJson(CloudCopy())->Find("CloudData"))
                                      ->find("saveManagerData");
    EXPECT_EQ(uploaded, SaveText());
    EXPECT_NE(uploaded.find("\"7\""), std::string::npos);
}

struct WriteFault {
    const char* name;
    devbackend::Fault fault;
};
void PrintTo(const WriteFault& f, std::ostream* os) { *os << f.name; }

class FailedWrites : public CloudWorld, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FailedWrites, LeaveTheLocalSaveAndTheOldCloudCopyAndShowTheError) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    const std::string oldCopy = CloudCopy();
    const std::string oldHash = bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", "");
    const auto oldDate = bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", {});
    const std::string oldFields = data->ToJson();   // the icons included
    std::vector<std::string> shown;
    auto a = CloudManager::OnCloudError.Subscribe([&](const std::string& key) { shown.push_back(key); });
    eng::Http::SetLimits({200ms, 400ms});
    backend.Server().SetFault("/v1/games/snapshots/commit", GetParam().fault);
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(1));
    EXPECT_FALSE(Upload());
    eng::Http::ResetForTests();
    EXPECT_EQ(shown, std::vector<std::string>{CloudManager::WriteFailedKey});
    EXPECT_TRUE(log->Contains("Error Saving"));
    EXPECT_EQ(CloudCopy(), oldCopy);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", ""), oldHash);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", {}), oldDate);
    EXPECT_EQ(data->ToJson(), oldFields);
}

INSTANTIATE_TEST_SUITE_P(Service, FailedWrites,
                         ::testing::Values(WriteFault{"Refused", devbackend::Fault::Status(500)},
                                           WriteFault{"NoAnswer", devbackend::Fault::Hold().Times(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCopy {
    const char* name;
    std::string bytes;
};
void PrintTo(const BadCopy& c, std::ostream* os) { *os << c.name; }

class UnreadableCopies : public CloudWorld, public ::testing::WithParamInterface<BadCopy> {};

TEST_P(UnreadableCopies, AreRefusedLoggedAndNeverApplied) {
    backend.Group<devbackend::PlayGames>().SetSaved(kAccount, bm::PlayGamesManager::SAVE_FILE_NAME, GetParam().bytes);
    SetLevel(3);
    const std::string before = SaveText();
    std::vector<std::string> shown;
    int checks = 0;
    auto a = CloudManager::OnCloudError.Subscribe([&](const std::string& key) { shown.push_back(key); });
    auto b = CloudManager::OnCloudManagerSignIn.Subscribe([&] { ++checks; });
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    EXPECT_TRUE(log->Contains("the saved game is not a readable cloud save"));
    EXPECT_EQ(shown, std::vector<std::string>{CloudManager::ReadFailedKey});
    EXPECT_EQ(checks, 0);
    EXPECT_FALSE(cloud->canUpload);
    EXPECT_EQ(SaveText(), before);
    EXPECT_TRUE(data->saveManagerData.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SavedGames, UnreadableCopies,
    ::testing::Values(BadCopy{"NotJson", "not json at all"}, BadCopy{"TruncatedJson", "{\"keyValueList\":[{\"Key\":\"Clo"},
                      BadCopy{"NoCloudData", "{\"keyValueList\":[{\"Key\":\"CloudAvatarData\",\"Value\":\"{}\"}]}"},
                      BadCopy{"AnotherShape", "[1,2,3]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSave, AFailedReadChangesNothingAndShowsTheError) {
    ASSERT_TRUE(PlayGamesSignIn());
    backend.Server().SetFault("/v1/games/snapshots/open", devbackend::Fault::Status(500));
    std::vector<std::string> shown;
    auto a = CloudManager::OnCloudError.Subscribe([&](const std::string& key) { shown.push_back(key); });
    Download();
    EXPECT_TRUE(log->Contains("CloudSave. OpenWithAutomaticConflictResolution error, status: InternalError"));
    EXPECT_EQ(shown, std::vector<std::string>{CloudManager::ReadFailedKey});
    EXPECT_FALSE(cloud->currentUser);
    EXPECT_FALSE(cloud->canUpload);
}

TEST_F(CloudSave, TheWholeEnvelopeIsWrittenOnlyAtDebugLevel) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    cloud->saveChecked = false;
    Download();
    for (const auto& entry : log->Entries())
        if (entry.text.find("keyValueList") != std::string::npos) {
            EXPECT_EQ(entry.level, eng::LogLevel::Debug) << entry.text;
        }
    EXPECT_TRUE(log->Contains("CloudSave. ReadGameProgress success, data is {\"keyValueList\""));
}

TEST_F(CloudSave, TheSavedGamesDescriptionIsTheDevicesLocalTime) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    const auto saved = backend.Group<devbackend::PlayGames>().Saved(kAccount, bm::PlayGamesManager::SAVE_FILE_NAME);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(std::regex_match(saved->description, std::regex(R"(Saved game at \d\d/\d\d/\d{4} \d{1,2}:\d\d (AM|PM))")))
        << saved->description;
    EXPECT_EQ(saved->description, "Saved game at 03/05/2024 9:30 AM");
}

}  // namespace
}  // namespace onlinetest
