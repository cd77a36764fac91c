#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "app/Device.h"
#include "app/RootObject.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "services/Quarn.h"
#include "shell/tutorial/TutorialManager.h"
#include "services/TransitionController.h"
#include "services/particles/ParticleController.h"
#include "services/rateme/RateMeManager.h"
#include "services/rateme/RateMeUI.h"
#include "framework/clock/LocalizedTextSource.h"
#include "framework/save/SaveManager.h"
#include "online/backend/FirebaseManager.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/DeviceLocale.h"
#include "services/localization/Localization.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

namespace fs = std::filesystem;

// One device run per test on its own save folder, with the store started afresh.
class Device : public ::testing::Test {
protected:
    void SetUp() override {
        options.saveDir = root.path() / "save";
        options.dataDir = BM_TEST_DATA_DIR;
        options.seconds = 2;
        SaveManager::ResetForTests();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        SaveManager::ResetForTests();
        eng::PlayerPrefs::Close();
        eng::Resources::UnloadAll();
    }
    // Where the line first shows in the log after entry `after`, -1 when it never does.
    int At(std::string_view fragment, int after = -1) const {
        const auto entries = log->Entries();
        for (size_t i = static_cast<size_t>(after + 1); i < entries.size(); ++i)
            if (entries[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    std::string StoredSave() {
        eng::PlayerPrefs::Close();
        return eng::PlayerPrefs::GetString("CollectionN", "<none>");
    }

    eng::test::SaveFolderScope root{"bm-device"};   // the device moves the save folder to root/save
    Options options;
    std::shared_ptr<eng::LogCapture> log;
};

// The level record that the first load makes, as it is stored in the save's list.
constexpr const char* kNewLevelEntry =
    R"({"value":"{\"version\":\"1.0\",\"experience\":0,\"level\":1}","IdVariable":"7bd7678b-b521-4f73-b95b-ecd9a0b9b221"})";
// The skin record that the first restore stores: the designer's default colour, no decoration.
constexpr const char* kDefaultSkinEntry =
    R"({"value":"{\"version\":\"1.0\",\"skinColorIdentity\":{\"uniqueID\":\"rec-skin-moss\",\"name\":\"SkinMoss\"},)"
    R"(\"skinDecorationIdentity\":{\"uniqueID\":\"\",\"name\":\"\"}}","IdVariable":"5b39ec6d-0c02-49b8-a3ee-95ea0f2965fa"})";

TEST_F(Device, FirstRunStartsTheSaveAndStoresTheNewRecords) {
    options.seconds = 20;   // through the start-up screens to the game's first load
    EXPECT_EQ(RunDevice(options), 0);
    EXPECT_TRUE(fs::exists(options.saveDir / "prefs.db"));
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "The first scene has started"), 1);
    const std::string stored = StoredSave();
    EXPECT_NE(stored.find(kNewLevelEntry), std::string::npos);
    EXPECT_NE(stored.find(kDefaultSkinEntry), std::string::npos);
}

TEST_F(Device, ARunSendsTheStartUpEventAndSpeaksThePhonesLanguage) {
    eng::CloudAnalytics::ClearForTests();
    bm::FirebaseManager::ResetForTests();
    bm::Localization::ResetForTests();
    options.locale = "es-ES";
    options.seconds = 20;   // the backend starts once the consent chain has stored the player's age
    ASSERT_EQ(RunDevice(options), 0);
    const auto sent = eng::CloudAnalytics::LoggedEvents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().name, "OnOpenApp");
    EXPECT_TRUE(log->Contains("[cloud analytics] OnOpenApp"));
    // The developer tools' texts now come from the tables, in the phone's language.
    EXPECT_EQ(bm::LocalizedTextSource::Text("GenericOk"), "Aceptar");

    bm::LocalizedTextSource::Register(nullptr);
    bm::Localization::ResetForTests();
    bm::FirebaseManager::ResetForTests();
    eng::CloudAnalytics::ClearForTests();
    eng::DeviceLocale::ResetForTests();
}

