#include <gtest/gtest.h>

#include <cstdio>

#include "activities/catalogues/ActivityCatalogues.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

CookingActivityDatabaseManager* Kitchen() {
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    return hub != nullptr ? dynamic_cast<CookingActivityDatabaseManager*>(hub->CookingActivity()) : nullptr;
}

// After the photo booth and the garden the built-in player opens the kitchen from the navigation, cooks a recipe of
// its two starting ingredients, collects the creation's 50 coins and goes back; a new process finds
// the creation owned.
TEST(KitchenRoad, TheBuiltInPlayerCooksACreationThatStaysOwned) {
    eng::test::SaveFolderScope root{"bm-kitchen-road"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    ResetGameProcess();
    auto log = eng::LogCapture::Start();
    std::string cooked;
    {
        GameRun run(options);
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script has left the kitchen"); }, 150));
        ASSERT_NE(Kitchen(), nullptr);
        for (const auto& e : log->Entries()) {
            char a[64] = {}, b[64] = {}, c[64] = {};
            if (std::sscanf(e.text.c_str(), "Script picks %63s and %63s for %63s", a, b, c) == 3) cooked = c;
        }
        ASSERT_FALSE(cooked.empty());
        int owned = -1;
        for (const auto& creation : Kitchen()->creationsDataList)
            if (creation->name == cooked) owned = creation->GetAmountFromInventory();
        EXPECT_EQ(owned, 1);
        EXPECT_EQ(log->Count("Days_First_Food_Creation"), 2) << "the backend and the log line of the day's first creation";
        // The photo booth's and the garden's rewards came before the kitchen's.
        EXPECT_EQ(log->Count("Script sees the soft currency go from"), 3);
        int from = -1, to = -1;
        for (const auto& e : log->Entries())
            std::sscanf(e.text.c_str(), "Script sees the soft currency go from %d to %d", &from, &to);
        EXPECT_EQ(to - from, 50) << "the creation pays 50";
        run.For(4.0);   // the owned creation reaches the stored save
    }
    for (const auto& e : log->Entries())
        if (e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) ADD_FAILURE() << e.text;

    ResetGameProcess();
    log->Clear();
    {
        GameRun run(options);
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script sees the creation " + cooked + " owned 1 times"); }, 30));
    }
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
