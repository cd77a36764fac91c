/*
 * Plays the conversations scene through its own controls and checks what each conversation leaves
 * behind. Opening the scene starts a flowchart, taps and answers carry it to its end, and the
 * controller then goes to Idle, where a cool-down runs and a day's coins are paid after a delay.
 * Results are read from the soft currency, the logged events, the task count and the stored day
 * records. Those same records, joined with the scroller's conversation log, decide which rows the
 * dialogue log shows. Further tests cover how the day flowchart files are numbered and ordered.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "economy/rewards/RewardCard.h"
#include "framework/clock/NTimeManager.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "framework/save/SaveManager.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Audio.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/narrative/conversations/ConversationsTestSupport.h"

namespace bm::test {
namespace {

// The partner's animator state is compared by parameter hash, so expected names are hashed the
// same way.
int32_t Hash(const char* name) { return eng::Animator::StringToHash(name); }

using ConversationsScene = ConversationsWorld;

// The day's flowchart plays at once; its end saves the day, pays 20 coins 1.75 s later as one batch
// that cannot be doubled and has no box, counts the chat task once and shows the counter.
TEST_F(ConversationsScene, ADayPlaysAtOnceAndItsEndIsSavedRewardedAndCounted) {
    const int coins = Soft();
    // The volume and the partner's name are stored before Open, because the dialog is expected to
    // show both as soon as the scene is up.
    eng::PlayerPrefs::SetFloat("SFX", 0.4f);
    SaveManager::SetPersistentVariable<std::string>(std::string_view("User:PartnerName"), "Mossy");
    ASSERT_TRUE(Open());
    auto* dialog = dynamic_cast<QuarnSayDialog*>(eng::SayDialog::ActiveSayDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->WriterAudio(), nullptr);
    EXPECT_FLOAT_EQ(dialog->WriterAudio()->volume, 0.4f) << "the stored effects volume";
    ASSERT_NE(dialog->quarnCharacter.Get(), nullptr);
    // The noparse tag makes TextMeshPro show the name literally, so markup typed into a name has
    // no effect.
    EXPECT_EQ(dialog->nameText->text, "<noparse>Mossy</noparse>") << "the partner's given name";
    EXPECT_EQ(dialog->nameText->color, eng::Color::white());
    EXPECT_EQ(FlowchartName(), "Day_1");
    EXPECT_EQ(bubble->IsActive(), false);
    EXPECT_EQ(Line(), "Hi! I'm so glad you're here.");
    EXPECT_EQ(events->Value("Start_Conversation_Day", "Day"), "1");
    EXPECT_EQ(events->Value("Days_First_Chat", "isCoversation"), "True");

    // Two taps take the talk one step on: here from the greeting to the question, and after the
    // question to its answers.
    Tap();
    Tap();
    EXPECT_EQ(Line(), "Do you like mornings or evenings better?");
    EXPECT_EQ(partner->ConversationsState().CurrentParameter(), Hash("ConversationQuestion"));
    Tap();
    Tap();
    const auto answers = Answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]->Title()->text, "Mornings!");
    EXPECT_EQ(answers[1]->Title()->text, "Evenings.");
    answers[0]->Press();
    Frames(3);
    EXPECT_EQ(Line(), "Me too! The sun makes my fur warm.");
    ASSERT_TRUE(PlayThrough());
    ASSERT_TRUE(In(&ConversationsSceneController::IdleState));
    EXPECT_EQ(partner->ConversationsState().CurrentParameter(), Hash("ConversationAknowledge"));
    EXPECT_EQ(tasks->Chats(), 1);
    EXPECT_EQ(events->Value("End_Conversation_Day", "Day"), "1");

    const ConversationDay* day = conversations->GetConversationDay(1);
    ASSERT_NE(day, nullptr);
    EXPECT_GT(day->EndDate(), eng::DateTime::MinValue()) << "the day is over";
    // The number names the next conversation to play: a new day starts at 1, and playing its first
    // conversation moves it to 2. The log tests below build their records by the same rule.
    EXPECT_EQ(day->ConversationNumber, 2);
    ASSERT_EQ(day->choices.size(), 1u);
    EXPECT_EQ(day->choices[0].choice, "A");
    EXPECT_EQ(day->choices[0].choiceLingrovaKey, "Conv_D1_C1_AnswerA");
    EXPECT_NE(Stored().find(R"("choice":"A")"), std::string::npos) << "saved";
    EXPECT_EQ(Scene()->UIController()->textDay->text, "Day 1");
    EXPECT_EQ(Scene()->UIController()->textConversation->text, "1/10");

    // Holds only while PlayThrough returns within 1.75 s of the conversation's end.
    EXPECT_EQ(Soft(), coins) << "not before 1.75 s";
    engine->StepFor(1.8);
    EXPECT_EQ(Soft(), coins + 20);
    // The coins are credited first; the extra second gives the popup time to come up on top.
    engine->StepFor(1.0);
    auto* popup = dynamic_cast<RewardsPopup*>(popups->Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Count(), 1) << "one batch of one reward";
    const RewardCard* card = popup->cards.front().Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currencyTMP->text, "20");
    EXPECT_FALSE(card->doubleRewardButton->gameObject()->ActiveSelf()) << "not doublable";
    EXPECT_TRUE(card->currencyObject->ActiveSelf()) << "shown at once, without a box";
}

// In Idle the bubble offers the miscellaneous chat only after 8 s; its end counts the task but pays
// nothing and saves no day.
TEST_F(ConversationsScene, TheMiscellaneousChatComesAfterTheCoolDownAndPaysNothing) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayThrough());
    engine->StepFor(2.0);   // the reward
    // Taken after the day's 20 coins have arrived, so that any later change could come only from
    // the miscellaneous chat.
    const int coins = Soft();
    const std::string stored = Stored();
    // The call returns true even though the tap has no effect during the cool-down, so the state
    // has to be checked as well.
    ASSERT_TRUE(bubble->GoToConversationsScene());
    Frames(2);
    EXPECT_TRUE(In(&ConversationsSceneController::IdleState)) << "within the cool-down a tap does nothing";
    EXPECT_TRUE(Scene()->IsCoolingDown());
    // 2.0 s and 6.5 s make 8.5 s since the conversation's end, just past the 8 s cool-down.
    engine->StepFor(6.5);
    EXPECT_TRUE(bubble->IsActive());
    EXPECT_FALSE(bubble->IsConversationAvailable()) << "the miscellaneous button";
    EXPECT_FALSE(Scene()->IsCoolingDown());
    ASSERT_TRUE(bubble->GoToConversationsScene());
    ASSERT_TRUE(Showing());
    EXPECT_EQ(FlowchartName(), "Conversations_Misc");
    EXPECT_FALSE(bubble->IsActive());
    EXPECT_EQ(events->Value("Days_First_Chat", "isCoversation", 1), "<none>") << "once a day";
    ASSERT_TRUE(PlayThrough());
    // Longer than the 1.75 s delay, so a reward owed by mistake would have been paid before the
    // coins are compared.
    engine->StepFor(2.0);
    EXPECT_EQ(tasks->Chats(), 2);
    EXPECT_EQ(Soft(), coins);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(Scene()->UIController()->textConversation->text, "1/10");
}

// The back button works in Idle only; leaving stores the day's last interaction as the game time,
// so the conversation cool-down counts from there.
TEST_F(ConversationsScene, BackOnlyInIdleAndLeavingStoresTheLastInteraction) {
    conversations->shortCoolDown = 1;
    ASSERT_TRUE(Open());
    // Pressed while a line is showing, which must change nothing: the same conversation has to be
    // playable to its end afterwards.
    Scene()->BackButton();
    Frames(3);
    EXPECT_TRUE(Showing()) << "a line is showing";
    ASSERT_TRUE(PlayThrough());
    ASSERT_TRUE(In(&ConversationsSceneController::IdleState));
    engine->StepFor(2.0);
    ASSERT_NE(dynamic_cast<RewardsPopup*>(popups->Top()), nullptr);
    // After 2 s the reward popup is on top and is closed first, so the second press of the back
    // button meets the scene in Idle with nothing over it.
    dynamic_cast<RewardsPopup*>(popups->Top())->Unpresent();
    engine->StepFor(1.0);
    After(30);
    // Read right before the press, because the stored date is compared with it for equality.
    const eng::DateTime leaving = NTimeManager::CurrentTime();
    Scene()->BackButton();
    ASSERT_TRUE(Settle(200));
    EXPECT_EQ(navigation->CurrentScene()->sceneName, "MainRoom");
    EXPECT_EQ(conversations->GetConversationDay(1)->LastInteractionDate(), leaving);
    // Looks for the day's whole JSON in the stored text, so the date must have been saved and not
    // merely set in memory.
    EXPECT_NE(Stored().find(eng::RecordJson::ToJson(*conversations->GetConversationDay(1))), std::string::npos);
}

// Whenever the player leaves after the day is saved as played, its 20 coins are paid once: at
// once and within the reward's 1.75 s the scene pays them as it closes; later they came with the
// popup, which the player closes before leaving. Pausing the app while they are owed pays them
// before the pause's save.
struct LeavingCase {
    const char* name;
    double after;   // seconds from the conversation's end
    bool pause;     // the app is paused instead of the back button
};
// GoogleTest prints a parameter through this operator, so a failure names the case instead of
// dumping its bytes.
std::ostream& operator<<(std::ostream& os, const LeavingCase& c) { return os << c.name; }

class ConversationsLeaving : public ConversationsWorld, public ::testing::WithParamInterface<LeavingCase> {};

// The reward is owed in each row when the conversation ends. At 0, 0.5 and 1 s it is still owed on
// leaving and the closing scene has to pay it. At 2.5 s the delay has passed and the coins are
// already there, so closing must not add them again.
TEST_P(ConversationsLeaving, ThePlayedDayPaysItsCoinsOnce) {
    const LeavingCase& c = GetParam();
    const int coins = Soft();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayThrough());
    ASSERT_TRUE(In(&ConversationsSceneController::IdleState));
    ASSERT_GT(conversations->GetConversationDay(1)->EndDate(), eng::DateTime::MinValue()) << "the day is saved as played";
    EXPECT_TRUE(Scene()->IsRewardOwed());
    if (c.after > 0) engine->StepFor(c.after);
    if (c.pause) {
        // No frame is stepped between the pause and the check, so the payment has to happen inside
        // the pause call itself.
        engine->Pause(true);
        EXPECT_EQ(Soft(), coins + 20) << "paid before the pause's save";
        engine->Pause(false);
    } else {
        // Only the 2.5 s row is past the 1.75 s delay and finds the popup here. In the other rows
        // the cast gives null and the back button is pressed directly.
        if (auto* shown = dynamic_cast<RewardsPopup*>(popups->Top())) {
            shown->Unpresent();
            engine->StepFor(1.0);
        }
        Scene()->BackButton();
        ASSERT_TRUE(Settle(300));
        ASSERT_EQ(navigation->CurrentScene()->sceneName, "MainRoom");
        EXPECT_EQ(Scene(), nullptr) << "the scene and its routines are gone";
    }
    // Steps well past 1.75 s after leaving or resuming, so a delayed payment that was still
    // running would show up as 40 coins instead of 20.
    engine->StepFor(4.0);
    EXPECT_EQ(Soft(), coins + 20);
    EXPECT_EQ(tasks->Chats(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ConversationsLeaving,
                         ::testing::Values(LeavingCase{"AtOnce", 0.0, false}, LeavingCase{"After0_5s", 0.5, false},
                                           LeavingCase{"After1s", 1.0, false}, LeavingCase{"After2_5s", 2.5, false},
                                           LeavingCase{"PausedAfter0_5s", 0.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level-up shown during a conversation hands it back where it was: the flowchart is not started
// again and its end pays once.
TEST_F(ConversationsScene, ALevelUpDuringAConversationReturnsToItWithoutReplayingIt) {
    const int coins = Soft();
    ASSERT_TRUE(Open());
    Tap();
    Tap();
    const std::string line = Line();
    // Kept to compare by address: after the level-up the state must hold this same flowchart
    // object. Together with the unchanged line and the single start event, that shows the
    // conversation went on and did not start over.
    const ConversationsQuarnFlowchart* running = Scene()->ShowingConvoState()->Flowchart();
    Scene()->OnStartLevelUp();
    EXPECT_TRUE(In(&ConversationsSceneController::ShowingPopupState));
    Frames(5);
    Scene()->OnEndLevelUp();
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Scene()->ShowingConvoState()->Flowchart(), running);
    EXPECT_EQ(Line(), line);
    EXPECT_EQ(events->Count("Start_Conversation_Day"), 1u);
    ASSERT_TRUE(PlayThrough());
    engine->StepFor(2.0);
    EXPECT_EQ(Soft(), coins + 20);
    EXPECT_EQ(tasks->Chats(), 1);

    // Out of Idle the level-up leads back to Idle, with its cool-down again.
    Scene()->OnStartLevelUp();
    Scene()->OnEndLevelUp();
    EXPECT_TRUE(In(&ConversationsSceneController::IdleState));
    EXPECT_TRUE(Scene()->IsCoolingDown());
}

// A day whose number no day flowchart has plays the miscellaneous chat instead, logged: it pays
// nothing and stores no day beyond what the progress made of it.
TEST_F(ConversationsScene, ADayWithoutAFlowchartPlaysTheMiscellaneousChatAndPaysNothing) {
    // One more than the 12 day flowcharts the game has. With day 12 finished, the progress offers
    // day 13, for which the scene finds no flowchart.
    conversations->dayFlowchartCount = 13;
    conversations->Init();
    ConversationDay finished;
    finished.DayNumber = 12;
    finished.StartDate(eng::DateTime(2024, 3, 1, 9, 0, 0));
    finished.EndDate(eng::DateTime(2024, 3, 1, 9, 5, 0));
    // The single record is numbered 12 and ended on an earlier date, so its cool-down is over and
    // day 13 is next.
    conversations->saveData.conversationDays = {finished};
    conversations->Save();
    const int coins = Soft();
    ASSERT_TRUE(Open());
    EXPECT_EQ(FlowchartName(), "Conversations_Misc");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There is no day flowchart that reads for day 13"), 1);
    EXPECT_EQ(Scene()->CurrentConversation(), nullptr);
    // Taken after Open, since opening has already let the progress create its record for day 13.
    // From here on the chat must leave the text unchanged.
    const std::string stored = Stored();
    ASSERT_TRUE(PlayThrough());
    engine->StepFor(2.0);
    EXPECT_EQ(Soft(), coins);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(tasks->Chats(), 1);
}

// ---- The day flowcharts --------------------------------------------------------------------------

TEST_F(ConversationsScene, DayFlowchartsSortByTheirNumberAndDay12ComesAfterDay2) {
    // A bare controller outside the scene is enough to read the flowchart files.
    ConversationsSceneController* scene = eng::GameObject::Create("Probe")->AddComponent<ConversationsSceneController>();
    const auto& days = scene->DayFlowcharts();
    ASSERT_EQ(days.size(), 12u);
    // Index i must hold day i + 1. Sorting by name as text would put Day_10, Day_11 and Day_12
    // between Day_1 and Day_2.
    for (size_t i = 0; i < days.size(); ++i) {
        ASSERT_NE(days[i], nullptr);
        EXPECT_EQ(days[i]->Name(), "Day_" + std::to_string(i + 1));
    }
    EXPECT_EQ(&scene->DayFlowcharts(), &days) << "read once";
    ASSERT_NE(scene->MiscFlowchart(), nullptr);
    EXPECT_EQ(scene->MiscFlowchart()->Name(), "Conversations_Misc");
}

// An empty number means that the name holds no usable day number.
struct NumberCase {
    const char* name;
    std::optional<int> number;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
class DayNumbers : public ::testing::TestWithParam<NumberCase> {};

// "Talk_03_x_9" gives 3: the leading zero is dropped and the later 9 ignored. "Day__3" has nothing
// between its first two underscores and gives no number, and neither does "Day_99999999999", which
// is too large for an int.
TEST_P(DayNumbers, AreTheDigitsBetweenTheFirstUnderscoreAndTheNext) {
    EXPECT_EQ(ConversationsSceneController::DayNumberOf(GetParam().name), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Table, DayNumbers,
                         ::testing::Values(NumberCase{"Day_2", 2}, NumberCase{"Day_12", 12}, NumberCase{"Day_7_Rainy", 7},
                                           NumberCase{"Talk_03_x_9", 3}, NumberCase{"Day", std::nullopt},
                                           NumberCase{"Day_", std::nullopt}, NumberCase{"Day_x", std::nullopt},
                                           NumberCase{"Day__3", std::nullopt}, NumberCase{"Day_99999999999", std::nullopt}),
                         [](const auto& info) {
                             // Underscores are discouraged in GoogleTest names, so they become
                             // "u", and the index keeps the names unique: "Day_2" at index 0
                             // becomes "Dayu2_0".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '_') c = 'u';
                             return name + "_" + std::to_string(info.index);
                         });

// A folder of its own: a file that does not read keeps its day's place (the days after it keep
// theirs), and a name without a number goes after the numbered days, logged.
TEST(DayFlowchartFiles, AFileThatDoesNotReadKeepsItsPlaceAndUnnumberedOnesGoLast) {
    eng::test::TempDir dir{"bm-day-flowcharts"};
    // The data root is shared by the whole process, so it is remembered here and put back at the
    // end for the tests that follow.
    const auto previous = eng::Resources::DataRoot();
    eng::Resources::SetDataRoot(dir.path());
    const auto put = [&](const std::string& name, const std::string& json) {
        eng::test::WriteFile(dir.path() / ("FlowvineFlowcharts/Conversations/DayConversations/" + name + ".json"), json);
    };
    put("Day_12", R"({"name": "Day_12", "blocks": [{"name": "Init"}]})");
    // Reads as JSON but calls a block that does not exist, so the flowchart as a whole is refused.
    put("Day_2", R"({"name": "Day_2", "blocks": [{"name": "Init", "commands": [{"type": "Call", "block": "Nowhere"}]}]})");
    put("Day_1", R"({"name": "Day_1", "blocks": [{"name": "Init"}]})");
    put("Extra", R"({"name": "Extra", "blocks": [{"name": "Init"}]})");
    {
        // The inner scope destroys the engine and the probe before the resources are unloaded and
        // the data root is changed back.
        eng::Engine engine;
        auto log = eng::LogCapture::Start();
        auto* scene = eng::GameObject::Create("Probe")->AddComponent<ConversationsSceneController>();
        const auto& days = scene->DayFlowcharts();
        ASSERT_EQ(days.size(), 4u);
        EXPECT_EQ(days[0]->Name(), "Day_1");
        // An entry can be null, and a place in the list is only a rank: Day_12 stands at index 2
        // here because no files exist for the days between.
        EXPECT_EQ(days[1], nullptr) << "Day_2 is refused but keeps day 2's place";
        EXPECT_EQ(days[2]->Name(), "Day_12");
        EXPECT_EQ(days[3]->Name(), "Extra");
        EXPECT_EQ(log->Count(eng::LogLevel::Error, "Day_2 is refused"), 1);
        EXPECT_EQ(log->Count(eng::LogLevel::Error, "Extra holds no day number"), 1);
        EXPECT_EQ(scene->MiscFlowchart(), nullptr);
        log->Stop();
    }
    eng::Resources::UnloadAll();
    eng::Resources::SetDataRoot(previous);
}

// ---- The log -------------------------------------------------------------------------------------

class ConversationLog : public ConversationsWorld {
protected:
    // Two days played: day 1 answered A, day 2's first conversation answered B.
    void PlayTwoDays() {
        // Day 1 has an end date, day 2 has none and is still running. Opening the scene later
        // therefore continues day 2 with its second conversation instead of starting day 3.
        ConversationDay one;
        one.DayNumber = 1;
        one.ConversationNumber = 2;
        one.StartDate(eng::DateTime(2024, 3, 3, 9, 0, 0));
        one.EndDate(eng::DateTime(2024, 3, 3, 9, 1, 0));
        one.AddChoice(1, "A", "Conv_D1_C1_AnswerA");
        ConversationDay two;
        two.DayNumber = 2;
        two.ConversationNumber = 2;
        two.StartDate(eng::DateTime(2024, 3, 4, 9, 0, 0));
        two.LastInteractionDate(eng::DateTime(2024, 3, 4, 9, 1, 0));
        two.AddChoice(1, "B", "Conv_D2_C1_AnswerB");
        conversations->saveData.conversationDays = {one, two};
        conversations->Save();
    }
    ConversationsScrollerController* Log() const { return Scene()->Scroller(); }
    // Builds the texts from the scroller's row data and not from drawn cells, so rows outside the
    // view are included. A day title gets its number filled in, a separator becomes "--", and
    // other rows go through RowKey, which settles the key of an answer or a reply.
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> out;
        for (const DialogueCellData& row : Log()->DialogueLog()) {
            const Dialogue& d = row.dialogueData;
            out.push_back(d.DialogueType == DialogueType::DayTitle ? Localization::Get(Log()->RowKey(d), std::to_string(d.dayNumber))
                          : d.DialogueType == DialogueType::Separator ? "--"
                                                                       : Localization::Get(Log()->RowKey(d)));
        }
        return out;
    }
};

// Only the chosen branches appear: "Mornings!" for the stored A of day 1, "Sir Rock" and its two
// replies for the stored B of day 2, and then the conversation played here.
TEST_F(ConversationLog, ListsThePlayedLinesWithTheStoredAnswersAndTheirNumberedReplies) {
    PlayTwoDays();
    After(120);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayThrough());   // day 2's second conversation, answered A
    ASSERT_TRUE(StepUntilIdle());
    Frames(4);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{
                              "Day 1", "Hi! I'm so glad you're here.", "Do you like mornings or evenings better?", "Mornings!",
                              "Me too! The sun makes my fur warm.", "Let's talk again tomorrow!", "--",
                              "Day 2", "Good morning, early bird!", "I found a round pebble. What should I call it?", "Sir Rock",
                              "Sir Rock? How noble!", "I shall bow to him every morning.", "--",
                              "I was watching the clouds just now.", "Which cloud would you ride?", "The fluffy one",
                              "So soft! We could nap up there.", "--"}));
    // Row 10 is the answer "Sir Rock" and row 11 the first reply to it. Both keys carry the stored
    // letter B, and the reply's key also carries its number.
    EXPECT_EQ(Log()->RowKey(Log()->DialogueLog()[11].dialogueData), "Conv_D2_C1_ReplyB_1");
    EXPECT_EQ(Log()->RowKey(Log()->DialogueLog()[10].dialogueData), "Conv_D2_C1_AnswerB");
}

// The rows measure themselves in a first pass over the whole list, the list is reloaded with the
// measured heights, laid out 30 apart and shown from its end.
TEST_F(ConversationLog, IsLaidOutInTwoPassesAndShownFromItsEnd) {
    PlayTwoDays();
    After(120);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayThrough());
    ASSERT_TRUE(StepUntilIdle());
    eng::RecyclingScroller* list = Log()->scroller.Get();
    // With a view shorter than its rows the list has a distance to scroll, so its end can be told
    // apart from its start at 0.
    list->viewport->sizeDelta.y = 500.f;   // shorter than the log
    Log()->RefreshScrollerData();
    // Straight after the refresh at least one pass must still be pending; the layout is finished
    // when both flags are clear.
    EXPECT_TRUE(Log()->CalculateLayout() || Log()->SecondReload());
    ASSERT_TRUE(engine->StepUntil([this] { return !Log()->SecondReload() && !Log()->CalculateLayout(); }, 20));
    for (const DialogueCellData& row : Log()->DialogueLog()) {
        // Separators have a fixed height of 40, while the other rows must have been given a
        // measured one.
        if (row.dialogueData.DialogueType == DialogueType::Separator) EXPECT_FLOAT_EQ(row.cellSize, 40.f);
        else EXPECT_GT(row.cellSize, 0.f) << row.dialogueData.Key;
    }
    EXPECT_FLOAT_EQ(Log()->LayoutGroup()->spacing, 30.f);
    EXPECT_FLOAT_EQ(list->ViewportHeight(), 500.f) << "its own size again";
    EXPECT_GT(list->ScrollSize(), 0.f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize()) << "at its end";
}

// A log far longer than its view settles as a short one does: measured, reloaded at its size and
// shown from its end within a few frames, whether it holds hundreds or thousands of rows.
TEST_F(ConversationLog, ALongLogSettlesAtItsEndWithinAFewFrames) {
    PlayTwoDays();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayThrough());
    ASSERT_TRUE(StepUntilIdle());
    ConversationsScrollerController* log = Log();
    // Copied by value because the assign below replaces the list that this entry comes from.
    const auto day = log->conversationLog[0];
    const size_t rowsADay = day.Conversations[0].Dialogues.size();
    ASSERT_GT(rowsADay, 0u);
    for (const size_t rows : {size_t(700), size_t(2000)}) {
        SCOPED_TRACE(rows);
        // Rounds up so that the log reaches at least the wanted length: with 7 rows a day, 700
        // rows take 100 days and 2000 take 286, which makes 2002.
        const int days = static_cast<int>((rows + rowsADay - 1) / rowsADay);
        std::vector<ConversationDay> progress;
        for (int d = 1; d <= days; ++d) {
            ConversationDay played;
            played.DayNumber = d;
            // Marks the first conversation as played, so its lines belong in the log.
            played.ConversationNumber = 2;
            progress.push_back(played);
        }
        // Progress and log are enlarged together, since a played day without a log entry is
        // skipped. The entries are identical copies of day 1's, so they are matched to the days by
        // position.
        conversations->saveData.conversationDays = progress;
        log->conversationLog.assign(static_cast<size_t>(days), day);
        eng::RecyclingScroller* list = log->scroller.Get();
        list->viewport->sizeDelta.y = 500.f;
        log->RefreshScrollerData();
        ASSERT_GE(log->DialogueLog().size(), rows);
        ASSERT_TRUE(engine->StepUntil([log] { return !log->SecondReload() && !log->CalculateLayout(); }, 5));
        EXPECT_FLOAT_EQ(list->ViewportHeight(), 500.f);
        EXPECT_GT(list->ScrollSize(), 500.f);
        EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize()) << "at its end, the newest day";
    }
}

// The measuring pass finishes at the closing separator. Without one CalculateLayout stays set, the
// second reload never begins and the list stays at position 0 instead of moving to its end.
TEST_F(ConversationLog, ALogNotEndingInASeparatorIsNeverLaidOutAgainAndAMissingDayIsSkipped) {
    PlayTwoDays();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayThrough());
    ASSERT_TRUE(StepUntilIdle());
    ConversationsScrollerController* log = Log();
    log->conversationLog.resize(1);                                 // no log of day 2
    log->conversationLog[0].Conversations[0].Dialogues.pop_back();   // nor a separator at the end
    log->RefreshScrollerData();
    Frames(5);
    // Day 1's title and five lines remain: its separator was removed, and day 2 is left out
    // because it has no log entry.
    EXPECT_EQ(log->DialogueLog().size(), 6u);
    EXPECT_TRUE(log->CalculateLayout()) << "never measured to its end";
    EXPECT_FALSE(log->SecondReload());
    EXPECT_FLOAT_EQ(log->scroller->ScrollPosition(), 0.f);
    // The local log is the scroller controller and hides the fixture's log capture, which is
    // therefore reached through this.
    EXPECT_GE(this->log->Count(eng::LogLevel::Warning, "The dialogue log has no day 2"), 1);
}

// The log is opened from Idle after a finished conversation, and each change gets ten frames to
// reach its final display state.
TEST_F(ConversationsScene, TheLogOpensAndClosesOverTheScene) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayThrough());
    Scene()->OpenLog();
    Frames(10);
    EXPECT_EQ(Scene()->UIController()->logScroll->state, QuarnDisplay::State::Visible);
    EXPECT_EQ(Scene()->UIController()->logBackgroundDisplay->state, QuarnDisplay::State::Visible);
    Scene()->CloseLog();
    Frames(10);
    EXPECT_EQ(Scene()->UIController()->logScroll->state, QuarnDisplay::State::Hidden);
}

}  // namespace
}  // namespace bm::test