TEST_F(Device, ASecondRunKeepsWhatTheFirstStored) {
    ASSERT_EQ(RunDevice(options), 0);
    eng::PlayerPrefs::Close();
    SaveManager::ResetForTests();
    const std::string stored = R"([{"value":"7","IdVariable":"3d69df4e-4e87-4b92-b3c0-9a9848945ee3"}])";
    eng::Application::SetPersistentDataPath(options.saveDir);
    eng::PlayerPrefs::SetString("CollectionN", stored);
    eng::PlayerPrefs::Close();

    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_TRUE(StoredSave().starts_with(stored.substr(0, stored.size() - 1))) << "the stored value comes first, unchanged";
    SaveManager::ResetForTests();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int>(std::string_view("User:Days"), 0), 7);
}

TEST_F(Device, AnUnreadableStoreIsKeptAsideAndTheGameStarts) {
    const std::string garbage(4096, 'x');
    eng::test::WriteFile(options.saveDir / "prefs.db", garbage);

    options.seconds = 20;   // through the start-up screens to the game's first load
    EXPECT_EQ(RunDevice(options), 0);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(options.saveDir)) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
            ++kept;
            EXPECT_EQ(eng::test::ReadFile(entry.path()), garbage);
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "prefs.db.corrupt-"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "The first scene has started"), 1);
    EXPECT_NE(StoredSave().find(kNewLevelEntry), std::string::npos);   // a fresh save
}

TEST_F(Device, TheFirstSceneHoldsTheRootServiceObject) {
    EXPECT_EQ(RunDevice(options), 0);
    int versionLines = 0;
    for (const eng::LogEntry& e : log->Entries())
        if (e.context == "Quarn" && e.text == "0.1.0") ++versionLines;
    EXPECT_EQ(versionLines, 1);   // its first frame logs the game version, then starts the services
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "QUARN"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(Device, LoadsInOrderPlaysThroughTheDressUpSceneAndKeepsTheWornItem) {
    // The start-up screens, the onboarding, then the built-in input goes to the dress-up scene and back.
    options.seconds = 60;
    ASSERT_EQ(RunDevice(options), 0);
    const std::vector<std::string> road{"LOADING_SCREEN_MANAGER", "-- DATABASE LOAD ---", "-- LEVEL MANAGER LOAD ---",
                                        "-- DAILY TASK LOAD ---", "-- CONVERSATIONS LOAD ---",
                                        "ON GAME DATA LOADED GAME EVENT SEND", "TUFTLING INITIALIZED",
                                        "::: ### INIT OPEN EGG TRIGGERED ### :::", "Script taps EggButton",
                                        "::: ### SET NAME TRIGGERED ### :::", "Script types the name Mossy",
                                        "Script taps NameOkButton", "::: ### CLOSET TRIGGERED ### :::",
                                        "LoadDressUpScene", "Script taps NextButton", "Script taps DoneButton",
                                        "::: ### WELCOME TRIGGERED ### :::", "Script taps WelcomeOkButton",
                                        "Script taps TasksCloseButton", "Script has finished the onboarding",
                                        "Script taps DressUpButton", "Script taps ClothingCategoryButton",
                                        "Script taps StripedTop",
                                        "Script taps BackButton", "Script is back in the main room",
                                        // The first conversation is offered: the partner's head waits for its end.
                                        "Script leaves the partner's head until the conversation is over",
                                        "Script taps BubbleButton", "SHOW VIDEO AD: </color> from Bubble",
                                        "ON AD COMPLETED (executed): </color> from Bubble",
                                        "Script closes the rewards popup", "Script taps a dusty"};
    int last = -1;
    for (const auto& line : road) {
        const int at = At(line, last);
        EXPECT_GT(at, last) << line;
        last = std::max(last, at);
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "SceneController Missing"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "SceneNavigationManager Busy"), 0);

    eng::PlayerPrefs::Close();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("TutorialFinished"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no saved clothes"), 1);   // the first run wears the defaults
    EXPECT_NE(eng::PlayerPrefs::GetString("CollectionN").find(R"(\"topClothIdentity\":{\"uniqueID\":\"rec-top-striped\")"),
              std::string::npos);

    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Script taps EggButton"), 3);
    // The closet: four presses of next walk skin, face, hair, clothing and its second subcategory.
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Script taps NextButton"), 4);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Script taps DoneButton"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(std::string_view("User:PartnerName"), std::string()), "Mossy");
    // The dusty's tap was counted and written through the save.
    const nlohmann::json stored = nlohmann::json::parse(StoredSave(), nullptr, false);
    std::string tapRewards;
    for (const auto& entry : stored)
        if (entry.value("IdVariable", "") == "d52c4266-766d-4771-b403-b4d4fd37cd75") tapRewards = entry.value("value", "");
    EXPECT_NE(tapRewards.find(R"("count":1)"), std::string::npos) << tapRewards;

    // A new process on the same folder goes straight to the main room and dresses the partner in it again.
    eng::PlayerPrefs::Close();
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    log->Clear();
    options.seconds = 25;
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_EQ(log->Count("TRIGGERED ### :::"), 0);
    EXPECT_EQ(log->Count("Script taps EggButton"), 0);
    EXPECT_GE(At("Script taps DressUpButton"), 0);
    EXPECT_GE(At("Script is back in the main room"), 0);
    EXPECT_EQ(log->Count("Script taps BubbleButton"), 0) << "the claimed bubble stays away until tomorrow";
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no saved clothes"), 0) << "the saved clothes are read back";
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(Device, TheSavedFaceAndSkinRestoreOntoThePartnerWithoutErrors) {
    // The first run shows the designer's face and skin.
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log->Count("FaceController:"), 0);

    // A later run on a save naming other eyes and another skin restores them and keeps both records.
    SaveManager::ResetForTests();
    eng::Application::SetPersistentDataPath(options.saveDir);
    const std::string face = R"({"version":"1.0","eyesIndentity":{"uniqueID":"rec-eyes-sleepy"}})";
    const std::string skin = R"({"version":"1.0","skinColorIdentity":{"uniqueID":"rec-skin-dusk"}})";
    const nlohmann::json stored = nlohmann::json::array(
        {{{"value", face}, {"IdVariable", "ef6587a3-5903-4708-920d-9818312903f5"}},
         {{"value", skin}, {"IdVariable", "5b39ec6d-0c02-49b8-a3ee-95ea0f2965fa"}}});
    eng::PlayerPrefs::SetString("CollectionN", stored.dump());
    eng::PlayerPrefs::Close();
    log->Clear();

    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log->Count("could not be read"), 0);
    const std::string after = StoredSave();
    EXPECT_NE(after.find("rec-eyes-sleepy"), std::string::npos);
    EXPECT_NE(after.find("rec-skin-dusk"), std::string::npos);
    EXPECT_EQ(after.find("rec-skin-moss"), std::string::npos) << "the restored skin is not replaced by the default";
}

