/*
 * Carries out flowchart commands that look up, date and hide activities, change scenes and drive
 * tutorial steps. Commands take their settings in Load and act in OnEnter, which calls Continue
 * even when the activity is not found, so the flowchart does not stall. Live activities are looked
 * up in the current scene and their dates in the database, while results and custom dates pass
 * through flowchart variables named in the settings. The tutorial commands continue first and do
 * their work in a routine that runs on the flowchart, after an optional delay.
 */
#include "narrative/dialogue/ActivityCommands.h"

#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneData.h"
#include "narrative/engine/NSceneManager.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/flowchart/Flowchart.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm {
namespace {

// Null means either that no scene is current or that the scene has no controller for the id;
// callers treat both alike.
NActivityController* InScene(int32_t activityId) {
    NSceneController* scene = NSceneManager::CurrentScene();
    return scene ? scene->GetGeneratedActivityControllerById(activityId) : nullptr;
}

// The id is compared once more, so a controller that carries a different id does not count as a
// match.
bool StandsInScene(int32_t activityId) {
    const NActivityController* controller = InScene(activityId);
    return controller && controller->Id() == activityId;
}

// An absent property is allowed and gives an empty list. One bad entry fails the whole list: [4,
// "x", 7] yields no ids at all, not just the 4.
std::vector<int32_t> ReadIds(eng::Properties& p, std::string_view key) {
    std::vector<int32_t> ids;
    const eng::Json* list = p.Find(key);
    if (!list) return ids;
    if (!list->is_array()) {
        p.Fail("the property \"" + std::string(key) + "\" is not a list of activity ids");
        return ids;
    }
    for (const eng::Json& id : *list) {
        if (!id.is_number_integer()) {
            p.Fail("the property \"" + std::string(key) + "\" holds an entry that is no activity id");
            return {};
        }
        ids.push_back(id.get<int32_t>());
    }
    return ids;
}

// The value already in out serves as the default. With a count of 3, the numbers 0 to 2 are
// accepted; 3 or -1 fails and leaves out unchanged.
template <class E>
void ReadMode(eng::Properties& p, std::string_view key, E& out, int count) {
    const int value = p.Int(key, static_cast<int>(out));
    if (value < 0 || value >= count) p.Fail("the property \"" + std::string(key) + "\" is out of range");
    else out = static_cast<E>(value);
}

// An empty key means that the command has no variable bound, so nothing is reported for it.
void AddVariable(eng::FlowchartReferences& references, const std::string& key) {
    if (!key.empty()) references.variables.push_back(key);
}

// Logs a warning and returns null for an unknown id. Callers then skip their change but still
// continue the flowchart.
NActivityData* Activity(const eng::Command& command, int32_t id) {
    NActivityData* activity = NActivityDatabase::GetActivityById(id);
    if (!activity)
        eng::Log::Warning(command.TypeName() + " names the activity " + std::to_string(id) + ", which the database lacks");
    return activity;
}

// The fallback applies when the command has no flowchart or the flowchart gives no date for the
// key.
eng::DateTime DateOf(const eng::Command& command, const std::string& key, eng::DateTime fallback) {
    const eng::Flowchart* owner = command.GetFlowchart();
    const std::optional<eng::DateTime> value = owner ? owner->GetValue<eng::DateTime>(key) : std::nullopt;
    return value.value_or(fallback);
}

}  // namespace

// ---- Wait activity and lookups -------------------------------------------------------------------

void CallWaitActivity::Load(eng::Properties& p) {
    // The default of -1 turns the command into a no-op, because OnEnter acts only on ids from 0
    // up.
    activityID = p.Int("activityID", -1);
    if (const eng::Json* time = p.Find("TimeSpan")) {
        if (std::optional<TimeObject> read = eng::RecordJson::FromJsonStrict<TimeObject>(time->dump())) TimeSpan = *read;
        else p.Fail("the property \"TimeSpan\" is no duration");
    }
}

