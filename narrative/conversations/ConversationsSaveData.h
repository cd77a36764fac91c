#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace eng {
class FlowchartTemplate;
}

namespace bm {

// One answer the player gave in a conversation of a day; later flowcharts read its letter back.
struct ConversationChoice {
    int conversationNumber = 0;
    std::string choice;
    std::string choiceLingrovaKey;   // the answer's text key, kept for the record only

    ConversationChoice() = default;
    ConversationChoice(int conversationNumber_, std::string choice_, std::string key)
        : conversationNumber(conversationNumber_), choice(std::move(choice_)), choiceLingrovaKey(std::move(key)) {}
};
ENG_RECORD(ConversationChoice, conversationNumber, choice, choiceLingrovaKey);

// One day of conversations, played by the day flowchart of its number. The dates are kept as the
// save's date-time text; the minimum date-time means not started, not finished, no interaction.
struct ConversationDay {
    static constexpr const char* MinDateText = "0001-01-01 00:00:00.0000000";

    int DayNumber = 1;
    int ConversationNumber = 1;   // the next conversation of the day
    std::string startDate = MinDateText;
    std::string endDate = MinDateText;
    std::string lastInteractionDate = MinDateText;
    std::vector<ConversationChoice> choices;

    // Read from and written to the texts on every use (an unreadable text reads as the minimum).
    eng::DateTime StartDate() const { return Read(startDate); }
    eng::DateTime EndDate() const { return Read(endDate); }
    eng::DateTime LastInteractionDate() const { return Read(lastInteractionDate); }
    void StartDate(const eng::DateTime& value) { startDate = Write(value); }
    void EndDate(const eng::DateTime& value) { endDate = Write(value); }
    void LastInteractionDate(const eng::DateTime& value) { lastInteractionDate = Write(value); }
    // Whether all three texts read as date-times.
    bool DatesReadable() const;

    void AddChoice(int conversationNumber, std::string choice, std::string choiceKey);
    const ConversationChoice* GetConversationChoice(int conversationNumber) const;

    // The day's flowchart, given by the conversations scene; never saved.
    void SetFlowchart(std::shared_ptr<const eng::FlowchartTemplate> template_) { flowchart = std::move(template_); }
    const std::shared_ptr<const eng::FlowchartTemplate>& GetFlowchart() const { return flowchart; }

private:
    static std::optional<eng::DateTime> Parse(const std::string& text);
    static eng::DateTime Read(const std::string& text) { return Parse(text).value_or(eng::DateTime::MinValue()); }
    static std::string Write(const eng::DateTime& value);
    std::shared_ptr<const eng::FlowchartTemplate> flowchart;
};
ENG_RECORD(ConversationDay, DayNumber, ConversationNumber, startDate, endDate, lastInteractionDate, choices);

// What the availability test answers.
struct ConversationAvailability {
    bool available = false;
    bool firstDay = false;
    bool newDay = false;
    eng::DateTime date;
};

// The saved conversation progress: the days in the order they were made, the last one current.
struct ConversationsSaveData {
    std::string version = "1.0";
    std::vector<ConversationDay> conversationDays;

    // Run time only: the manager's cool-downs (days, hours, seconds) and the number of day
    // flowcharts, which bounds the days.
    int longCoolDown = 1;
    int shortCoolDown = 1;
    int conversationCoolDown = 60;
    int dayFlowchartCount = 0;

    void SetCoolDowns(int longDays, int shortHours, int conversationSeconds);
    ConversationAvailability ConversationAvailable(const eng::DateTime& now) const;
    // The day to play now (a new one appended when one is due), or none.
    ConversationDay* GetAvailableConversationDay(const eng::DateTime& now);
    // Replaces the last entry of the same day number; nothing when none has it.
    void SetConversationDay(const ConversationDay& day);
    bool DatesReadable() const;
    // A date text that does not read makes the whole stored record unreadable.
    bool Unreadable() const { return !DatesReadable(); }
};
ENG_RECORD(ConversationsSaveData, version, conversationDays);

}  // namespace bm
