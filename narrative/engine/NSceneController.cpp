/*
 * Turns a scene record into live objects and decides which activities they show. Load builds the
 * root objects and the controller copy, then DoLoad picks the activities: a saved wait activity
 * wins outright, otherwise NActivitiesFilter selects, with the shared random block set up first,
 * and GenerateActivities makes the copies. The static half below serves that choice: the hourly
 * seed, whose change resets each scene's selection state, and the wait activity, a saved record
 * cached as an id. That cache is read again only after something marks it stale, so code that
 * writes the record must mark it.
 */
#include "narrative/engine/NSceneController.h"

#include <algorithm>
#include <memory>

#include "framework/clock/NTimeManager.h"
#include "framework/save/PersistentVariable.h"
#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NInteractionController.h"
#include "narrative/engine/NSceneData.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/QuarnRandom.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "services/Quarn.h"
#include "services/TransitionController.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {
namespace {

using Ids = NSceneController::Ids;
using Activities = NSceneController::Activities;
using Wait = NSceneController::RuntimeData::OverwrittenWaitActivity;

// A function-local static is built at the first call, so the variable does not depend on the order
// in which globals of different source files are set up.
const PersistentVariable<std::string>& WaitVariable() {
    static const PersistentVariable<std::string> variable{Wait::Guid, "Activities", "OverwrittenWaitActivity"};
    return variable;
}

// The cached id of the wait activity. 0 stands for none, so an activity with id 0 could not serve
// as one.
int32_t& WaitActivityId() {
    static int32_t id = 0;
    return id;
}

// Callers must handle nullptr: a root or scene object is left out and the rest goes on, while a
// missing controller ends the load.
eng::GameObject* Make(const eng::LazyTemplate& prefab, const std::string& what, const NSceneData& scene) {
    std::shared_ptr<const eng::Template> t = prefab.Get();
    if (!t) {
        eng::Log::Error("The narrative scene " + scene.dataName + " names a " + what + " template that does not load (\"" +
                        prefab.Path() + "\"); it is skipped");
        return nullptr;
    }
    return eng::Instantiate(*t);
}

// From a regeneration date to the first full hour after it; the date's fraction of a second stays.
eng::TimeSpan ToNextFullHour(const eng::DateTime& last) {
    // A date of 10:25:30 gives 60 min - 25 min - 30 s = 34 min 30 s, which ends at 11:00:00. A
    // date exactly on the hour gives a whole hour, not zero.
    return eng::TimeSpan::FromHours(1) - eng::TimeSpan::FromMinutes(last.Minute()) - eng::TimeSpan::FromSeconds(last.Second());
}

}  // namespace

NSceneController* NSceneController::Load(NSceneData& scene) { return Load(scene, std::nullopt, false); }

NSceneController* NSceneController::Load(NSceneData& scene, std::optional<Ids> overwrittenIds, bool onlyOverwritten) {
    std::vector<eng::Ref<eng::GameObject>> roots;
    for (const eng::LazyTemplate& prefab : scene.sceneRootObjects) {
        eng::GameObject* root = Make(prefab, "root object", scene);
        if (!root) continue;
        for (NSceneRootObject* r : root->GetComponents<NSceneRootObject>()) r->sceneData = &scene;
        roots.emplace_back(root);
    }
    eng::GameObject* made = Make(scene.sceneController, "controller", scene);
    NSceneController* controller = made ? made->GetComponent<NSceneController>() : nullptr;
    if (!controller) {
        // Here the template loaded but lacks the component, so its copy has to go too. When Make
        // gave nullptr it has already logged the reason.
        if (made) {
            eng::Log::Error("The controller template of the narrative scene " + scene.dataName +
                            " has no NSceneController; the scene is not built");
            eng::Destroy(made);
        }
        // Without a controller nothing would hold these roots for a later Unload, so they are
        // destroyed now.
        for (auto& root : roots)
            if (root) eng::Destroy(root.Get());
        return nullptr;
    }
    // These must be set before DoLoad, because GenerateActivities puts the copies under
    // `activitiesRoot`.
    controller->sceneData = &scene;
    controller->generatedRootObjects = std::move(roots);
    controller->activitiesRoot = eng::Ref<eng::GameObject>(eng::GameObject::Create("Activities"));
    return controller->DoLoad(scene, std::move(overwrittenIds), onlyOverwritten);
}