void CallWaitActivity::OnEnter() {
    if (activityID >= 0) {
        // The overwrite has to come before the reload, so that the scene finds the new waiting
        // time when it loads again.
        NSceneController::RuntimeData::OverwrittenWaitActivity::Overwrite(activityID, TimeSpan.TimeSpan());
        NSceneManager::ReloadCurrentScene();
    }
    Continue();
}

void CheckActivityInScene::Load(eng::Properties& p) {
    activityIDToCheck = p.Int("activityIDToCheck");
    existVariable = p.Text("existVariable");
}
void CheckActivityInScene::GetReferences(eng::FlowchartReferences& references) const { AddVariable(references, existVariable); }

void CheckActivityInScene::OnEnter() {
    // Without a bound variable the lookup is skipped, as nobody would receive the result.
    if (!existVariable.empty()) GetFlowchart()->SetValue(existVariable, StandsInScene(activityIDToCheck));
    Continue();
}

void CheckIfExistActivity::Load(eng::Properties& p) {
    activityId = p.Int("activityId");
    sourceVariable = p.Text("sourceVariable");
}
void CheckIfExistActivity::GetReferences(eng::FlowchartReferences& references) const { AddVariable(references, sourceVariable); }

void CheckIfExistActivity::OnEnter() {
    // Looked up even without a variable, since the log line needs the answer too.
    const bool exists = StandsInScene(activityId);
    eng::Log::Info(std::string("<color=orange>::: existActivity:::</color> ") + (exists ? "True" : "False"));
    if (!sourceVariable.empty()) GetFlowchart()->SetValue(sourceVariable, exists);
    Continue();
}

// ---- Appear dates --------------------------------------------------------------------------------

void GetActivityStartAppearDate::Load(eng::Properties& p) {
    activityId = p.Int("activityId");
    sourceVariable = p.Text("sourceVariable");
}
void GetActivityStartAppearDate::GetReferences(eng::FlowchartReferences& references) const {
    AddVariable(references, sourceVariable);
}

void GetActivityStartAppearDate::OnEnter() {
    // If the activity is unknown, the variable keeps its earlier value.
    if (NActivityData* activity = Activity(*this, activityId); activity && !sourceVariable.empty())
        GetFlowchart()->SetValue(sourceVariable, activity->exclusions.AppearDateRange().StartDate());
    Continue();
}

void GetActivityEndAppearDate::OnEnter() {
    if (NActivityData* activity = Activity(*this, activityId); activity && !sourceVariable.empty())
        GetFlowchart()->SetValue(sourceVariable, activity->exclusions.AppearDateRange().EndDate());
    Continue();
}

void SetActivityStartAppearDate::Load(eng::Properties& p) {
    activityId = p.Int("activityId");
    ReadMode(p, "mode", mode, 3);
    showAlertDialog = p.Bool("showAlertDialog", true);
    sourceVariable = p.Text("sourceVariable");
}
void SetActivityStartAppearDate::GetReferences(eng::FlowchartReferences& references) const {
    AddVariable(references, sourceVariable);
}

