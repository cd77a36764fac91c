#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/Log.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// After the kitchen the built-in player opens the in-room feeding from the navigation, buys a food
// with its button, feeds it to the partner and sees the meal pay 20 coins, then goes back.
TEST(InRoomRoad, TheBuiltInPlayerFeedsTheBoughtFoodForTwentyCoins) {
    eng::test::SaveFolderScope root{"bm-inroom-road"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    ResetGameProcess();
    auto log = eng::LogCapture::Start();
    {
        GameRun run(options);
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script has left the feeding"); }, 150));
        EXPECT_EQ(log->Count("Script buys Apple for 10 coins with"), 1);
        EXPECT_EQ(log->Count("Food_Item_Purchased"), 2) << "the backend and the log line of the purchase";
        EXPECT_EQ(log->Count("Script sees the meal pay 20 coins"), 1);
    }
    for (const auto& e : log->Entries())
        if (e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) ADD_FAILURE() << e.text;
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
