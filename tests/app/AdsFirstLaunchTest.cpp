#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/services/AdMediation.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// A new player's first launch: the ad service is set up before the age gate, so until an age is
// stored every call it hears is a child's (child-directed flags, no user id, the minors' segment);
// the player's own flags follow once the gate has stored the age.
TEST(AdsFirstLaunch, EveryCallBeforeTheAgeIsStoredIsChildDirectedFromTheFirstFrame) {
    eng::test::SaveFolderScope root{"bm-ads-first"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    ResetGameProcess();
    eng::AdMediation::ResetForTests();
    auto log = eng::LogCapture::Start();
    {
        GameRun run(options);
        size_t checked = 0;
        bool sawChildDirected = false;
        // Each frame until the age is stored, the calls made so far.
        const bool aged = run.Until(
            [&] {
                if (PrivacyFlags::StoredAge().has_value()) return true;
                const std::vector<std::string> calls = eng::AdMediation::Calls();
                for (; checked < calls.size(); ++checked) {
                    const std::string& call = calls[checked];
                    EXPECT_FALSE(call.starts_with("userId ")) << call;
                    EXPECT_NE(call, "metadata is_child_directed=false");
                    EXPECT_FALSE(call.starts_with("segment adultUsers")) << call;
                    if (call.starts_with("init ") || call.starts_with("load") || call.starts_with("show")) {
                        EXPECT_TRUE(sawChildDirected) << call << " before the child-directed flags";
                    }
                    sawChildDirected = sawChildDirected || call == "metadata is_child_directed=true";
                }
                return false;
            },
            60);
        ASSERT_TRUE(aged);
        EXPECT_TRUE(sawChildDirected);
        EXPECT_GT(checked, 0u) << "the service was set up before the age gate";
        ASSERT_TRUE(run.Until([&] { return log->Contains("[ads] the age is known: set up again as an adult"); }, 5));
        EXPECT_EQ(eng::AdMediation::MetaData("is_child_directed"), "false");
        EXPECT_TRUE(eng::AdMediation::UserId().has_value());
        EXPECT_EQ(eng::AdMediation::SegmentName(), "adultUsers");
    }
    log->Stop();
    ResetGameProcess();
}

}  // namespace
}  // namespace bm::app