// Replaces the start of the appear range and keeps its end. Custom takes the start from the
// variable, NeverAgain moves it to the latest possible date, and the remaining mode uses the
// earliest.
void SetActivityStartAppearDate::OnEnter() {
    if (NActivityData* activity = Activity(*this, activityId)) {
        // Doubles as the fallback for Custom: if the variable gives no date, the range is open
        // from the beginning.
        eng::DateTime start = eng::DateTime::MinValue();
        if (mode == AppearMode::Custom) start = DateOf(*this, sourceVariable, start);
        else if (mode == AppearMode::NeverAgain) start = eng::DateTime::MaxValue();
        // The range is set as a whole, so the current end must be read back and passed along, or
        // it would be lost.
        activity->exclusions.AppearDateRange(NDateRange(start, activity->exclusions.AppearDateRange().EndDate()));
        if (showAlertDialog) {
            const std::string id = std::to_string(activityId);
            // Both entries are stored per activity, with the id appended to the prefix. They are
            // written in every mode, including NeverAgain, as long as showAlertDialog is on.
            eng::PlayerPrefs::SetInt(AlertKeyPrefix + id, 1);
            eng::PlayerPrefs::SetString(AlertDateKeyPrefix + id, eng::DateTime::MinValue().ToString("G"));
        }
        // The date alone does not touch the scene's runtime data, so an activity that shall not
        // return is also taken off the priority list. An activity without a scene has no such list
        // to clear.
        if (mode == AppearMode::NeverAgain && activity->scene) activity->scene->runtimeData.RemovePriorityActivities({activityId});
    }
    Continue();
}

void SetActivityEndAppearDate::Load(eng::Properties& p) {
    activityId = p.Int("activityId");
    ReadMode(p, "mode", mode, 2);
    sourceVariable = p.Text("sourceVariable");
}
void SetActivityEndAppearDate::GetReferences(eng::FlowchartReferences& references) const {
    AddVariable(references, sourceVariable);
}

// Counterpart of the start command: the start is kept and the end replaced. A mode other than
// Custom, or a variable without a date, leaves the range open-ended at the latest possible date.
void SetActivityEndAppearDate::OnEnter() {
    if (NActivityData* activity = Activity(*this, activityId)) {
        const eng::DateTime end =
            mode == AppearMode::Custom ? DateOf(*this, sourceVariable, eng::DateTime::MaxValue()) : eng::DateTime::MaxValue();
        activity->exclusions.AppearDateRange(NDateRange(activity->exclusions.AppearDateRange().StartDate(), end));
    }
    Continue();
}

void ResetAppearDate::Load(eng::Properties& p) { activityId = ReadIds(p, "activityId"); }

void ResetAppearDate::OnEnter() {
    // Works by id alone, without the database lookup, so an unknown id logs no warning here.
    for (int32_t id : activityId) NActivitiesAppearDates::RemoveSetDate(id, true);
    Continue();
}

void ResetOverwrittenWaitActivity::Load(eng::Properties& p) { activityId = p.Int("activityId"); }

void ResetOverwrittenWaitActivity::OnEnter() {
    NSceneController::RuntimeData::OverwrittenWaitActivity::ResetData();
    Continue();
}

// ---- Scene ---------------------------------------------------------------------------------------

void HideActivity::Load(eng::Properties& p) { activityId = p.Int("activityId"); }

void HideActivity::OnEnter() {
    // Only the object in the scene is switched off; the activity's data and dates stay as they
    // are. An activity that does not stand in the scene is passed over.
    if (NActivityController* controller = InScene(activityId)) controller->gameObject()->SetActive(false);
    Continue();
}

void ChangeToScene::Load(eng::Properties& p) {
    _sceneID = p.Int("_sceneID");
    _Activities = ReadIds(p, "_Activities");
}

void ChangeToScene::OnEnter() {
    // An empty or absent list is handed on as no list at all, not as a list with zero entries.
    if (!_Activities.empty()) {
        eng::Log::Info("Change scene WITH activities");
        for (int32_t id : _Activities) eng::Log::Info("activity: " + std::to_string(id));
        NSceneManager::ChangeToScene(_sceneID, _Activities);
    } else {
        eng::Log::Info("Change scene WITHOUT activities");
        NSceneManager::ChangeToScene(_sceneID, std::nullopt);
    }
    Continue();
}

// ---- Tutorial ------------------------------------------------------------------------------------

std::map<std::string, TutorialComponentRegistry::Kind, std::less<>>& TutorialComponentRegistry::Kinds() {
    // Created on the first call, so the map is ready even for code that registers a kind during
    // static initialisation, whatever the order of the source files.
    static std::map<std::string, Kind, std::less<>> kinds;
    return kinds;
}

