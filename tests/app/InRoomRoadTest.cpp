#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/Log.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// After the kitchen the built-in player opens the in-room feeding from the navigation, buys a food
// with its button, feeds it to the partner and sees the meal pay 20 coins; then it plants a bought
// seed in the room and leaves it grown. A second process on that save finds the plant on its
// patch and reaps it for 20 coins.
TEST(InRoomRoad, TheBuiltInPlayerFeedsThePartnerAndAPlantOutlivesTheProcess) {
    eng::test::SaveFolderScope root{"bm-inroom-road"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    ResetGameProcess();
    auto log = eng::LogCapture::Start();
    {
        GameRun run(options);
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script has left the planting"); }, 200));
        EXPECT_EQ(log->Count("Script buys Apple for 10 coins with"), 1);
        EXPECT_EQ(log->Count("Food_Item_Purchased"), 2) << "the backend and the log line of the purchase";
        EXPECT_EQ(log->Count("Script sees the meal pay 20 coins"), 1);
        EXPECT_EQ(log->Count("Script buys DaisySeed for 5 coins with"), 1);
        EXPECT_EQ(log->Count("Script sees the Daisy grown on patch 0"), 1);
        EXPECT_EQ(log->Count("Script sees the plant pay"), 0);
        run.For(4.0);   // the planted list reaches the stored save
    }
    for (const auto& e : log->Entries())
        if (e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) ADD_FAILURE() << e.text;

    ResetGameProcess();
    log->Clear();
    {
        GameRun run(options);
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script has left the planting"); }, 200));
        EXPECT_EQ(log->Count("Script sees the Daisy planted on patch 0"), 1);
        EXPECT_EQ(log->Count("Script sees the Daisy on patch 0"), 1);
        EXPECT_EQ(log->Count("Script sees the plant pay 20 coins"), 1);
    }
    for (const auto& e : log->Entries())
        if (e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) ADD_FAILURE() << e.text;
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
