#include <gtest/gtest.h>

#include <string>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "narrative/conversations/ConversationsManager.h"
#include "partner/bubble/BubbleController.h"
#include "partner/controller/PartnerController.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/app/SteppedDevice.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

ConversationsManager* Conversations() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<ConversationsManager*>(refs->Conversations()) : nullptr;
}

// Each run starts from a fresh save keeper and tutorial, and leaves none behind, even when it stops
// at a failed assertion.
class DeviceConversations : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override {
        if (log) log->Stop();
        Forget();
        eng::Resources::UnloadAll();
    }
    static void Forget() {
        SaveManager::ResetForTests();
        TutorialManager::ResetForTests();
    }
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
};

// The built-in player on a new save: after its furniture steps it sees the first day's conversation
// offered over the partner; the progress it leaves is read back unchanged by the next start.
TEST_F(DeviceConversations, ANewPlayerIsOfferedTheFirstConversationAndItsProgressReadsBackUnchanged) {
    eng::test::SaveFolderScope root{"bm-device-conversations"};
    std::string stored;
    {
        test::SteppedDevice device(root.path() / "save", BM_TEST_DATA_DIR);
        ASSERT_TRUE(device.Engine().StepUntil([&] { return log->Count("Script sees the conversation bubble over the partner") > 0; },
                                              30 * 120));
        EXPECT_GT(log->Count("Script has placed"), 0);   // after the furniture steps
        ConversationsManager* manager = Conversations();
        ASSERT_NE(manager, nullptr);
        stored = manager->persistentVariable.Value();
        EXPECT_EQ(stored, R"({"version":"1.0","conversationDays":[]})");
    }
    Forget();
    {
        test::SteppedDevice device(root.path() / "save", BM_TEST_DATA_DIR);
        ASSERT_TRUE(device.Engine().StepUntil([&] { return Conversations() != nullptr && Conversations()->ShouldShowConversationBubble(); },
                                              30 * 30));
        device.Engine().StepFor(2.0);
        ConversationsManager* manager = Conversations();
        EXPECT_EQ(manager->persistentVariable.Value(), stored);
        EXPECT_EQ(eng::RecordJson::ToJson(manager->saveData), stored);
    }
    EXPECT_EQ(log->Count("no scene named"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

// The first line holding the fragment after line `after`; -1 when there is none.
int LineAt(const eng::LogCapture& log, std::string_view fragment, int after) {
    const auto entries = log.Entries();
    for (size_t i = static_cast<size_t>(after + 1); i < entries.size(); ++i)
        if (entries[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// The built-in player's whole road on a new save: after the furniture it taps the partner while the
// bubble shows, plays the first day through and answers A; a second run on that save keeps the
// answer and the day, and offers no conversation until the next midnight of game time.
TEST_F(DeviceConversations, TheFirstDayIsPlayedThroughAndASecondRunKeepsItUntilMidnight) {
    eng::test::SaveFolderScope root{"bm-device-first-day"};
    std::string stored;
    {
        test::SteppedDevice device(root.path() / "save", BM_TEST_DATA_DIR);
        ASSERT_TRUE(device.Engine().StepUntil(
            [&] { return log->Count("Script is back in the main room after the conversation") > 0; }, 30 * 150));
        int last = -1;
        for (const char* line : {"Script has placed", "Script sees the conversation bubble over the partner",
                                 "Script taps the partner while the bubble shows", "CurrentConversation: 1",
                                 "Script sees the conversation begin", "Script picks the first answer: Mornings!",
                                 "Script sees the conversation end", "Script closes the rewards popup",
                                 "Script reads Day 1 and 1/10", "Script taps ConversationsBackButton"}) {
            const int at = LineAt(*log, line, last);
            EXPECT_GT(at, last) << line;
            last = std::max(last, at);
        }
        ConversationsManager* manager = Conversations();
        ASSERT_NE(manager, nullptr);
        const ConversationDay* day = manager->GetConversationDay(1);
        ASSERT_NE(day, nullptr);
        ASSERT_EQ(day->choices.size(), 1u);
        EXPECT_EQ(day->choices[0].choice, "A");
        EXPECT_GT(day->EndDate(), eng::DateTime::MinValue());
        EXPECT_FALSE(manager->ShouldShowConversationBubble());
        device.Engine().StepFor(4.0);   // the save's debounced write
        stored = manager->persistentVariable.Value();
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    log->Clear();
    {
        test::SteppedDevice device(root.path() / "save", BM_TEST_DATA_DIR);
        ASSERT_TRUE(device.Engine().StepUntil([&] { return log->Count("Script is back in the main room") > 0; }, 30 * 60));
        test::SteppedDevice::StopBuiltInPlayer();
        ConversationsManager* manager = Conversations();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->persistentVariable.Value(), stored) << "answer and day kept";
        device.Engine().StepFor(3.0);
        auto* partner = dynamic_cast<PartnerController*>(GlobalGameStateManager::References()->Partner());
        ASSERT_NE(partner, nullptr);
        EXPECT_FALSE(partner->BubbleController()->IsConversationAvailable()) << "no conversation before midnight";
        const eng::DateTime midnight = NTimeManager::CurrentTime().Date().AddDays(1);
        EXPECT_EQ(manager->GetNotificationDate(), midnight);
        eng::DeviceClock::Advance(midnight - NTimeManager::CurrentTime() + eng::TimeSpan::FromSeconds(1));
        EXPECT_TRUE(device.Engine().StepUntil([&] { return partner->BubbleController()->IsConversationAvailable(); }, 30 * 3))
            << "the next day is offered from midnight on";
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace bm::app
