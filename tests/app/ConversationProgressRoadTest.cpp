#include <gtest/gtest.h>

#include <string>

#include "framework/save/SaveManager.h"
#include "narrative/conversations/ConversationsManager.h"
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

// The built-in player on a new save: after its furniture steps it sees the first day's conversation
// offered over the partner; the progress it leaves is read back unchanged by the next start.
TEST(DeviceConversations, ANewPlayerIsOfferedTheFirstConversationAndItsProgressReadsBackUnchanged) {
    eng::test::SaveFolderScope root{"bm-device-conversations"};
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    auto log = eng::LogCapture::Start();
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
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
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
    log->Stop();
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
