/*
 * Follows the attribution start-up from reading the key, through the first connection, to a later
 * resume, by comparing the ordered calls that Attribution records. Manager() comes first, since
 * its single frame reads the key; Connect() then steps the engine until the connection routine
 * ends. The key and the started flag are static members of TenjinManager, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include "framework/utils/AnalyticsEvents.h"
#include "online/CCPA.h"
#include "online/backend/TenjinManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "tests/online/OnlineTestSupport.h"

namespace {

using bm::TenjinManager;
using eng::Attribution;
using Calls = std::vector<std::string>;

class StartupServices : public onlinetest::OnlineWorld {
protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        // OnlineWorld clears the recorded calls but not TenjinManager's own static state, which
        // would otherwise carry over from an earlier test.
        TenjinManager::ResetForTests();
    }
    void TearDown() override {
        TenjinManager::ResetForTests();
        OnlineWorld::TearDown();
    }

    // A component that runs the first connection and keeps its handle, as the splash does.
    class Chain : public eng::Component {
    public:
        eng::RoutineHandle handle;
        void Run(TenjinManager* manager) { handle = StartRoutine(manager->FirstConnect(true, nullptr)); }
    };

    // A data folder without start-up settings, where the key stays empty.
    void WithoutSettings() { eng::Resources::SetDataRoot(folder.path() / "no-data"); }
    TenjinManager* Manager() {
        auto* manager = eng::GameObject::Create("Tenjin")->AddComponent<TenjinManager>();
        Frames(1);   // its first frame reads the key
        return manager;
    }
    // Runs the first connection to its end; the number of frames it took.
    int Connect(TenjinManager* manager) {
        auto* chain = eng::GameObject::Create("Splash")->AddComponent<Chain>();
        chain->Run(manager);
        int frames = 0;
        // The bound keeps a routine that never ends from hanging the run; it would return 200,
        // well above the 48 accepted below.
        while (!chain->handle.Done() && frames < 200) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(StartupServices, AnAdultIsOptedInAndConnectedInTheServicesOrder) {
    // Has to come before Manager(), whose first frame already looks for the key.
    WithoutSettings();
    TenjinManager* manager = Manager();
    EXPECT_TRUE(log->Contains("TenjinKeysData not found in Resources/BasicPackage"));
    const int frames = Connect(manager);
    EXPECT_TRUE(TenjinManager::started);
    // An empty key does not stop the sequence: the connection is recorded as "no key" and the
    // later steps still follow.
    EXPECT_EQ(Attribution::Calls(),
              (Calls{"main:OptIn", "main:SetAppStoreType(googleplay)", "main:Connect(no key)",
                     "main:SubscribeMediationImpressions", "second:ResumeAllTracking", "second:Initialize",
                     "main:OptInOutUsingCMP"}));
    EXPECT_TRUE(log->Contains("Tenjin Key is null"));
    // About 1.4 s and two frames, at 30 frames a second.
    EXPECT_GE(frames, 42);
    // 1.4 s at 30 frames a second is 42 frames, and two more make 44; the upper limit leaves a
    // little slack.
    EXPECT_LE(frames, 48);
}

TEST_F(StartupServices, AMinorIsOptedOutOfBothServices) {
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 13);
    Connect(Manager());
    const Calls calls = Attribution::Calls();
    // Index 4 is read below, so a shorter list must stop the test here.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], "main:OptOut");
    EXPECT_EQ(calls[4], "second:StopAllTracking");
}

TEST_F(StartupServices, AResumeReconnectsOnlyAfterTheFirstConnection) {
    WithoutSettings();
    TenjinManager* manager = Manager();
    // Pausing and resuming before any connection must record nothing.
    engine->Pause(true);
    engine->Pause(false);
    EXPECT_TRUE(Attribution::Calls().empty());

    Connect(manager);
    // Drops the first connection's calls, so the comparison below sees only the resume.
    Attribution::ClearForTests();
    bm::CCPA::GDPROptOut(true);   // opted out in the settings meanwhile
    engine->Pause(true);
    engine->Pause(false);
    // The resume reads the choice afresh: the player opted in at first is now opted out. The store
    // type is set before the opt-out here, and the second service is not called.
    EXPECT_EQ(Attribution::Calls(), (Calls{"main:SetAppStoreType(googleplay)", "main:OptOut", "main:Connect(no key)"}));
}

TEST_F(StartupServices, TheKeyComesFromTheStartUpSettingsAndCarriesTheGamesAttributionEvents) {
    eng::test::WriteFile(folder.path() / "data/BasicPackage/BasicSetupData.json", R"({"androidTenjinSDKKey":"KEY123"})");
    eng::test::WriteFile(folder.path() / "data/SaveManager/CollectionsNew.json", R"({"Variables":[]})");
    // Both files must be in place before the manager's first frame reads from this root.
    eng::Resources::SetDataRoot(folder.path() / "data");
    Manager();
    EXPECT_EQ(TenjinManager::tenjinSDKKey, "KEY123");
    bm::AttributionEvents::SendEvent("LevelUp");
    // The event is the only recorded call, so reading the key does not connect by itself.
    EXPECT_EQ(Attribution::Calls(), (Calls{"main:SendEvent(LevelUp)"}));
    EXPECT_FALSE(log->Contains("KEY123"));
}

}  // namespace
