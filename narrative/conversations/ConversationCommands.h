#pragma once
#include <string>

#include "platform/flowchart/Command.h"

namespace bm {

struct ConversationDay;
class ConversationsManager;
class ConversationsSceneController;

// Where a command stands in the flowchart editor's menu.
struct CommandMenuEntry {
    const char* category;
    const char* name;
    const char* helpText;
};

// Base of the conversation commands: they reach the scene through their flowchart (a
// ConversationsQuarnFlowchart) and act on the day being played. A command that needs a day while
// none is played logs that and goes on without acting.
class ConversationCommand : public eng::Command {
protected:
    ConversationsSceneController* Controller() const;
    ConversationsManager* Manager() const;
    // The day being played, or none (logged, naming the command).
    ConversationDay* CurrentDay() const;
};

// Appends an answer to the day being played (saved when the conversation ends or the scene closes).
class AddConversationChoice : public ConversationCommand {
public:
    static constexpr CommandMenuEntry Menu{"Tuftling/Conversations", "Add Conversation Choice", "Adds a Choice to Current conversation"};
    int conversationNumber = 0;
    std::string choice;
    std::string choiceKey;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
};

// Reads a stored answer's letter into a text variable; "A" when that answer was never given.
class GetConversationChoice : public ConversationCommand {
public:
    static constexpr CommandMenuEntry Menu{"Tuftling/Conversations", "Get Conversation Choice",
                                           "Assigns Conversation Choice data to private variables in Flowchart."};
    int dayNumber = 0;
    int conversationNumber = 0;
    std::string choiceVariable;
    static constexpr const char* NoAnswer = "A";

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

// Reads the day being played into variables: its numbers and its three dates.
class GetConvesationDay : public ConversationCommand {
public:
    static constexpr CommandMenuEntry Menu{"Tuftling/Conversations", "Get Conversation Day Data",
                                           "Assigns Conversation Day data to private variables in Flowchart."};
    std::string dayNumberVariable;
    std::string conversationNumberVariable;
    std::string startDateVariable;
    std::string endDateVariable;
    std::string lastInteractionDateVariable;

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

// Writes variables into the day being played, in memory only: its numbers and its three dates.
class UpdateConversationDay : public ConversationCommand {
public:
    static constexpr CommandMenuEntry Menu{"Tuftling/Conversations", "Update Conversation Day",
                                           "Updates Scene Controller CurrentConversation with Flowcharts info."};
    std::string dayNumber;
    std::string conversationNumber;
    std::string startDate;
    std::string endDate;
    std::string lastInteractionDate;

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

// Sends the analytics event of a day's start or end, with the day's number as "Day".
class SendConversationsAnalytic : public ConversationCommand {
public:
    static constexpr CommandMenuEntry Menu{"Tuftling/Conversations", "Send Conversations Analytic", ""};
    enum class AnalitycType : int { Start = 0, End = 1 };
    AnalitycType analitycType = AnalitycType::Start;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
};

// Moves the partner between talking and asking.
class TriggerConversationLinesTransition : public ConversationCommand {
public:
    static constexpr CommandMenuEntry Menu{"Tuftling/Conversations", "Trigger Conversation Lines Transition", ""};
    enum class LineType : int { Talk = 0, Question = 1 };
    LineType lineType = LineType::Talk;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
};

// Tells the scene that the conversation is over.
class TriggerConversationFlowchartEnd : public ConversationCommand {
public:
    static constexpr CommandMenuEntry Menu{"Tuftling/Conversations", "Trigger Conversation Flowchart End", ""};
    void OnEnter() override;
};

// Sets a date-time variable to the game time now.
class SetDateTimeToCurrentTime : public eng::Command {
public:
    static constexpr CommandMenuEntry Menu{"Tuftling", "Set Date Time To Current Time", "Sets a give DateTime to NTime CurrentTime."};
    std::string dateTime;

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

}  // namespace bm