// The soft coins' amount in the stored save's list; -1 when the entry is missing.
int StoredSoftCoins(const std::string& save) {
    const nlohmann::json list = nlohmann::json::parse(save, nullptr, false);
    if (!list.is_array()) return -1;
    for (const auto& entry : list)
        if (entry.value("IdVariable", "") == "7c2baac1-8086-5869-8aad-538990cc6a01") {
            const nlohmann::json record = nlohmann::json::parse(entry.value("value", ""), nullptr, false);
            return record.is_object() ? record.value("amount", -1) : -1;
        }
    return -1;
}

TEST_F(Device, FurnitureBoughtInTheStoreAndPlacedInTheRoomStaysPlacedAndPaidForInANewProcess) {
    // A new player: the onboarding leaves 100 coins, and the dress-up road comes first. The run ends
    // in the narrative scenes, after the conversation and before any activity's rewards popup.
    options.seconds = 60;
    ASSERT_EQ(RunDevice(options), 0);
    const std::vector<std::string> road{"Script is back in the main room", "Script taps FurnitureStoreButton",
                                        "Script taps the stand of rec-furniture-shelf", "Script taps BuyButton",
                                        "Script taps StoreBackButton", "Script taps DecorateButton",
                                        "Script taps the slot slot-wall-left", "Script places rec-furniture-shelf",
                                        "Script has placed rec-furniture-shelf in slot-wall-left"};
    int last = -1;
    for (const auto& line : road) {
        const int at = At(line, last);
        EXPECT_GT(at, last) << line;
        last = std::max(last, at);
    }
    EXPECT_EQ(log->Count("No moneys"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);

    // The shelf's 90 coins leave the balance the player had at the stand (the start coins and what
    // the dusty and the bubble paid on the way); the first conversation, after the furniture, pays 20, and
    // the photo booth's post and the kitchen's creation, later on the road, their rewards.
    int before = -1, postedFrom = 0, postedTo = 0;
    for (const eng::LogEntry& e : log->Entries()) {
        if (e.text.starts_with("Script buys with ")) before = std::stoi(e.text.substr(17));
        int from = 0, to = 0, price = 0, meal = 0;
        // The in-room food and seed bought, the meal and a reaped plant, when the road got that far.
        if (std::sscanf(e.text.c_str(), "Script buys %*s for %d coins", &price) == 1) postedFrom += price;
        if (std::sscanf(e.text.c_str(), "Script sees the meal pay %d coins", &meal) == 1) postedTo += meal;
        if (std::sscanf(e.text.c_str(), "Script sees the plant pay %d coins", &meal) == 1) postedTo += meal;
        if (std::sscanf(e.text.c_str(), "Script sees the soft currency go from %d to %d", &from, &to) == 2) {
            postedFrom += from;
            postedTo += to;
        }
    }
    ASSERT_GE(before, 100);
    EXPECT_GT(At("Script reads Day 1 and 1/10", At("Script has placed rec-furniture-shelf in slot-wall-left")), 0);
    eng::PlayerPrefs::Close();
    const int coins = StoredSoftCoins(StoredSave());
    EXPECT_EQ(coins, before - 90 + 20 + (postedTo - postedFrom));

    // A new process on the same folder: the shelf stands in its slot and its 90 coins are gone.
    // The run ends once the room is seen, before the player earns anything again: a returning
    // player first harvests what the first run left growing (50 coins) and a tapped dusty pays a
    // random win, which are new earnings, not the stored balance.
    eng::PlayerPrefs::Close();
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    log->Clear();
    options.seconds = 8;
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_GE(At("Script sees rec-furniture-shelf in slot-wall-left"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(StoredSoftCoins(StoredSave()), coins);
    SaveManager::ResetForTests();
    eng::Application::SetPersistentDataPath(options.saveDir);
    const std::string layout =
        SaveManager::GetPersistentVariable<std::string>(std::string_view("User:RoomsLayoutSaveData"), std::string());
    EXPECT_NE(layout.find("rec-furniture-shelf"), std::string::npos) << layout;
}

TEST_F(Device, TheFirstRunsRateCheckStartsTheClockWithTheFirstWait) {
    const eng::DateTime before = eng::DeviceClock::UtcNow().AddSeconds(-1);
    ASSERT_EQ(RunDevice(options), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, RateMeManager::MissingPopupError), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    eng::PlayerPrefs::Close();
    using Keys = RateMeManager::KeysCollection;
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::ShowPromptAfter, -1), 2);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::AppUsageCount, 0), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(Keys::IsFirstTimeLaunch, 0), 1);   // no prompt was shown yet
    const auto stored = eng::DateTime::ParseExact(eng::PlayerPrefs::GetString(Keys::LastPromptShown, ""),
                                                  RateMeManager::DatePattern, eng::DateTimeKind::Utc);
    ASSERT_TRUE(stored.has_value());
    EXPECT_GE(*stored, before);
    EXPECT_LE(*stored, eng::DeviceClock::UtcNow().AddSeconds(1));
}

