/*
 * Checks what happens to a pushed cheat bundle that is unsigned, or that arrives when no cheat
 * service is there to take it. Bundles go in through the static Redeem, and the tests then look
 * for traces in the player name, the cheat uses, the save backup and the captured log. Set-up and
 * tear-down clear the registered entry and the manager's static state, since both outlive a single
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "framework/save/SaveManager.h"
#include "online/backend/PushedCheats.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

using bm::CheatsManager;

// A bundle that, were it applied, would rename the player and count a use of "abc".
std::string RenamingBundle() {
    return std::string(R"({"variables":[{"idVariable":")") + devtest::NameId +
           R"(","value":"Mallory","operation":0}],"cheats":[]})";
}

class PushedCheatBundles : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        CheatsManager::ResetForTests();
        bm::PushedCheats::Register(nullptr);
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        bm::PushedCheats::Register(nullptr);
        CheatsManager::ResetForTests();
        DevWorld::TearDown();
    }
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(PushedCheatBundles, GoToTheCheatServicesCheckedEntryWhichDropsAnUnsignedOne) {
    auto* cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
    cheats->Init();
    // The whole backup is compared afterwards, so a change to a variable not named here would show
    // as well.
    const std::string saveBefore = bm::SaveManager::MakeBackup();
    bm::PushedCheats::Redeem(RenamingBundle(), std::string("abc"), std::nullopt);
    // Gives work put off to a later frame the chance to run before the state is checked.
    Frames(2);
    EXPECT_EQ(PlayerName(), "nobody");
    EXPECT_EQ(CheatsManager::GetCheatUses("abc"), 0);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CheatsManager::CheatUsesKey));
    EXPECT_EQ(bm::SaveManager::MakeBackup(), saveBefore);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "A cheat bundle from push message was dropped"), 1);
    EXPECT_EQ(log->Count("Mallory"), 0);   // the bundle itself is never logged
}

TEST_F(PushedCheatBundles, WithoutACheatServiceTheyAreDroppedWithALogLine) {
    bm::PushedCheats::Redeem(RenamingBundle(), std::nullopt, std::nullopt);
    EXPECT_EQ(PlayerName(), "nobody");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no cheat service takes it"), 1);

    // A cheat service that goes takes its entry with it.
    auto* cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
    cheats->Init();
    eng::Destroy(cheats->gameObject());
    // Runs a frame after Destroy so that the service is gone before the next bundle arrives.
    Frames(1);
    bm::PushedCheats::Redeem(RenamingBundle(), std::nullopt, std::nullopt);
    // The count runs on through the test: one drop before the service existed and one after it
    // went.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no cheat service takes it"), 2);
}

}  // namespace