NSceneController* NSceneController::DoLoad(NSceneData& scene, std::optional<Ids> overwrittenIds, bool onlyOverwritten) {
    std::optional<Activities> activities;
    // A wait activity bypasses the filter and the random block: the scene shows it together with
    // its overwritten activities, and the scene's stored selection state is neither read nor
    // changed.
    if (NActivityData* wait = RuntimeData::OverwrittenWaitActivity::ActivityData()) {
        Activities shown{wait};
        for (NActivityData* linked : wait->exclusions.OverwrittenActivities())
            if (linked) shown.push_back(linked);
        activities = std::move(shown);
    } else {
        NSceneRuntimeData& state = scene.runtimeData;
        // With `onlyOverwritten` the stored choice is dropped and the caller's ids go to the
        // selection as given. Otherwise the ids are handed to the stored state, whose own list
        // replaces the argument further down.
        if (onlyOverwritten) state.ClearActivitiesData();
        else if (overwrittenIds) state.InsertOverwrittenActivities(*overwrittenIds);
        // The check stores a block, so the dereference below has one even if a scene loads before
        // RuntimeData::Initialize has run.
        if (!QuarnRandom::GetBlock(ActivitiesRandomBlockKey)) RuntimeData::CheckForSeedRegeneration(false);
        QuarnRandom::Block& block = *QuarnRandom::GetBlock(ActivitiesRandomBlockKey);
        NSceneController* current = NSceneManager::CurrentScene();
        // Fresh means that no scene or another scene is current. A fresh load sets the block to
        // the step this scene has stored, while a reload of the current scene stores the block's
        // last step, so the step is copied in opposite directions.
        const bool fresh = current == nullptr || current->SceneId() != scene.id;
        if (fresh) block.SetSeedStep(state.SeedStepSinceLastLoad());
        else state.SeedStepSinceLastLoad(block.LastStep());
        if (!onlyOverwritten) overwrittenIds = state.OverwrittenActivities();
        activities = SelectActivities(scene, overwrittenIds, onlyOverwritten);
        // Ids loaded without a reload are kept apart from the selection above, so entering the
        // scene again merges them in. A selection without a value counts as an empty list here.
        if (fresh && state.HasOverwrittenActivitiesWithoutRandom()) {
            NActivitiesFilter merge(scene, state.OverwrittenActivitiesWithoutRandom(), false);
            Activities removed;
            activities = merge.Filter(activities.value_or(Activities{}), removed);
        }
    }
    GenerateActivities(activities);
    return this;
}

std::optional<Activities> NSceneController::SelectActivities(NSceneData& scene, std::optional<Ids> overwrittenIds,
                                                             bool onlyOverwritten) {
    NActivitiesFilter filter(scene, std::move(overwrittenIds), true);
    return filter.AutomaticFilter(onlyOverwritten);
}

void NSceneController::Unload() {
    for (auto& root : generatedRootObjects)
        if (root) eng::Destroy(root.Get());
    UnloadSceneObjects();
    // The list is passed by value, which matters: UnloadActivities erases from the member while it
    // walks its argument.
    UnloadActivities(generatedActivityControllers);
}

void NSceneController::UnloadSceneObjects() {
    for (NSceneObject* object : generatedSceneObjects)
        if (object) eng::Destroy(object->gameObject());
    generatedSceneObjects.clear();
}

// Only makes the copies. They belong to no controller until the caller hands them to
// SetGeneratedSceneObjects, which is what lets Unload destroy them.
std::vector<NSceneObject*> NSceneController::GenerateSceneObjects(NSceneData& scene) {
    std::vector<NSceneObject*> objects;
    for (const eng::LazyTemplate& prefab : scene.sceneObjects) {
        eng::GameObject* made = Make(prefab, "scene object", scene);
        if (!made) continue;
        NSceneObject* object = made->GetComponent<NSceneObject>();
        if (!object) {
            eng::Log::Error("The scene object template \"" + prefab.Path() + "\" of the narrative scene " + scene.dataName +
                            " has no NSceneObject; it is skipped");
            eng::Destroy(made);
            continue;
        }
        object->sceneData = &scene;
        objects.push_back(object);
    }
    return objects;
}

// Replaces the list without destroying the objects it held.
void NSceneController::SetGeneratedSceneObjects(const std::vector<NSceneObject*>& objects) { generatedSceneObjects = objects; }