TEST(DeviceRoot, TheRootObjectHandsOutTheRateManagerWithItsPopupWaitingInTheCanvas) {
    eng::test::SaveFolderScope folder{"bm-device-root"};
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    auto log = eng::LogCapture::Start();
    {
        eng::Engine engine(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        BuildRootObject();
        engine.Step();
        RateMeManager* rate = Quarn::RateMe();
        ASSERT_NE(rate, nullptr);
        ASSERT_TRUE(rate->rateMeUI);
        EXPECT_FALSE(rate->rateMeUI->gameObject()->ActiveSelf());
        EXPECT_EQ(rate->rateMeUI->gameObject()->Parent()->name, "Canvas");
        EXPECT_TRUE(rate->canvasGroup);
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    log->Stop();
    eng::Resources::UnloadAll();
}

TEST(DeviceRoot, TheRootObjectFadesTheScreenWithInputOffAndFliesIconsToTheCanvas) {
    eng::test::SaveFolderScope folder{"bm-device-root"};
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    auto log = eng::LogCapture::Start();
    {
        eng::Engine engine(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        BuildRootObject();
        engine.Step();
        TransitionController* transitions = Quarn::Transitions();
        ParticleController* particles = Quarn::ParticleController();
        ASSERT_NE(transitions, nullptr);
        ASSERT_NE(particles, nullptr);
        bool covered = false;
        transitions->FadeIn(0.2f, [&] { covered = true; });
        engine.Step();
        EXPECT_FALSE(eng::EventSystem::InputAllowed());
        ASSERT_TRUE(engine.StepUntil([&] { return covered; }, 20));
        engine.Step();
        EXPECT_TRUE(eng::EventSystem::InputAllowed());

        int arrived = 0;
        particles->SpawnBunch(3, {}, "coin", &particles->transform(), 0.05f, [&] { ++arrived; }, [&] { ++arrived; });
        engine.StepFor(1.5);
        EXPECT_EQ(arrived, 3);
        EXPECT_EQ(particles->IconCount(), static_cast<int>(particles->Pool().size()));
        EXPECT_GT(particles->IconCount(), 0);
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    log->Stop();
    eng::Resources::UnloadAll();
}

// The save folder is the player's alone: closed to the group and others, whether the run made it or an
// older version left it open, and so is every file and folder the run writes into it.
TEST_F(Device, TheSaveFolderAndEveryFileInItAreTheOwnersAlone) {
    const mode_t before = ::umask(022);
    ::umask(before);
    for (const bool existedOpen : {false, true}) {
        SCOPED_TRACE(existedOpen ? "an open folder from before" : "a new folder");
        options.saveDir = root.path() / (existedOpen ? "open" : "new");
        if (existedOpen) {
            fs::create_directories(options.saveDir);
            fs::permissions(options.saveDir, fs::perms(0755), fs::perm_options::replace);
        }
        options.seconds = 20;   // the consent answers, the store and the first load's records
        SaveManager::ResetForTests();
        ASSERT_EQ(RunDevice(options), 0);
        eng::PlayerPrefs::Close();
        EXPECT_EQ(fs::status(options.saveDir).permissions(), fs::perms::owner_all);
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(options.saveDir)) {
            const fs::perms others = entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all);
            EXPECT_EQ(others, fs::perms::none) << entry.path();
            files += entry.is_regular_file() ? 1 : 0;
        }
        EXPECT_GE(files, 2) << "the store and the consent answer at least";
        EXPECT_TRUE(fs::exists(options.saveDir / "prefs.db"));
    }
    // The process's own mask is given back when the run ends.
    const mode_t after = ::umask(022);
    ::umask(after);
    EXPECT_EQ(after, before);
}

TEST_F(Device, AMissingDataFolderIsAnError) {
    options.dataDir = root.path() / "no-data-here";
    EXPECT_NE(RunDevice(options), 0);
}

}  // namespace
}  // namespace bm::app

#include "framework/inventory/InventoryDatabase.h"

namespace bm::app {
namespace {

TEST(DeviceInventory, FirstSceneReadsEveryItemsSavedRecord) {
    eng::test::SaveFolderScope root{"bm-device-inventory"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    options.seconds = 1;
    SaveManager::ResetForTests();
    InventoryDatabase::ResetForTests();
    auto log = eng::LogCapture::Start();
    ASSERT_EQ(RunDevice(options), 0);
    const auto items = InventoryDatabase::GetAllItems();
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) EXPECT_TRUE(item->StoredData().HasValues()) << item->DataName();
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    log->Stop();
    InventoryDatabase::ResetForTests();
    SaveManager::ResetForTests();
    eng::PlayerPrefs::Close();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
