/*
 * Decides from the saved days and the time it is given whether a conversation may play, and picks
 * or appends the day to play. The availability test only reads, and looks at the last day alone;
 * the picker acts on its answer and may lengthen the list. The cool-downs and the flowchart count
 * are not part of the saved record, so they have to be set before either is asked. A day pointer
 * handed out points into the list, so a later append can leave it dangling.
 */
#include "narrative/conversations/ConversationsSaveData.h"

#include "framework/save/ValueText.h"
#include "platform/core/Log.h"

namespace bm {

// ---- Day -------------------------------------------------------------------------------------------

std::optional<eng::DateTime> ConversationDay::Parse(const std::string& text) { return ValueText::ParseDateTime(text); }

std::string ConversationDay::Write(const eng::DateTime& value) { return ValueText::Format(value); }

bool ConversationDay::DatesReadable() const {
    return Parse(startDate).has_value() && Parse(endDate).has_value() && Parse(lastInteractionDate).has_value();
}

void ConversationDay::AddChoice(int conversationNumber, std::string choice, std::string choiceKey) {
    choices.emplace_back(conversationNumber, std::move(choice), std::move(choiceKey));
}

// With two answers to the same conversation the one added first wins. The pointer is into choices
// and may not outlive the next AddChoice.
const ConversationChoice* ConversationDay::GetConversationChoice(int conversationNumber) const {
    for (const ConversationChoice& c : choices)
        if (c.conversationNumber == conversationNumber) return &c;
    return nullptr;
}

// ---- Progress --------------------------------------------------------------------------------------

void ConversationsSaveData::SetCoolDowns(int longDays, int shortHours, int conversationSeconds) {
    longCoolDown = longDays;
    shortCoolDown = shortHours;
    conversationCoolDown = conversationSeconds;
}

bool ConversationsSaveData::DatesReadable() const {
    for (const ConversationDay& day : conversationDays)
        if (!day.DatesReadable()) return false;
    return true;
}

ConversationAvailability ConversationsSaveData::ConversationAvailable(const eng::DateTime& now) const {
    const eng::DateTime minimum = eng::DateTime::MinValue();
    if (conversationDays.empty()) return {true, true, false, minimum};
    const ConversationDay& last = conversationDays.back();
    const eng::DateTime end = last.EndDate();
    // An end date past the minimum means the last day is finished, so the question is whether the
    // next one is due.
    if (end > minimum) {
        const eng::DateTime endDate = end.Date();
        const eng::DateTime startDate = last.StartDate().Date();
        eng::DateTime date;
        bool due = false;
        if (endDate == startDate) {
            // Only dates count here: with a cool-down of 1, a day ended on 10 May at 23:00 is
            // followed by one from 11 May at 00:00.
            date = endDate.AddDays(longCoolDown);
            due = (now.Date() - endDate).TotalDays() >= longCoolDown;
        } else {
            if (endDate < startDate) eng::Log::Info("WE HAVE A TIME TRAVELER");
            // With a cool-down of 1 hour, an end on 11 May at 00:30 counts as 11 May: that day the
            // difference is 0 hours, on 12 May it is 24 and the next day is due. An end at 23:30
            // moves to 12 May and falls due on 13 May.
            const eng::DateTime counted = end.AddHours(shortCoolDown).Date();
            due = (now.Date() - counted).TotalHours() >= shortCoolDown;
            // The day is due from the first midnight at which the cool-down counts as reached, so
            // that is the date to remind of.
            const eng::DateTime reached = counted.AddHours(shortCoolDown);
            date = reached == reached.Date() ? reached : reached.Date().AddDays(1);
        }
        // Days stop with the flowcharts: with 5 of them nothing follows day 5, though a date is
        // still returned.
        const bool another = last.DayNumber + 1 <= dayFlowchartCount;
        if (due && another) return {true, false, true, date};
        return {false, false, false, date};
    }
    // A day without an interaction counts from the minimum date-time, so it is available at once.
    const eng::DateTime date = last.LastInteractionDate().AddSeconds(conversationCoolDown);
    return {now > date, false, false, date};
}

ConversationDay* ConversationsSaveData::GetAvailableConversationDay(const eng::DateTime& now) {
    const ConversationAvailability test = ConversationAvailable(now);
    ConversationDay* day = nullptr;
    if (test.firstDay) {
        conversationDays.emplace_back();
        day = &conversationDays.back();
    } else if (test.newDay) {
        ConversationDay next;
        next.DayNumber = conversationDays.back().DayNumber + 1;
        conversationDays.push_back(std::move(next));
        day = &conversationDays.back();
    } else if (test.available) {
        day = &conversationDays.back();
    }
    eng::Log::Info(std::string("Conversation Available: ") + (test.available ? "True" : "False"));
    if (test.date > eng::DateTime::MinValue()) {
        eng::Log::Info("Current Time: " + ValueText::Format(now));
        eng::Log::Info("Next Conversation Available Date: " + ValueText::Format(test.date));
        eng::Log::Info(" ");
        eng::Log::Info(" ");
    }
    if (const ConversationDay* shown = day != nullptr ? day : conversationDays.empty() ? nullptr : &conversationDays.back()) {
        eng::Log::Info("Day: " + std::to_string(shown->DayNumber));
        eng::Log::Info("Conversation: " + std::to_string(shown->ConversationNumber));
        eng::Log::Info("Start Date: " + ValueText::Format(shown->StartDate()));
        eng::Log::Info("End Date: " + ValueText::Format(shown->EndDate()));
        eng::Log::Info("Last interaction Date: " + ValueText::Format(shown->LastInteractionDate()));
    }
    return day;
}

void ConversationsSaveData::SetConversationDay(const ConversationDay& day) {
    for (auto it = conversationDays.rbegin(); it != conversationDays.rend(); ++it) {
        if (it->DayNumber != day.DayNumber) continue;
        // The caller may hand in the list's own entry, which needs no copy onto itself.
        if (&*it != &day) *it = day;
        return;
    }
}

}  // namespace bm