// Adds to what is already shown instead of clearing first, so SwapActivities can use it for a
// partial change. An activity that fails on the way enters neither list.
void NSceneController::GenerateActivities(const std::optional<Activities>& activities) {
    if (!activities) return;
    for (NActivityData* activity : *activities) {
        if (!activity) continue;
        std::shared_ptr<const eng::Template> prefab = activity->ActivityController();
        if (!prefab) {
            eng::Log::Error("The activity " + activity->FullDataName() + " has no object template (\"" +
                            activity->activityControllerPrefabPathInResources + "\"); it is not shown");
            continue;
        }
        NActivityController* controller = NActivityController::GenerateInstance(*prefab, activitiesRoot.Get());
        if (!controller) continue;
        // A copy that already carries its data keeps it. Otherwise the data is set before Init, so
        // the interaction controller can already reach it there.
        if (controller->data == nullptr) {
            controller->data = activity;
            if (controller->interactionController) controller->interactionController->Init();
        }
        const NNarrativeActivityExclusions& rules = activity->exclusions;
        // Showing an activity clears its recently-changed mark unless it is prioritized with a
        // later trigger. Prioritized with Interaction, it keeps the mark here; with Appearing, or
        // without priority, the mark is cleared and saved.
        if (!rules.PrioritizeWhenAppearDateChange() ||
            rules.PriorityRemoveTriggerType() == ActivityPriorityRemoveTrigger::Appearing)
            rules.AppearDateRecentlyChanged(false);
        generatedActivityControllers.push_back(controller);
        generatedActivities.push_back(activity);
    }
}

void NSceneController::UnloadActivities(std::vector<NActivityController*> controllers) {
    for (NActivityController* controller : controllers) {
        if (!controller) continue;
        auto it = std::find(generatedActivityControllers.begin(), generatedActivityControllers.end(), controller);
        if (it != generatedActivityControllers.end()) generatedActivityControllers.erase(it);
        // Data() is read before the object is destroyed. One entry is erased per controller, so a
        // second copy of the same activity keeps its own.
        auto at = std::find(generatedActivities.begin(), generatedActivities.end(), controller->Data());
        if (at != generatedActivities.end()) generatedActivities.erase(at);
        if (focusedActivity.Get() == controller) focusedActivity = eng::Ref<NActivityController>();
        eng::Destroy(controller->gameObject());
    }
}

// Stores the ids as loaded without reload and answers the ids the merge with them pushes out.
Ids NSceneController::StoreAndMergeWithoutRandom(const Ids& ids) {
    // Storing the ids lets a later fresh load merge them again. The callers have checked
    // `sceneData`, and of the merge only the removed activities matter, not the filtered list.
    sceneData->runtimeData.OverwrittenActivitiesWithoutRandom(ids);
    NActivitiesFilter merge(*sceneData, ids, false);
    Activities removed;
    merge.Filter(generatedActivities, removed);
    Ids removedIds;
    for (NActivityData* a : removed) removedIds.push_back(a->id);
    return removedIds;
}

// Ids are resolved only now, so a controller that has gone since the list was made, or an id the
// database does not know, is skipped.
void NSceneController::SwapActivities(const Ids& removedIds, const Ids& ids) {
    std::vector<NActivityController*> leaving;
    for (int32_t id : removedIds)
        if (NActivityController* c = GetGeneratedActivityControllerById(id)) leaving.push_back(c);
    UnloadActivities(leaving);
    Activities arriving;
    for (int32_t id : ids)
        if (NActivityData* a = NActivityDatabase::GetActivityById(id)) arriving.push_back(a);
    GenerateActivities(arriving);
}

void NSceneController::LoadActivitiesWithoutReload(const Ids& ids) {
    if (!sceneData) return;
    const Ids removedIds = StoreAndMergeWithoutRandom(ids);
    TransitionController* transitions = Quarn::Transitions();
    // With no transition service the swap is done before the call returns.
    if (!transitions) {
        SwapActivities(removedIds, ids);
        return;
    }
    // The callback may run after the controller or the fader is gone, so it holds Refs and tests
    // them, and it copies the id lists because the caller's vector may no longer exist. The
    // fade-out does not depend on the controller, so it still starts if the scene was unloaded
    // during the fade.
    eng::Ref<NSceneController> self(this);
    eng::Ref<TransitionController> fader(transitions);
    transitions->FadeIn(1.f, [self, fader, removedIds, ids] {
        if (fader) fader->FadeOut(0.5f);
        if (self) self->SwapActivities(removedIds, ids);
    });
}