// Finds the live component of the kind and runs the named operation on it. The result is false,
// with an error logged, if the kind is not registered, has no live object or lacks the operation;
// the first two share one message.
bool TutorialComponentRegistry::Call(std::string_view kind, std::string_view operation) {
    const auto found = Kinds().find(kind);
    eng::Component* live = found != Kinds().end() ? found->second.findLive() : nullptr;
    if (!live) {
        eng::Log::Error("There's no object in the scene of the type " + std::string(kind));
        return false;
    }
    // Reading found is valid here, because a live component can only have come from a registered
    // kind.
    const auto call = found->second.operations.find(operation);
    if (call == found->second.operations.end()) {
        eng::Log::Error("The type " + std::string(kind) + " has no operation " + std::string(operation) +
                        " that a flowchart may call");
        return false;
    }
    call->second(*live);
    return true;
}

// Drops the registrations themselves, so calls fail until the kinds are registered again.
void TutorialComponentRegistry::ResetForTests() { Kinds().clear(); }

void CallTutorialBlockFunction::Load(eng::Properties& p) {
    delay = p.Float("delay", 0.f);
    blockType = p.Text("blockType");
    blockFunction = p.Text("blockFunction");
}

std::string CallTutorialBlockFunction::GetSummary() const {
    return blockType.empty() ? eng::Command::GetSummary() : blockType + ": " + blockFunction;
}

void CallTutorialBlockFunction::OnEnter() {
    // Continue may run further commands and even end the flowchart, so a reference is taken first
    // and tested afterwards. The routine belongs to the flowchart and is not started if that is
    // gone.
    const eng::Ref<eng::Flowchart> owner(GetFlowchart());
    Continue();
    if (owner) owner->StartRoutine(Run(this, delay, blockType, blockFunction));
}

// The names are taken by value, because the routine may resume after the delay, when the caller's
// strings could have changed or gone.
eng::Routine CallTutorialBlockFunction::Run(CallTutorialBlockFunction* /*command*/, float delay, std::string kind,
                                           std::string operation) {
    // A delay of 0 skips the wait entirely instead of waiting for zero seconds.
    if (delay != 0.f) co_await eng::WaitForSeconds{delay};
    TutorialComponentRegistry::Call(kind, operation);
}

void SetTutorialBlockState::Load(eng::Properties& p) {
    delay = p.Float("delay", 0.f);
    // The key is not checked against a range here; one without a tutorial step shows up as a
    // warning in Run.
    key = static_cast<TutorialKeys>(p.Int("key", 0));
    ReadMode(p, "state", state, 2);
}

void SetTutorialBlockState::OnEnter() {
    // Same order as in CallTutorialBlockFunction: hold the flowchart, continue, then start the
    // routine only if it still exists.
    const eng::Ref<eng::Flowchart> owner(GetFlowchart());
    Continue();
    if (owner) owner->StartRoutine(Run(delay, key, state));
}

eng::Routine SetTutorialBlockState::Run(float delay, TutorialKeys key, BlockState state) {
    if (delay != 0.f) co_await eng::WaitForSeconds{delay};
    // Fetched after the delay, so the steps are those that exist when the change is made, not when
    // the command was entered.
    const std::map<TutorialKeys, TutorialBlock*> blocks = TutorialManager::Blocks();
    const auto found = blocks.find(key);
    // A key that is listed with a null step is treated like a key that is not listed.
    if (found == blocks.end() || !found->second) {
        eng::Log::Warning("No tutorial step has the key " + std::to_string(static_cast<int>(key)) + "; nothing changes");
        co_return;
    }
    // ReadMode admits two states, so whatever is not Finish triggers the step.
    if (state == BlockState::Finish) found->second->Finish(false);
    else found->second->Trigger({}, {});
}

}  // namespace bm
