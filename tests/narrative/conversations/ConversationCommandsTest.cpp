/*
 * Runs small conversation flowcharts built from JSON and checks what their commands do to the open
 * scene, the day's data, the partner's animation and the analytics events. The fixture opens day
 * 1, and Run parses a flowchart, ties it to the scene and executes its block, so results can be
 * read as soon as it returns. Changes to the day are compared both in memory and with the stored
 * text, since these commands change the first and leave the second alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/clock/NTimeManager.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "tests/narrative/conversations/ConversationsTestSupport.h"

namespace bm::test {
namespace {

// The scene open on day 1; the test's own flowcharts run beside the day's on the same scene.
class ConversationCommands : public ConversationsWorld {
protected:
    void SetUp() override {
        ConversationsWorld::SetUp();
        // A fatal failure here keeps the test body from running without an open scene.
        ASSERT_TRUE(Open());
    }
    // A conversation flowchart with the day's variables and `commands` in "Init", on the scene.
    ConversationsQuarnFlowchart* Run(const std::vector<nlohmann::json>& commands, bool onTheScene = true) {
        // The variables have to be declared for the commands to name them; answer is where
        // GetChoice puts its result. Each run makes a new flowchart, so values do not carry over
        // from an earlier one.
        const nlohmann::json record = {
            {"name", "Probe"},
            {"variables",
             {{{"key", "day"}, {"type", "int"}}, {{"key", "number"}, {"type", "int"}}, {{"key", "start"}, {"type", "datetime"}},
              {{"key", "end"}, {"type", "datetime"}}, {{"key", "last"}, {"type", "datetime"}}, {{"key", "answer"}, {"type", "string"}}}},
            {"blocks", {{{"name", "Init"}, {"commands", nlohmann::json(commands)}}}}};
        auto made = eng::FlowchartTemplate::Parse(record, "Probe");
        // Prints the record on failure. An ASSERT would not compile here, because the function
        // returns a value.
        EXPECT_NE(made, nullptr) << record.dump();
        if (!made) return nullptr;
        auto* flowchart = made->Instantiate<ConversationsQuarnFlowchart>();
        // Has to come before the block runs: the day commands reach the day through this
        // controller and do nothing without it.
        if (onTheScene) flowchart->SetConversationsController(Scene());
        flowchart->ExecuteBlock("Init");
        return flowchart;
    }
    static nlohmann::json GetChoice(int day, int conversation) {
        return {{"type", "GetConversationChoice"}, {"dayNumber", day}, {"conversationNumber", conversation}, {"choiceVariable", "answer"}};
    }
    static nlohmann::json AddChoice(int conversation, const char* letter) {
        return {{"type", "AddConversationChoice"}, {"conversationNumber", conversation}, {"choice", letter}, {"choiceKey", std::string("Key") + letter}};
    }
    // Refers to the live day and not a copy, so tests can change it and see what the commands
    // changed.
    ConversationDay& Today() { return *conversations->GetConversationDay(1); }
};

// The default A covers both a conversation without an answer and a day that does not exist. A
// later answer is appended without replacing the earlier one, so C, added before B, is what is
// read.
TEST_F(ConversationCommands, AnAnswerNeverGivenReadsAAndOfTwoAnswersTheFirstIsRead) {
    EXPECT_EQ(Run({GetChoice(1, 4)})->GetValue<std::string>("answer"), "A");
    // Added during this conversation, the answers are found at once.
    EXPECT_EQ(Run({AddChoice(4, "C"), AddChoice(4, "B"), GetChoice(1, 4)})->GetValue<std::string>("answer"), "C");
    ASSERT_EQ(Today().choices.size(), 2u);
    EXPECT_EQ(Today().choices[1].choiceLingrovaKey, "KeyB");
    EXPECT_EQ(Stored().find("KeyC"), std::string::npos) << "nothing is saved by the command";
    EXPECT_EQ(Run({GetChoice(7, 4)})->GetValue<std::string>("answer"), "A") << "an unknown day too";
}

TEST_F(ConversationCommands, TheDaysDataIsReadIntoVariablesAndWrittenBackInMemoryOnly) {
    // A known start date, so the value read back can be told from an unset one.
    Today().StartDate(eng::DateTime(2024, 3, 5, 8, 0, 0));
    ConversationsQuarnFlowchart* read = Run({{{"type", "GetConvesationDay"}, {"dayNumberVariable", "day"}, {"conversationNumberVariable", "number"},
                                              {"startDateVariable", "start"}, {"endDateVariable", "end"}, {"lastInteractionDateVariable", "last"}}});
    EXPECT_EQ(read->GetValue<int32_t>("day"), 1);
    EXPECT_EQ(read->GetValue<int32_t>("number"), 1);
    EXPECT_EQ(read->GetValue<eng::DateTime>("start"), eng::DateTime(2024, 3, 5, 8, 0, 0));
    // A day that has not ended reads as the minimum date, not as an error.
    EXPECT_EQ(read->GetValue<eng::DateTime>("end"), eng::DateTime::MinValue());

    // Taken before the update so that the check below can show the stored text did not move.
    const std::string stored = Stored();
    // number and day are set again because this flowchart starts with its own variables; what the
    // first one read is not in them.
    ConversationsQuarnFlowchart* write = Run({{{"type", "SetVariable"}, {"variable", "number"}, {"value", 3}},
                                              {{"type", "SetVariable"}, {"variable", "day"}, {"value", 1}},
                                              {{"type", "SetDateTimeToCurrentTime"}, {"dateTime", "end"}},
                                              {{"type", "UpdateConversationDay"}, {"dayNumber", "day"}, {"conversationNumber", "number"},
                                               {"startDate", "start"}, {"endDate", "end"}, {"lastInteractionDate", "last"}}});
    EXPECT_FALSE(write->HasExecutingBlocks());
    EXPECT_EQ(Today().ConversationNumber, 3);
    EXPECT_EQ(Today().EndDate(), NTimeManager::CurrentTime());
    EXPECT_EQ(Stored(), stored) << "quitting now would lose the change";
    // The update changes the same day object the scene is playing, so the scene sees the new
    // number at once.
    EXPECT_EQ(Scene()->CurrentConversation(), &Today());
}

TEST_F(ConversationCommands, TheDaysStartAndEndEventsCarryItsNumberAsText) {
    // Opening the scene may already have sent events, and the count below must cover just this
    // run.
    events->events.clear();
    // The type may be given by name or by number: Start, then 1 for the end, then 5, which matches
    // neither. Three commands therefore give two events.
    Run({{{"type", "SendConversationsAnalytic"}, {"analitycType", "Start"}},
         {{"type", "SendConversationsAnalytic"}, {"analitycType", 1}},
         {{"type", "SendConversationsAnalytic"}, {"analitycType", 5}}});
    ASSERT_EQ(events->events.size(), 2u) << "another number sends nothing";
    EXPECT_EQ(events->events[0].first, "Start_Conversation_Day");
    EXPECT_EQ(events->events[1].first, "End_Conversation_Day");
    EXPECT_EQ(events->Value("End_Conversation_Day", "Day"), "1");
}

TEST_F(ConversationCommands, LineTransitionsMoveThePartnerBetweenTalkingAndAsking) {
    Run({{{"type", "TriggerConversationLinesTransition"}, {"lineType", "Question"}}});
    EXPECT_EQ(partner->ConversationsState().CurrentParameter(), eng::Animator::StringToHash("ConversationQuestion"));
    // Read before the next command, because the expected index depends on where the cycle stands.
    const int talk = partner->ConversationsState().TalkIndex();
    Run({{{"type", "TriggerConversationLinesTransition"}, {"lineType", 0}}});
    // The talks run from 1 to 5 and start over: 2 leads to 3, and 5 leads back to 1.
    EXPECT_EQ(partner->ConversationsState().TalkIndex(), talk >= 5 ? 1 : talk + 1) << "the next talk of the cycle";
}

// The end command of any flowchart ends the conversation and the block goes on after it.
TEST_F(ConversationCommands, TheEndCommandFinishesTheConversationAndGoesOn) {
    // The 9 is written after the end command, so finding it proves that the block was not cut off
    // when the conversation finished.
    ConversationsQuarnFlowchart* probe = Run({{{"type", "TriggerConversationFlowchartEnd"}}, {{"type", "SetVariable"}, {"variable", "day"}, {"value", 9}}});
    EXPECT_TRUE(In(&ConversationsSceneController::IdleState));
    EXPECT_EQ(probe->GetValue<int32_t>("day"), 9);
    // Finishing this way also counts as one chat for the tasks.
    EXPECT_EQ(tasks->Chats(), 1);
}

TEST_F(ConversationCommands, WithoutADayTheDayCommandsDoNothingAndGoOn) {
    const std::string stored = Stored();
    events->events.clear();
    // Run without the scene, although day 1 is still open there. The first four commands need a
    // day, and each logs one warning, hence the 4 below; SetVariable needs none and marks the end
    // of the block.
    ConversationsQuarnFlowchart* loose = Run({AddChoice(1, "B"),
                                              {{"type", "GetConvesationDay"}, {"dayNumberVariable", "day"}},
                                              {{"type", "UpdateConversationDay"}, {"conversationNumber", "number"}},
                                              {{"type", "SendConversationsAnalytic"}, {"analitycType", "End"}},
                                              {{"type", "SetVariable"}, {"variable", "day"}, {"value", 4}}},
                                             false);
    EXPECT_EQ(loose->GetValue<int32_t>("day"), 4) << "the block ran to its end";
    // The open day is unchanged, so the commands do not go looking for a scene that their
    // flowchart was not given.
    EXPECT_TRUE(Today().choices.empty());
    EXPECT_EQ(Today().ConversationNumber, 1);
    EXPECT_TRUE(events->events.empty());
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no conversation day is being played"), 4);
    EXPECT_EQ(Stored(), stored);
}

}  // namespace
}  // namespace bm::test