void NSceneController::LoadAcitivitiesWithoutTransition(const Ids& ids) {
    if (!sceneData) return;
    SwapActivities(StoreAndMergeWithoutRandom(ids), ids);
}

int32_t NSceneController::SceneId() const { return sceneData ? sceneData->id : 0; }

NActivityController* NSceneController::GetGeneratedActivityControllerById(int32_t id) const {
    for (NActivityController* c : generatedActivityControllers)
        if (c && c->Id() == id) return c;
    return nullptr;
}

NActivityData* NSceneController::GetGeneratedActivityDataById(int32_t id) const {
    for (NActivityData* a : generatedActivities)
        if (a && a->id == id) return a;
    return nullptr;
}

NActivityController* NSceneController::GetGeneratedActivityControllerByCharacterName(const std::string& name) const {
    for (NActivityController* c : generatedActivityControllers) {
        // The cast gives nullptr for activities that are not character activities, which drops
        // them from the search.
        auto* character = c ? dynamic_cast<NCharacterActivityData*>(c->Data()) : nullptr;
        if (character && character->HasQuarnCharacter(name)) return c;
    }
    return nullptr;
}

// An id that is not shown leaves the present focus as it is.
void NSceneController::SetFocusedActivityById(int32_t id) {
    if (NActivityController* c = GetGeneratedActivityControllerById(id)) focusedActivity = eng::Ref<NActivityController>(c);
}

void NSceneController::SetFocusedActivityByName(const std::vector<std::string>& names) {
    const bool anyCharacter = std::any_of(generatedActivityControllers.begin(), generatedActivityControllers.end(),
                                          [](NActivityController* c) {
                                              return c && dynamic_cast<NCharacterActivityData*>(c->Data()) != nullptr;
                                          });
    // With no character activity shown the focus is cleared, but if there are some and no name
    // matches, the old focus stays. The order of `names` is the priority: for {"A", "B"} with only
    // B shown, B gets the focus.
    if (!anyCharacter) {
        focusedActivity = eng::Ref<NActivityController>();
        return;
    }
    for (const std::string& name : names) {
        if (NActivityController* c = GetGeneratedActivityControllerByCharacterName(name)) {
            focusedActivity = eng::Ref<NActivityController>(c);
            return;
        }
    }
}

// ---- Runtime data --------------------------------------------------------------------------------

int32_t NSceneController::RuntimeData::GenerationSeed() {
    auto block = QuarnRandom::GetBlock(ActivitiesRandomBlockKey);
    return block ? block->Seed() : 0;
}

eng::TimeSpan NSceneController::RuntimeData::LeftTimeForGeneration() {
    auto block = QuarnRandom::GetBlock(ActivitiesRandomBlockKey);
    return block ? block->LeftTimeForRegeneration() : eng::TimeSpan::Zero();
}

void NSceneController::RuntimeData::Initialize() {
    Initialized = true;
    CheckForSeedRegeneration(false);
}

void NSceneController::RuntimeData::RegenerateSeed() { CheckForSeedRegeneration(true); }

// Each call builds a new block, which reports through `reached` whether a new seed was due. A
// forced call passes a zero span, a normal one the time from the stored date to the next full
// hour.
void NSceneController::RuntimeData::CheckForSeedRegeneration(bool force) {
    bool reached = false;
    std::shared_ptr<QuarnRandom::Block> block =
        force ? std::make_shared<QuarnRandom::Block>(ActivitiesRandomBlockKey, eng::TimeSpan::Zero(), reached)
              : std::make_shared<QuarnRandom::Block>(ActivitiesRandomBlockKey, QuarnRandom::Block::SpanFromDate(ToNextFullHour),
                                                     reached);
    // The span was worked out from the seed's old date; a new seed's hour ends on its own date, or the
    // reload check would wait past the hour the next build already counts as over.
    if (reached && !force) block->TimeBetweenRegeneration(ToNextFullHour(block->LastRegenerationDate()));
    QuarnRandom::SetBlock(block);
    // Written at each check, so a later check within the same hour sets it back to false.
    SeedChangedInLastLoad = reached;
    if (!reached) return;
    for (const auto& scene : NActivityDatabase::Scenes())
        if (scene) scene->runtimeData.ResetData(force);
}

void NSceneController::RuntimeData::ResetForTests() {
    Initialized = false;
    SeedChangedInLastLoad = false;
    State::ResetForTests();
    OverwrittenWaitActivity::ResetForTests();
}

