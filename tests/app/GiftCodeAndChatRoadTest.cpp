#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "platform/core/Log.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

std::string ScriptLines(const eng::LogCapture& log) {
    std::string script;
    for (const auto& e : log.Entries())
        if (e.text.rfind("Script", 0) == 0) script += "\n  " + e.text;
    return script;
}

// The index of the first entry at or after `from` that holds the text, or -1.
int At(const eng::LogCapture& log, const std::string& text, int from = 0) {
    const auto entries = log.Entries();
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < entries.size(); ++i)
        if (entries[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

int Owned(const char* uniqueId) {
    const auto item = InventoryDatabase::GetItemByUniqueID(uniqueId);
    return item ? item->GetAmount() : -1;
}

Options NewSave(const eng::test::SaveFolderScope& root) {
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    return options;
}

const eng::DateTime kTuesday(2024, 3, 5, 10, 5, 0, eng::DateTimeKind::Utc);

// A new player's whole road: at its end the built-in player opens the settings from the HUD, then
// their gift codes, types a local code and redeems it, which plays a video on this ordinary phone
// with no network; then it opens the conversations from the navigation menu, which open on the
// partner's little chat once the day's talk is over: it buys a cupcake through the chat's store menu (paid with
// coins), is refused the berries (no tickets left), and watches the film the partner offers, whose
// outcome the chat reads back; the chat ends with an interstitial and the player goes back.
TEST(GiftCodeAndChatRoad, TheBuiltInPlayerRedeemsALocalCodeFromTheSettingsAndBuysThroughTheChatsStoreMenu) {
    eng::test::SaveFolderScope root{"bm-gift-code-chat"};
    const Options options = NewSave(root);
    auto log = eng::LogCapture::Start();
    ResetGameProcess();
    GameRun run(options, kTuesday);
    ASSERT_TRUE(run.Until([&] { return log->Contains("Script sees the little chat begin"); }, 420)) << ScriptLines(*log);
    const int cupcakes = Owned("food-cupcake"), berries = Owned("ingredient-berries");
    ASSERT_TRUE(run.Until([&] { return log->Contains("Script is back in the main room after the little chat"); }, 60))
        << ScriptLines(*log);

    // The code entry, from the settings.
    const int left = At(*log, "Script has left the narrative scene");
    ASSERT_GE(left, 0);
    int at = left;
    for (const char* line : {"Script taps SettingsButton", "Script taps CodesButton", "Script taps CodeInputField",
                             "Script types the code KeepQz", "Script taps CodeAcceptButton", "CheckLocalCheats",
                             "[ads] show rewarded video", "Script sees the code field show \"KeepQz\"",
                             "Script closes the gift codes", "Script closes the settings"}) {
        at = At(*log, line, at);
        ASSERT_GE(at, 0) << "missing, or out of order: " << line << ScriptLines(*log);
    }
    EXPECT_TRUE(log->Contains("\"Code\":\"KeepQz\"")) << "the local code's analytics event";
    EXPECT_FALSE(log->Contains("WRONG CODE!")) << "a local code asks no server";

    // The little chat and its store menu.
    for (const char* line : {"Script taps NavigationButton_Conversations", "Script sees the little chat begin",
                             "Script picks the first answer: Cupcake", "Name=Cupcake", "Script picks the first answer: Berries",
                             "Script picks the first answer: Let's watch!", "[ads] show rewarded video Conversations_Misc_Film",
                             "Video Reward Placement: Conversations_Misc_Film", "Misc_Conversation_Film",
                             "The little chat with Mossy is over; film watched: True", "Interstitial completed: ",
                             "Script sees the little chat end", "Script is back in the main room after the little chat"}) {
        at = At(*log, line, at);
        ASSERT_GE(at, 0) << "missing, or out of order: " << line << ScriptLines(*log);
    }
    EXPECT_EQ(log->Count("ItemBrought=Cupcake"), 1) << "the cupcake is paid for once";
    EXPECT_EQ(log->Count("ItemBrought=Berries"), 0) << "the berries are refused";
    EXPECT_EQ(Owned("food-cupcake"), cupcakes + 1);
    EXPECT_EQ(Owned("ingredient-berries"), berries);
    // From the settings to the end of the chat nothing goes wrong.
    const auto entries = log->Entries();
    for (size_t i = static_cast<size_t>(At(*log, "Script taps SettingsButton", left)); i < entries.size(); ++i)
        EXPECT_TRUE(entries[i].level != eng::LogLevel::Error && entries[i].level != eng::LogLevel::Exception) << entries[i].text;
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

// `make run` gives the device 90 game seconds: on a new save the built-in player has reached the
// garden and the narrative scenes by then.
TEST(GiftCodeAndChatRoad, ANewPlayerReachesTheGardenAndTheNarrativeScenesWithinNinetySeconds) {
    eng::test::SaveFolderScope root{"bm-ninety-seconds"};
    const Options options = NewSave(root);
    auto log = eng::LogCapture::Start();
    ResetGameProcess();
    {
        GameRun run(options, kTuesday);
        run.For(90.0);
    }
    const int garden = At(*log, "Script taps NavigationButton_GardeningActivity");
    const int narrative = At(*log, "Script sees the narrative scene 3 show ");
    EXPECT_GE(garden, 0) << ScriptLines(*log);
    EXPECT_GE(narrative, 0) << ScriptLines(*log);
    log->Stop();
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app
