/*
 * Flowchart commands that send analytics, switch the language, write to the log, stop a block and
 * name saved variables. Load fills a command's fields from its properties; where there is an
 * OnEnter, it resolves them against the owning flowchart at that moment, acts, and calls Continue
 * on every path, so a missing name, service or block does not hold up the flow. GetSummary gives a
 * short text for the command and has to work without OnEnter having run.
 */
#include "narrative/dialogue/UtilityCommands.h"

#include <algorithm>

#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "framework/utils/AnalyticsEvents.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "narrative/dialogue/SubstituteText.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/Flowchart.h"
#include "services/localization/Localization.h"

namespace bm {
namespace {

// With a variable the written-in value is only the blank one left by reading, so the key is shown
// instead.
std::string EventNameSummary(const StringData& name) { return name.FromVariable() ? name.variableKey : name.value; }

// Adds the entry unless its name is empty or taken already.
bool Put(AnalyticsData& data, const std::string& name, AnalyticsValue value) {
    if (name.empty()) return false;
    // The entries are a plain list that may hold only one entry per name, hence the search before
    // each insertion.
    const bool taken = std::any_of(data.begin(), data.end(), [&name](const auto& entry) { return entry.first == name; });
    if (taken) {
        eng::Log::Warning("The analytics parameter " + name + " is given twice; its first value is sent");
        return false;
    }
    data.emplace_back(name, std::move(value));
    return true;
}

}  // namespace

// ---- Analytics -----------------------------------------------------------------------------------

void SendFirebaseAnalitics::Load(eng::Properties& p) {
    eventName = StringData::Read(p, "eventName");
    stringParameters = StringVariablesDictionary::Read(p, "stringParameters");
    intParameters = IntVariablesDictionary::Read(p, "intParameters");
    floatParameters = FloatVariablesDictionary::Read(p, "floatParameters");
}

// Covers the same four fields as Load; a new field that can name a variable must be added in both
// places.
void SendFirebaseAnalitics::GetReferences(eng::FlowchartReferences& references) const {
    eventName.AddReference(references);
    stringParameters.AddReferences(references);
    intParameters.AddReferences(references);
    floatParameters.AddReferences(references);
}

void SendFirebaseAnalitics::OnEnter() {
    const eng::Flowchart* owner = GetFlowchart();
    AnalyticsData data;
    // The order decides which value survives a shared name: texts come before integers, and
    // integers before floats. A text "level" of "a" and an integer "level" of 3 send "a" and log a
    // warning.
    for (const auto& [name, value] : stringParameters.entries) Put(data, name, value.Value(owner));
    for (const auto& [name, value] : intParameters.entries) Put(data, name, static_cast<int>(value.Value(owner)));
    // A float goes in as FormatFloat writes it, not as a raw number.
    for (const auto& [name, value] : floatParameters.entries) Put(data, name, eng::NumberText::FormatFloat(value.Value(owner)));
    // A name read from a variable that is absent or of another kind resolves to an empty text, so
    // the event is dropped here. A parameter in the same state is still sent, with an empty text
    // or a zero.
    const std::string name = eventName.Value(owner);
    if (name.empty()) eng::Log::Warning("Flowchart " + (owner ? owner->Name() : std::string()) + ": an analytics event without a name is not sent");
    else AnalyticsEvents::SendEvent(name, data);
    Continue();
}

std::string SendFirebaseAnalitics::GetSummary() const { return EventNameSummary(eventName); }

void SendVantorAnalitic::Load(eng::Properties& p) { eventName = StringData::Read(p, "eventName"); }
void SendVantorAnalitic::GetReferences(eng::FlowchartReferences& references) const { eventName.AddReference(references); }

void SendVantorAnalitic::OnEnter() {
    const std::string name = eventName.Value(GetFlowchart());
    // A nameless event is skipped without a warning, unlike in the command with parameters.
    if (!name.empty()) AnalyticsEvents::SendEvent(name);
    Continue();
}

std::string SendVantorAnalitic::GetSummary() const { return EventNameSummary(eventName); }

void SendAdjustAnalitics::Load(eng::Properties& p) {
    eventName = StringData::Read(p, "eventName");
    eventGoogleID = StringData::Read(p, "eventGoogleID");
    eventAppleID = StringData::Read(p, "eventAppleID");
    partnerParameters = StringVariablesDictionary::Read(p, "partnerParameters");
}

std::string SendAdjustAnalitics::GetSummary() const { return EventNameSummary(eventName); }

// ---- Language ------------------------------------------------------------------------------------

void QuarnSetLanguage::Load(eng::Properties& p) { _languageCode = p.Int("_languageCode"); }

void QuarnSetLanguage::OnEnter() {
    // Without a localisation instance the language stays as it is and the flow goes on.
    if (Localization* localization = Localization::Instance()) localization->SelectLanguage(_languageCode);
    Continue();
}

std::string QuarnSetLanguage::GetSummary() const { return std::to_string(_languageCode); }

// ---- Debug log -----------------------------------------------------------------------------------

void QuarnDebugLog::Load(eng::Properties& p) {
    const int level = p.Int("logType", 0);
    // The range is checked before the cast, so logType holds only declared values; a level of 3 is
    // reported and leaves it at Info.
    if (level < 0 || level > 2) p.Fail("the property \"logType\" must be 0 (information), 1 (warning) or 2 (error)");
    else logType = static_cast<DebugLogType>(level);
    _logMessage = p.Text("_logMessage");
}

void QuarnDebugLog::OnEnter() {
    // The tokens are filled in on each execution, so the log shows the variables' values at that
    // moment and not those at loading.
    const std::string line = SubstituteText::SubstituteVariables(_logMessage, GetFlowchart());
    switch (logType) {
        case DebugLogType::Info: eng::Log::Info(line); break;
        case DebugLogType::Warning: eng::Log::Warning(line); break;
        case DebugLogType::Error: eng::Log::Error(line); break;
    }
    Continue();
}

std::string QuarnDebugLog::GetSummary() const {
    const char* level = logType == DebugLogType::Info ? "Log" : logType == DebugLogType::Warning ? "Warning" : "Error";
    return std::string(level) + " : \"" + SubstituteText::SubstituteVariables(_logMessage, GetFlowchart()) + "\"";
}

// ---- Stopping a block ----------------------------------------------------------------------------

void QuarnStopBlockAndResetActiveDialog::Load(eng::Properties& p) {
    flowchart = p.Text("flowchart");
    blockName = p.Text("blockName");
    character = p.Text("character");
    if (const eng::Json* names = p.Find("characterNames"); names != nullptr && names->is_array())
        for (const eng::Json& name : *names)
            if (name.is_string()) characterNames.push_back(name.get<std::string>());
}

void QuarnStopBlockAndResetActiveDialog::OnEnter() {
    const eng::Character* speaker = character.empty() ? nullptr : eng::Character::Find(character);
    // An empty character, one that is not found and one without a dialog name of its own all lead
    // to the default dialog.
    const std::string dialogKey =
        speaker != nullptr && !speaker->sayDialogName.empty() ? speaker->sayDialogName : NarrativeAssets::DefaultSayDialogKey;
    QuarnSayDialog* dialog = NarrativeAssets::GetSayDialogue(dialogKey);
    if (blockName.empty()) {
        Continue();
        return;
    }
    eng::Flowchart* target = nullptr;
    // The first flowchart of that name is taken. If none has it, target stays null and the
    // command's own flowchart is searched below, just as when no name is given.
    if (!flowchart.empty())
        for (eng::Flowchart* candidate : eng::GameObject::FindObjectsOfType<eng::Flowchart>())
            if (candidate->Name() == flowchart) {
                target = candidate;
                break;
            }
    if (target == nullptr) target = GetFlowchart();
    eng::Block* block = target != nullptr ? target->FindBlock(blockName) : nullptr;
    // Returning here keeps the dialog's writer going when the block is not the one at work, since
    // the dialog may then be serving another.
    if (block == nullptr || !block->IsExecuting()) {
        Continue();
        return;
    }
    block->Stop();
    if (dialog != nullptr) dialog->Stop();
    Continue();
}

// ---- Saved variables -----------------------------------------------------------------------------

const VariableScopeAttribute QuarnSavePersistetData::variablesScopes{std::vector<eng::VariableScope>{eng::VariableScope::SaveManager}};

void QuarnSavePersistetData::Load(eng::Properties& p) {
    const eng::Json* list = p.Find("variables");
    // A missing or null list means no variables and is not a failure.
    if (list == nullptr || list->is_null()) return;
    if (!list->is_array()) {
        p.Fail("the property \"variables\" must be a list of variable keys");
        return;
    }
    // Keys are kept as they are read, so a list of "a", 3, "b" fails at the 3 with "a" already
    // stored.
    for (const eng::Json& key : *list) {
        if (!key.is_string()) {
            p.Fail("the property \"variables\" must be a list of variable keys");
            return;
        }
        variables.push_back(key.get<std::string>());
    }
}

void QuarnSavePersistetData::GetReferences(eng::FlowchartReferences& references) const {
    for (const std::string& key : variables) references.variables.push_back(key);
}

std::string QuarnSavePersistetData::GetSummary() const {
    if (variables.empty()) return {};
    // Two or more keys show only their number, such as "3 variables"; a single one is spelled out
    // below.
    if (variables.size() > 1) return std::to_string(variables.size()) + " variables";
    const std::string& key = variables.front();
    // Here the whole key must parse as a GUID, whereas the line substitution finds one inside a
    // longer key. A key that names no saved variable is shown as written.
    if (const std::optional<eng::Guid> id = eng::Guid::Parse(key); id && SaveManager::ExistPersistentVariable(*id))
        if (const VariableBase* saved = SaveManager::GetPersistentVariableBase(*id)) return saved->FullPath();
    return key;
}

}  // namespace bm