std::optional<Wait::Data> Wait::SavedData() {
    const std::string text = WaitVariable().Value();
    // A text emptied by ResetData reads the same as a record that was never saved.
    if (text.empty()) return std::nullopt;
    StoredRecord<Data> stored = ReadStoredRecord<Data>(text, "OverwrittenWaitActivity.Unreadable", "OverwrittenWaitActivity");
    return stored.record;
}

void Wait::SavedData(const std::optional<Data>& data) {
    // Without a value nothing is written and the stored text stays; ResetData is what empties it.
    // The cache is marked stale in both cases.
    if (data) WaitVariable().Value(eng::RecordJson::ToJson(*data));
    needsDataUpdate = true;
}

// A restored save (a cloud copy kept, a snapshot) or a database read again: the record is read anew.
static void WatchForAnotherSave() {
    static eng::Subscription restored;
    static const eng::Subscription replaced =
        NActivityDatabase::OnReplaced().Subscribe([] { Wait::ForgetCachedRecord(); });
    // Made again at each read: a reset of the save store forgets its listeners.
    restored = SaveManager::OnSaveRestoreBackUp().Subscribe([] { Wait::ForgetCachedRecord(); });
}

void Wait::ForgetCachedRecord() {
    needsDataUpdate = true;
    WaitActivityId() = 0;
}

void Wait::UpdateData() {
    // Flag and id are cleared first, so each early return below leaves "no wait activity" as the
    // cached answer until the next mark.
    needsDataUpdate = false;
    WaitActivityId() = 0;
    WatchForAnotherSave();
    const std::optional<Data> saved = SavedData();
    if (!saved) return;
    NActivityData* activity = NActivityDatabase::GetActivityById(saved->id);
    if (!activity) return;
    // While `end` is false the record holds whatever the date says. Once it is set, a range ending
    // at 12:00 still counts at 11:59 but not at 12:00. The date is compared only here, not at each
    // ActivityData call.
    if (saved->end && !(activity->exclusions.AppearDateRange().EndDate() > NTimeManager::CurrentTime())) return;
    WaitActivityId() = saved->id;
}

NActivityData* Wait::ActivityData() {
    if (needsDataUpdate) UpdateData();
    // Looked up each time, so a reloaded database is never read through an old record.
    return WaitActivityId() ? NActivityDatabase::GetActivityById(WaitActivityId()) : nullptr;
}

bool Wait::Overwrite(int32_t activityId, eng::TimeSpan duration) {
    // The clock is read once, so the range is exactly `duration` long.
    const eng::DateTime now = NTimeManager::CurrentTime();
    return Overwrite(activityId, now, now + duration);
}

bool Wait::Overwrite(int32_t activityId, const eng::DateTime& start, const eng::DateTime& end) {
    NActivityData* activity = NActivityDatabase::GetActivityById(activityId);
    // A refused id returns before the date range and the saved record are touched, so an earlier
    // wait activity stays in force.
    if (!activity || activity->exclusions.AppearModeType() != ActivityAppearMode::OnlyShowThis) {
        eng::Log::Error("Activity " + std::to_string(activityId) +
                        " doesn't has AppearMode set to OnlyShowThis, set first them for overwrite as wait activity.");
        return false;
    }
    activity->exclusions.AppearDateRange(NDateRange(start, end));
    SavedData(Data{activityId, false});
    return true;
}

void Wait::EndOverwrite() {
    // The record is marked as ending, not removed, so the activity can stay until its end date;
    // ResetData drops it without waiting for that.
    if (NActivityData* activity = ActivityData()) SavedData(Data{activity->id, true});
}

void Wait::ResetData() {
    WaitVariable().Value(std::string());
    needsDataUpdate = true;
}

eng::TimeSpan Wait::LeftWaitTime() {
    NActivityData* activity = ActivityData();
    if (!activity) return eng::TimeSpan::Zero();
    // An end at 12:00 gives 40 minutes at 11:20 and zero at 12:05. Zero does not prove that no
    // wait activity is set, since a record not yet marked as ending outlasts its date.
    const eng::TimeSpan left = activity->exclusions.AppearDateRange().EndDate() - NTimeManager::CurrentTime();
    return left > eng::TimeSpan::Zero() ? left : eng::TimeSpan::Zero();
}

void Wait::ResetForTests() {
    needsDataUpdate = true;
    WaitActivityId() = 0;
}

}  // namespace bm
