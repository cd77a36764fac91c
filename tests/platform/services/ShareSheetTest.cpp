/*
 * Exercises the share sheet's static API: a request is recorded, its image is written to a folder,
 * and the callback gets its answer on a later engine step. Failures take the same path as
 * successes, so a bad name or a failed write still answers, with NotShared, and leaves no recorded
 * request.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/ShareSheet.h"
#include "tests/testmain/TestKit.h"

namespace {

using eng::ShareResult;
using eng::ShareSheet;

class Sheet : public ::testing::Test {
protected:
    void SetUp() override { ShareSheet::ResetForTests(); }
    void TearDown() override { ShareSheet::ResetForTests(); }
    eng::test::SaveFolderScope folder{"bm-share-sheet"};
    eng::Engine engine;
};

TEST_F(Sheet, KeepsTheImageRecordsTheRequestAndAnswersOnTheNextFrame) {
    std::optional<ShareResult> result;
    // The callback writes to a local by reference, so the step that delivers the answer must run
    // before this test returns.
    ShareSheet::Share({"", "Look!", "Image.png", "png bytes", ""}, [&result](ShareResult r) { result = r; });
    EXPECT_FALSE(result.has_value()) << "the answer waits for the main thread's next frame";
    engine.Step();
    EXPECT_EQ(result, ShareResult::Shared);
    ASSERT_EQ(ShareSheet::Requests().size(), 1u);
    EXPECT_EQ(ShareSheet::Requests()[0].text, "Look!");
    EXPECT_EQ(eng::test::ReadFile(ShareSheet::ImageFolder() / "Image.png"), "png bytes");
}

TEST_F(Sheet, AnswersWhatThePlayerIsScriptedToDo) {
    // The scripted answer is set before Share; without it the sheet answers Shared, as in the test
    // above.
    ShareSheet::SetAnswer(ShareResult::NotShared);
    std::optional<ShareResult> result;
    ShareSheet::Share({"", "text", "", "", ""}, [&result](ShareResult r) { result = r; });
    engine.Step();
    EXPECT_EQ(result, ShareResult::NotShared);
}

TEST_F(Sheet, RefusesAnImageNameThatIsNotAPlainFileName) {
    auto log = eng::LogCapture::Start();
    std::optional<ShareResult> result;
    ShareSheet::Share({"", "text", "../Image.png", "x", ""}, [&result](ShareResult r) { result = r; });
    engine.Step();
    EXPECT_EQ(result, ShareResult::NotShared);
    EXPECT_TRUE(ShareSheet::Requests().empty());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "refused the image name"), 1);
    // A name with "../" taken literally could climb out of a folder inside the save folder, so the
    // place above is checked for a stray file.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Image.png"));
    log->Stop();
}

TEST_F(Sheet, AnImageThatCannotBeWrittenIsAnsweredNotShared) {
    auto log = eng::LogCapture::Start();
    std::optional<ShareResult> result;
    {
        // The full disk ends before the step, so the failure must come from a write made during
        // Share, while the answer still arrives a frame later.
        eng::test::FullDisk full;
        ShareSheet::Share({"", "text", "Image.png", std::string(4096, 'x'), ""}, [&result](ShareResult r) { result = r; });
    }
    engine.Step();
    EXPECT_EQ(result, ShareResult::NotShared);
    EXPECT_TRUE(ShareSheet::Requests().empty());
    EXPECT_GE(log->Count(eng::LogLevel::Error), 1);
    log->Stop();
}

}  // namespace
