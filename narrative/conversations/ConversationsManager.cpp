/*
 * Keeps the player's conversation progress in memory and mirrors it as JSON text in one persistent
 * variable. Init counts the day flowcharts, reads the progress and listens for restored saves;
 * lookups then work on the record in memory. Changes reach storage through Save, which depends on
 * the outcome of the last Read.
 */
#include "narrative/conversations/ConversationsManager.h"

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

void ConversationsManager::Init() {
    // Counted once and kept over later Init calls. It must come before Read, which copies the
    // count into the record.
    if (!dayFlowchartCount)
        dayFlowchartCount = static_cast<int>(eng::FlowchartTemplate::LoadAll(DayFlowchartsPath).size());
    Read();
    // Read replaces the whole record, so the cool-downs must be set again after it, here and after
    // a restore.
    saveData.SetCoolDowns(longCoolDown, shortCoolDown, conversationCoolDown);
    // A new player's save holds the progress from the first start on.
    if (persistentVariable.Value().empty()) Save();
    // A restored save replaces the progress under this manager: read it again, so the next write
    // never puts the old progress back.
    if (!initialized)
        restored = SaveManager::OnSaveRestoreBackUp().Subscribe([this] {
            Read();
            saveData.SetCoolDowns(longCoolDown, shortCoolDown, conversationCoolDown);
        });
    // Keeps a second Init from subscribing again.
    initialized = true;
}

// Lets go of the subscription, whose callback uses this object.
void ConversationsManager::OnDestroy() { restored = {}; }

void ConversationsManager::Read() {
    const std::string text = persistentVariable.Value();
    StoredRecord<ConversationsSaveData> stored;
    if (!text.empty())
        stored = ReadStoredRecord<ConversationsSaveData>(text, UnreadableKey, "Conversations");
    // When the stored record was not kept, Save writes nothing and leaves the stored text
    // untouched.
    writable = stored.kept;
    saveData = stored.record.value_or(ConversationsSaveData{});
    // The count comes from the flowcharts present now, so it overrides whatever the save held.
    saveData.dayFlowchartCount = dayFlowchartCount.value_or(0);
}

void ConversationsManager::Save() {
    if (writable) persistentVariable.Value(eng::RecordJson::ToJson(saveData));
}

ConversationAvailability ConversationsManager::ConversationAvailable() const {
    return saveData.ConversationAvailable(NTimeManager::CurrentTime());
}

bool ConversationsManager::ShouldShowConversationBubble() const { return ConversationAvailable().available; }

eng::DateTime ConversationsManager::GetNotificationDate() const {
    const ConversationAvailability test = ConversationAvailable();
    // With 5 flowcharts, a finished day 4 passes (5 <= 5) and a finished day 5 does not (6 <= 5).
    // An end date at MinValue counts as unfinished and passes.
    const bool anotherDay = saveData.conversationDays.empty() || saveData.conversationDays.back().EndDate() <= eng::DateTime::MinValue() ||
                            saveData.conversationDays.back().DayNumber + 1 <= saveData.dayFlowchartCount;
    // After the last day there is nothing to remind of, though the test still gives a date.
    if (anotherDay && test.date > NTimeManager::CurrentTime()) return test.date;
    eng::Log::Info("it passed");
    return eng::DateTime::MinValue();
}

ConversationDay* ConversationsManager::GetAvailableConversationDay() {
    ConversationDay* day = saveData.GetAvailableConversationDay(NTimeManager::CurrentTime());
    Save();
    return day;
}

// The pointer leads into saveData, so it must not be held across a Read.
ConversationDay* ConversationsManager::GetLastDay() {
    return saveData.conversationDays.empty() ? nullptr : &saveData.conversationDays.back();
}

ConversationDay* ConversationsManager::GetConversationDay(int dayNumber) {
    for (ConversationDay& day : saveData.conversationDays)
        if (day.DayNumber == dayNumber) return &day;
    return nullptr;
}

// Writes to storage at once, unlike the flowchart command of the same name.
void ConversationsManager::UpdateConversationDay(const ConversationDay& day) {
    saveData.SetConversationDay(day);
    Save();
}

const ConversationChoice* ConversationsManager::GetConversationChoiceFromDay(int dayNumber, int conversationNumber) {
    const ConversationDay* day = GetConversationDay(dayNumber);
    return day != nullptr ? day->GetConversationChoice(conversationNumber) : nullptr;
}

}  // namespace bm
