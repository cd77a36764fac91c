/*
 * Carries out the flowchart commands that read and change the conversation day being played. Load
 * takes a command's settings from its properties, GetReferences lists the flowchart variables it
 * names, and OnEnter does the work and then calls Continue. The shared base finds the scene
 * controller through the owning flowchart, and from it the manager and the current day. Values
 * pass between day and flowchart by variable name, where an empty name means that value is not
 * wanted. Changes made here stay in memory.
 */
#include "narrative/conversations/ConversationCommands.h"

#include "framework/clock/NTimeManager.h"
#include "narrative/conversations/ConversationsManager.h"
#include "narrative/conversations/ConversationsQuarnFlowchart.h"
#include "narrative/conversations/ConversationsSceneController.h"
#include "platform/core/Log.h"
#include "platform/flowchart/Block.h"
#include "platform/flowchart/Flowchart.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {
namespace {

// An enumeration property given by number or by one of its names, in number order.
template <class E, size_t N>
E ReadEnum(eng::Properties& p, std::string_view key, const char* const (&names)[N], E fallback) {
    // A missing property and an explicit null both give the fallback without a complaint.
    const eng::Json* json = p.Find(key);
    if (json == nullptr || json->is_null()) return fallback;
    // The position in the list becomes the enum value: with {"Talk", "Question"}, the text
    // "Question" is found at index 1 and gives LineType::Question. A text that matches no name
    // falls through to the failure below.
    if (json->is_string())
        for (size_t i = 0; i < N; ++i)
            if (json->get<std::string>() == names[i]) return static_cast<E>(i);
    // The number is not checked against the list, so 7 is taken as it stands.
    if (json->is_number_integer()) return static_cast<E>(json->get<int>());   // other numbers do nothing
    // Reached by unknown names and by values that are neither text nor whole numbers, such as 1.5.
    // The message lists the accepted names, for example "Talk, Question".
    std::string known;
    for (const char* name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    p.Fail("the property \"" + std::string(key) + "\" must be one of " + known + " or a number");
    return fallback;
}

// Leaves out empty names, so an optional variable that was not filled in is not reported as a
// reference.
void NeedVariables(eng::FlowchartReferences& references, std::initializer_list<const std::string*> keys) {
    for (const std::string* key : keys)
        if (!key->empty()) references.variables.push_back(*key);
}

// An empty key means the flowchart does not want this value, and nothing is written.
void Assign(eng::Flowchart& flowchart, const std::string& key, eng::VariableValue value) {
    if (!key.empty()) flowchart.SetValue(key, std::move(value));
}

// Gives no value in two cases: no variable is named, which is normal and silent, or the variable
// does not yield the kind T, which is logged. Callers then leave their own field as it was.
template <class T>
std::optional<T> Read(const eng::Flowchart& flowchart, const std::string& key) {
    if (key.empty()) return std::nullopt;
    std::optional<T> value = flowchart.GetValue<T>(key);
    if (!value) eng::Log::Error("The variable " + key + " of the flowchart " + flowchart.Name() + " does not hold the kind asked for");
    return value;
}

}  // namespace

// ---- Base ----------------------------------------------------------------------------------------

ConversationsSceneController* ConversationCommand::Controller() const {
    // The cast gives null both when there is no flowchart and when it is of another kind, so a
    // command used outside the conversation scene gets no controller.
    const auto* flowchart = dynamic_cast<const ConversationsQuarnFlowchart*>(GetFlowchart());
    return flowchart != nullptr ? flowchart->ConversationsController() : nullptr;
}

ConversationsManager* ConversationCommand::Manager() const {
    // Inside the scene its controller decides which manager is used, even if that is none.
    // Elsewhere the project-wide references supply it, so stored answers can be read from
    // flowcharts outside the conversation scene.
    if (const ConversationsSceneController* controller = Controller()) return controller->Manager();
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<ConversationsManager*>(refs->Conversations()) : nullptr;
}

// Callers must test the result and still call Continue, so that a missing day does not hold up the
// block.
ConversationDay* ConversationCommand::CurrentDay() const {
    const ConversationsSceneController* controller = Controller();
    ConversationDay* day = controller != nullptr ? controller->CurrentConversation() : nullptr;
    if (day == nullptr) {
        const eng::Flowchart* flowchart = GetFlowchart();
        eng::Log::Warning("Flowchart " + (flowchart != nullptr ? flowchart->Name() : std::string()) + ", " + TypeName() +
                          ": no conversation day is being played; nothing is done");
    }
    return day;
}

// ---- Answers -------------------------------------------------------------------------------------

void AddConversationChoice::Load(eng::Properties& p) {
    conversationNumber = p.Int("conversationNumber");
    choice = p.Text("choice");
    choiceKey = p.Text("choiceKey");
}

void AddConversationChoice::OnEnter() {
    if (ConversationDay* day = CurrentDay()) day->AddChoice(conversationNumber, choice, choiceKey);
    Continue();
}

void GetConversationChoice::Load(eng::Properties& p) {
    dayNumber = p.Int("dayNumber");
    conversationNumber = p.Int("conversationNumber");
    choiceVariable = p.Text("choiceVariable");
    // The variable is this command's one result, so an empty name is reported at load, unlike the
    // optional names of GetConvesationDay.
    if (choiceVariable.empty()) p.Fail("the property \"choiceVariable\" names no variable");
}

void GetConversationChoice::GetReferences(eng::FlowchartReferences& references) const { NeedVariables(references, {&choiceVariable}); }

void GetConversationChoice::OnEnter() {
    ConversationsManager* manager = Manager();
    // No manager, an unknown day and an unanswered conversation all end as null here, and the
    // flowchart sees "A" for each of them.
    const ConversationChoice* stored = manager != nullptr ? manager->GetConversationChoiceFromDay(dayNumber, conversationNumber) : nullptr;
    Assign(*GetFlowchart(), choiceVariable, stored != nullptr ? stored->choice : std::string(NoAnswer));
    Continue();
}

// ---- The day -------------------------------------------------------------------------------------

void GetConvesationDay::Load(eng::Properties& p) {
    dayNumberVariable = p.Text("dayNumberVariable");
    conversationNumberVariable = p.Text("conversationNumberVariable");
    startDateVariable = p.Text("startDateVariable");
    endDateVariable = p.Text("endDateVariable");
    lastInteractionDateVariable = p.Text("lastInteractionDateVariable");
}

void GetConvesationDay::GetReferences(eng::FlowchartReferences& references) const {
    NeedVariables(references, {&dayNumberVariable, &conversationNumberVariable, &startDateVariable, &endDateVariable,
                               &lastInteractionDateVariable});
}

// With no day being played the variables keep their earlier values.
void GetConvesationDay::OnEnter() {
    if (const ConversationDay* day = CurrentDay()) {
        eng::Flowchart& flowchart = *GetFlowchart();
        // The numbers are stored as int32_t, the kind UpdateConversationDay asks for when it reads
        // them back.
        Assign(flowchart, dayNumberVariable, static_cast<int32_t>(day->DayNumber));
        Assign(flowchart, conversationNumberVariable, static_cast<int32_t>(day->ConversationNumber));
        Assign(flowchart, startDateVariable, day->StartDate());
        Assign(flowchart, endDateVariable, day->EndDate());
        Assign(flowchart, lastInteractionDateVariable, day->LastInteractionDate());
    }
    Continue();
}

void UpdateConversationDay::Load(eng::Properties& p) {
    dayNumber = p.Text("dayNumber");
    conversationNumber = p.Text("conversationNumber");
    startDate = p.Text("startDate");
    endDate = p.Text("endDate");
    lastInteractionDate = p.Text("lastInteractionDate");
}

// These variables are inputs, yet they are listed the same way as the outputs of
// GetConvesationDay.
void UpdateConversationDay::GetReferences(eng::FlowchartReferences& references) const {
    NeedVariables(references, {&dayNumber, &conversationNumber, &startDate, &endDate, &lastInteractionDate});
}

// Nothing is saved here: the scene saves the day when the conversation ends or the scene closes.
void UpdateConversationDay::OnEnter() {
    if (ConversationDay* day = CurrentDay()) {
        const eng::Flowchart& flowchart = *GetFlowchart();
        // Each field changes on its own. If dayNumber names a variable holding 3 and startDate is
        // empty, the day becomes number 3 and keeps its start date.
        if (const auto value = Read<int32_t>(flowchart, dayNumber)) day->DayNumber = *value;
        if (const auto value = Read<int32_t>(flowchart, conversationNumber)) day->ConversationNumber = *value;
        if (const auto value = Read<eng::DateTime>(flowchart, startDate)) day->StartDate(*value);
        if (const auto value = Read<eng::DateTime>(flowchart, endDate)) day->EndDate(*value);
        if (const auto value = Read<eng::DateTime>(flowchart, lastInteractionDate)) day->LastInteractionDate(*value);
        // The scene follows the day under its new number.
        if (ConversationsSceneController* controller = Controller()) controller->SetCurrentConversation(day);
    }
    Continue();
}

// ---- Analytics and the partner -------------------------------------------------------------------

void SendConversationsAnalytic::Load(eng::Properties& p) {
    // The order must follow AnalitycType, because the index becomes the value: "Start" is 0 and
    // "End" is 1.
    static const char* const names[] = {"Start", "End"};
    analitycType = ReadEnum(p, "analitycType", names, AnalitycType::Start);
}

void SendConversationsAnalytic::OnEnter() {
    const ConversationDay* day = CurrentDay();
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    PartnerAnalyticsManager* analytics = refs != nullptr ? refs->Analytics() : nullptr;
    // A missing day has already been logged by CurrentDay; missing analytics are passed over
    // silently.
    if (day != nullptr && analytics != nullptr) {
        const std::string number = std::to_string(day->DayNumber);
        // A number other than 0 or 1 in the property matches neither branch and sends nothing.
        if (analitycType == AnalitycType::Start) analytics->SendStartConversation(number);
        else if (analitycType == AnalitycType::End) analytics->SendEndConversation(number);
    }
    Continue();
}

void TriggerConversationLinesTransition::Load(eng::Properties& p) {
    // Same order as LineType, for the same reason as the names in SendConversationsAnalytic.
    static const char* const names[] = {"Talk", "Question"};
    lineType = ReadEnum(p, "lineType", names, LineType::Talk);
}

void TriggerConversationLinesTransition::OnEnter() {
    // The state receives the line type as a plain int, 0 for Talk and 1 for Question. Outside the
    // conversation scene this does nothing and logs nothing.
    if (ConversationsSceneController* controller = Controller())
        controller->ShowingConvoState()->OnLineTransition(static_cast<int>(lineType));
    Continue();
}

void TriggerConversationFlowchartEnd::OnEnter() {
    // The showing state is told to finish before Continue runs. Without a controller there is
    // nothing to finish, so the warning names the flowchart instead.
    if (ConversationsSceneController* controller = Controller()) controller->ShowingConvoState()->FinishConversation();
    else eng::Log::Warning("The conversation flowchart " + GetFlowchart()->Name() + " ended outside the conversations scene");
    Continue();
}

void SetDateTimeToCurrentTime::Load(eng::Properties& p) {
    dateTime = p.Text("dateTime");
    if (dateTime.empty()) p.Fail("the property \"dateTime\" names no variable");
}

void SetDateTimeToCurrentTime::GetReferences(eng::FlowchartReferences& references) const { NeedVariables(references, {&dateTime}); }

void SetDateTimeToCurrentTime::OnEnter() {
    // Uses the game clock that ConversationsManager also passes to its availability checks, so
    // dates set here can be compared with those.
    Assign(*GetFlowchart(), dateTime, NTimeManager::CurrentTime());
    Continue();
}

}  // namespace bm
