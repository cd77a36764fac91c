/*
 * Keeps the scenes by id, shows one at a time and tells listeners about each load. A change
 * request checks the id, unloads the scene shown and goes to DoChangeToScene, which makes the
 * decoration objects, calls the load-start listeners, builds the controller and hands it to
 * Replace before OnSceneLoadEnd fires. Shared state sits behind S(), and lookups by id go through
 * Registry(), which refills the map after the activity database was replaced. The game manager at
 * the end fills the registry and asks for timed reloads.
 */
#include "narrative/engine/NSceneManager.h"

#include <algorithm>

#include "framework/clock/NTimeManager.h"
#include "framework/save/DatesManager.h"
#include "framework/save/SaveManager.h"
#include "framework/utils/AnalyticsEvents.h"
#include "narrative/CameraDrag.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneData.h"
#include "narrative/engine/NRegionDatabase.h"
#include "narrative/engine/NSceneObject.h"
#include "narrative/engine/NStageController.h"
#include "narrative/engine/QuarnRandom.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Ref.h"
#include "services/Quarn.h"
#include "services/TransitionController.h"

namespace bm {
namespace {

using Ids = NSceneManager::Ids;

struct State {
    std::map<int, NSceneData*> scenes;
    eng::Ref<NSceneController> current;
    int currentId = 0;   // kept apart, so a destroyed controller still tells a reload from a change
    std::vector<std::pair<eng::EventHandle, NSceneManager::OnSceneLoadStartDelegate>> loadStart;
    eng::EventHandle nextHandle = 1;
    eng::Subscription replaced;   // the activity database read again
    bool refill = false;          // the registry was filled from a database since replaced
};

void LetGoOfTheDatabase();

// Subscribes on first use, when the state is made; a database replaced before then needs no
// handling, as no record pointer is held yet.
State& S() {
    static State state = [] {
        State made;
        made.replaced = NActivityDatabase::OnReplaced().Subscribe(LetGoOfTheDatabase);
        return made;
    }();
    return state;
}

// The registry and the scene shown, the hour's block and the wait activity's cache live for a process.
[[maybe_unused]] const bool processStateReset = eng::ProcessState::AddReset("bm::NSceneManager", [] {
    NSceneManager::ResetForTests();
    NSceneController::RuntimeData::ResetForTests();
    QuarnRandom::ResetForTests();
});

// Walks the database, not the registry, so it also lists scenes whose controller template does not
// load. Null records are skipped, and emplace keeps the first of two scenes with one id that both
// pass the test.
std::map<int, NSceneData*> FirstPerId(const std::function<bool(const NSceneData&)>& keep) {
    std::map<int, NSceneData*> found;
    for (const auto& scene : NActivityDatabase::Scenes())
        if (scene && keep(*scene)) found.emplace(scene->id, scene.get());
    return found;
}

CameraDrag* Drag() { return Quarn::CameraDrag<CameraDrag>(); }

void InitializeCamera(NSceneController* controller) {
    CameraDrag* drag = Drag();
    if (drag && controller && controller->SceneData()) drag->Initialize(controller->SceneData()->cameraSettings);
}

void DestroyScene(NSceneController* controller) {
    if (!controller) return;
    if (controller->activitiesRoot) eng::Destroy(controller->activitiesRoot.Get());
    eng::Destroy(controller->gameObject());
}

// The registry and the scene shown point into the database being replaced: the registry is filled
// again from the new records on its next use, and a scene built from the old ones is taken down (its
// id still tells a reload from a change).
void LetGoOfTheDatabase() {
    State& s = S();
    // Stays set across two replacements in a row: the second finds the map already empty, but the
    // refill is still owed. A registry never filled leaves it false.
    s.refill = s.refill || !s.scenes.empty();
    s.scenes.clear();
    if (NSceneController* shown = s.current.Get()) {
        const std::vector<NActivityController*> activities = shown->GeneratedActivityControllers();
        shown->Unload();
        // Their objects go at the end of the frame; until then they name no record.
        for (NActivityController* activity : activities)
            if (activity) activity->data = nullptr;
        shown->generatedActivities.clear();
        shown->sceneData = nullptr;
        DestroyScene(shown);
    }
    s.current = eng::Ref<NSceneController>();
    NSceneController::RuntimeData::State::RandomActivitiesSceneObjectExcluder = nullptr;
}

// The registry as filled from the database loaded now.
std::map<int, NSceneData*>& Registry() {
    if (S().refill) {
        S().refill = false;
        NSceneManager::Initialize();
    }
    return S().scenes;
}

}  // namespace

eng::Event<NSceneController*, const std::optional<Ids>&> NSceneManager::OnSceneLoadEnd;
eng::Event<> NSceneManager::OnSceneIsReady;

// Adds to the registry without clearing it, so a repeated call keeps the entries there and only
// tries ids still absent. Of two records with id 7 the first whose controller template loads is
// kept: a failing one is skipped before it can take the id.
void NSceneManager::Initialize() {
    S().refill = false;
    for (const auto& scene : NActivityDatabase::Scenes()) {
        if (!scene || S().scenes.count(scene->id)) continue;
        if (!scene->sceneController.Get()) {
            eng::Log::Error("The narrative scene " + scene->dataName + " names a controller template that does not load (\"" +
                            scene->sceneController.Path() + "\"); it is left out");
            continue;
        }
        S().scenes.emplace(scene->id, scene.get());
    }
    // The region list is the designers' own; a scene naming a region it lacks still loads.
    if (!NRegionDatabase::Exist()) return;
    if (const NRegionDatabase* regions = NRegionDatabase::Instance())
        for (const auto& [id, scene] : S().scenes)
            if (!regions->HasRegion(scene->ownerRegion))
                eng::Log::Warning("The narrative scene " + std::to_string(id) + " names the region " +
                                  std::to_string(scene->ownerRegion) + ", which the region list lacks");
}

const std::map<int, NSceneData*>& NSceneManager::Scenes() {
    if (Registry().empty()) Initialize();
    return S().scenes;
}

NSceneController* NSceneManager::CurrentScene() { return S().current.Get(); }

// An unknown id is refused before anything is unloaded. With no scene shown the load runs at once,
// takes the focus and sends neither the SceneLoad event nor OnSceneIsReady; otherwise the work
// goes into a callback for the fade-in.
void NSceneManager::ChangeToScene(int sceneId, std::optional<Ids> forcedIds) {
    if (!Registry().count(sceneId)) {
        eng::Log::Error("Scene with id " + std::to_string(sceneId) + " not found.");
        return;
    }
    TransitionController* transitions = Quarn::Transitions();
    if (!CurrentScene()) {
        if (transitions) transitions->FadeOut(0.5f);
        DoChangeToScene(sceneId, std::move(forcedIds), true);
        return;
    }
    // The callback may run after this function has returned, so it holds its own copies of the ids
    // and asks again for the current scene and the transition controller.
    auto change = [sceneId, forcedIds] {
        SendSceneLoad(sceneId);
        if (sceneId == S().currentId)
            eng::Log::Warning("For load a scene with the same id of the current scene, use ReloadCurrentScene instead.");
        if (NSceneController* current = CurrentScene()) current->Unload();
        DoChangeToScene(sceneId, forcedIds, true);
        if (TransitionController* t = Quarn::Transitions()) t->FadeOut(0.5f);
        OnSceneIsReady.Invoke();
    };
    if (transitions) transitions->FadeIn(0.75f, change);
    else change();
}

// A reload is a change to the id already current. After a database replacement no scene is
// current, so this logs an error although currentId is still kept.
void NSceneManager::ReloadCurrentScene(std::optional<Ids> forcedIds) {
    if (!CurrentScene()) {
        eng::Log::Error("No scene to reload.");
        return;
    }
    ChangeToScene(S().currentId, std::move(forcedIds));
}

// Does the change within the call, without fades or OnSceneIsReady. With no scene shown, focus is
// turned on whatever the caller passed, so a first scene gets its camera set up.
void NSceneManager::ChangeToSceneWithoutTransition(int sceneId, std::optional<Ids> forcedIds, bool focus) {
    if (!Registry().count(sceneId)) {
        eng::Log::Error("Scene with id " + std::to_string(sceneId) + " not found.");
        return;
    }
    if (NSceneController* current = CurrentScene()) {
        SendSceneLoad(sceneId);
        if (sceneId == S().currentId)
            eng::Log::Warning("For load a scene with the same id of the current scene, use ReloadCurrentScene instead.");
        current->Unload();
    } else {
        focus = true;
    }
    DoChangeToScene(sceneId, std::move(forcedIds), focus);
}

void NSceneManager::ReloadCurrentSceneWithoutTransition(std::optional<Ids> forcedIds, bool focus) {
    if (!CurrentScene()) {
        eng::Log::Error("No scene to reload.");
        return;
    }
    ChangeToSceneWithoutTransition(S().currentId, std::move(forcedIds), focus);
}

void NSceneManager::SendSceneLoad(int sceneId) {
    // The count check keeps operator[] from inserting a null scene for an unknown id; such an id
    // is sent with region 0.
    NSceneData* scene = Registry().count(sceneId) ? Registry()[sceneId] : nullptr;
    AnalyticsEvents::SendEvent("SceneLoad", AnalyticsData{{"IDScene", sceneId},
                                                          {"Region", scene ? scene->ownerRegion : 0},
                                                          {"Automatic", CurrentScene() ? "False" : "True"}});
}

// The controller shown before stays current until the next is built, then it and its holder go.
void NSceneManager::Replace(NSceneController* next) {
    NSceneController* previous = CurrentScene();
    if (!next) return;   // the scene could not be built: the one before stays current
    S().current = eng::Ref<NSceneController>(next);
    // Taken from the controller, not from the request: asked for scene 3 while an overwritten wait
    // activity lives in scene 5, the manager ends up with 5 current.
    S().currentId = next->SceneId();
    if (previous != next) DestroyScene(previous);
}

// Builds the scene in one of two ways: an overwritten wait activity that has a scene wins over the
// requested id, otherwise the requested scene is built with its forced ids. Callers have already
// unloaded the scene shown.
void NSceneManager::DoChangeToScene(int sceneId, std::optional<Ids> forcedIds, bool focus) {
    RuntimeData::LastLoadedSceneDate(NTimeManager::CurrentTime());
    if (CameraDrag* drag = Drag()) drag->restrictPositionInsideBounds = true;
    NSceneController::RuntimeData::Initialize();
    NActivityData* wait = NSceneController::RuntimeData::OverwrittenWaitActivity::ActivityData();
    if (wait && wait->scene) {
        NSceneData& scene = *wait->scene;
        scene.runtimeData.OverwrittenActivities({});
        LastLoadedSceneId(scene.id);
        // The objects add themselves as load-start listeners in Awake, so they must exist before
        // the loop for this load to reach them. The loop walks a copy because a listener may add
        // or remove entries; one removed meanwhile is still called this round.
        std::vector<NSceneObject*> objects = NSceneController::GenerateSceneObjects(scene);
        for (const auto& [handle, listener] : std::vector(S().loadStart)) listener(scene.id, Ids{wait->id});
        NSceneController* controller = NSceneController::Load(scene, std::nullopt, false);
        Replace(controller);
        if (controller) {
            controller->SetGeneratedSceneObjects(objects);
            if (focus) controller->SetFocusedActivityById(wait->id);
        }
        if (CameraDrag* drag = Drag()) {
            drag->draggableDirection = CameraDrag::DragDirection::None;
            drag->RestrictPositionInsideBounds(false);
            if (focus) InitializeCamera(controller);
        }
        OnSceneLoadEnd.Invoke(CurrentScene(), forcedIds);
        return;
    }
    NSceneData* scene = Registry().count(sceneId) ? Registry()[sceneId] : nullptr;
    if (!scene) return;
    // Only an unlocked scene is remembered, so a locked one shown by request does not become the
    // last loaded scene; the call also renews the shuffle date.
    if (GetUnlockedScenes().count(sceneId)) LastLoadedSceneId(sceneId);
    std::vector<NSceneObject*> objects = NSceneController::GenerateSceneObjects(*scene);
    // These flags describe one load, so they are cleared before the new objects are asked. One
    // object answering true sets a flag; when two exclude random activities, the later one in the
    // list is stored as the excluder.
    SceneObjectLockingAutomaticDiaries = false;
    NSceneController::RuntimeData::State::RandomActivitiesExcluded = false;
    NSceneController::RuntimeData::State::RandomActivitiesSceneObjectExcluder = nullptr;
    for (NSceneObject* object : objects) {
        if (object->StopAutomaticDiaries()) SceneObjectLockingAutomaticDiaries = true;
        if (object->OnlyLoadOverwrittenActivities()) {
            NSceneController::RuntimeData::State::RandomActivitiesExcluded = true;
            NSceneController::RuntimeData::State::RandomActivitiesSceneObjectExcluder = object;
        }
    }
    if (CameraDrag* drag = Drag()) drag->draggableDirection = CameraDrag::DragDirection::All;
    // Each listener gets what the one before returned, in the order they were added: if the first
    // turns no ids into {4}, the second receives {4}. The final value goes to Load, the focus and
    // OnSceneLoadEnd.
    for (const auto& [handle, listener] : std::vector(S().loadStart)) forcedIds = listener(sceneId, forcedIds);
    NSceneController* controller =
        NSceneController::Load(*scene, forcedIds, NSceneController::RuntimeData::State::RandomActivitiesExcluded);
    Replace(controller);
    if (controller) {
        controller->SetGeneratedSceneObjects(objects);
        if (focus) {
            if (forcedIds && !forcedIds->empty()) controller->SetFocusedActivityById(forcedIds->front());
            else controller->SetFocusedActivityByName({FocusNames[0], FocusNames[1]});
            InitializeCamera(controller);
        }
    } else {
        // No controller took these objects over, so they are destroyed here.
        for (NSceneObject* object : objects) eng::Destroy(object->gameObject());
    }
    // Fires after a failed build too; CurrentScene() is then the scene before, or null.
    OnSceneLoadEnd.Invoke(CurrentScene(), forcedIds);
}

std::map<int, NSceneData*> NSceneManager::GetUnlockedScenes() {
    return FirstPerId([](const NSceneData& s) { return s.exclusions.IsUnlocked(); });
}

// No value means there is no scene shown to take a region from, which differs from an empty map.
// Locked scenes are included, and so is the shown scene's own id.
std::optional<std::map<int, NSceneData*>> NSceneManager::GetSameRegionScenes() {
    NSceneController* current = CurrentScene();
    if (!current || !current->SceneData()) return std::nullopt;
    return GetSameRegionScenes(current->SceneData()->ownerRegion);
}

std::map<int, NSceneData*> NSceneManager::GetSameRegionScenes(int region) {
    return FirstPerId([region](const NSceneData& s) { return s.ownerRegion == region; });
}

// A stored 0 counts as nothing saved yet, so scene 1 is returned and also stored, which sets the
// shuffle date as well.
int NSceneManager::LastLoadedSceneId() {
    const int id = eng::PlayerPrefs::GetInt(LastLoadedSceneKey, 0);
    if (id != 0) return id;
    LastLoadedSceneId(1);
    return 1;
}

void NSceneManager::LastLoadedSceneId(int sceneId) {
    DatesManager::UpdateDate(SceneShuffleDateName, NTimeManager::CurrentTime());
    eng::PlayerPrefs::SetInt(LastLoadedSceneKey, sceneId);
}

eng::DateTime NSceneManager::LastSceneShuffleDate() { return DatesManager::GetDate(SceneShuffleDateName); }

// Counts to the full hour after the last shuffle date, not sixty minutes from it. Last at 14:25:10
// gives 15:25:10 less 25 minutes and 10 seconds, so 15:00:00; at 14:50:00 ten minutes are left,
// and at 15:05:00 the negative difference becomes zero.
eng::TimeSpan NSceneManager::LeftTimeForSceneShuffle() {
    const eng::DateTime last = LastSceneShuffleDate();
    const eng::DateTime due = last + eng::TimeSpan::FromHours(1) - eng::TimeSpan::FromMinutes(last.Minute()) -
                              eng::TimeSpan::FromSeconds(last.Second());
    const eng::TimeSpan left = due - NTimeManager::CurrentTime();
    return left > eng::TimeSpan::Zero() ? left : eng::TimeSpan::Zero();
}

eng::DateTime NSceneManager::RuntimeData::LastLoadedSceneDate() {
    return SaveManager::GetPersistentVariable<eng::DateTime>(eng::Guid::Parse(LastLoadedSceneDateGuid).value(),
                                                             eng::DateTime::MinValue());
}

void NSceneManager::RuntimeData::LastLoadedSceneDate(const eng::DateTime& date) {
    SaveManager::SetPersistentVariable<eng::DateTime>(eng::Guid::Parse(LastLoadedSceneDateGuid).value(), date);
}

eng::EventHandle NSceneManager::AddOnSceneLoadStart(OnSceneLoadStartDelegate listener) {
    const eng::EventHandle handle = S().nextHandle++;
    S().loadStart.emplace_back(handle, std::move(listener));
    return handle;
}

void NSceneManager::RemoveOnSceneLoadStart(eng::EventHandle handle) {
    auto& list = S().loadStart;
    list.erase(std::remove_if(list.begin(), list.end(), [handle](const auto& e) { return e.first == handle; }), list.end());
}

// Lets go of the scene without destroying its objects. The handle counter is not reset, so a
// handle given out earlier cannot remove a listener added later.
void NSceneManager::ResetForTests() {
    S().scenes.clear();
    S().refill = false;
    S().current = eng::Ref<NSceneController>();
    S().currentId = 0;
    S().loadStart.clear();
    OnSceneLoadEnd.Clear();
    OnSceneIsReady.Clear();
    SceneObjectLockingAutomaticDiaries = false;
}

// ---- Entry ---------------------------------------------------------------------------------------

NGameManager* NGameManager::Instance() {
    if (!instance) instance = eng::GameObject::FindObjectOfType<NGameManager>(true);
    return instance;
}

NStageController* NGameManager::StageController() {
    NGameManager* manager = Instance();
    return manager ? manager->stageController.Get() : nullptr;
}

void NGameManager::Awake() {
    if (!instance) instance = this;
    eng::Application::targetFrameRate = 60;
    // Must come before Initialize, which loads each scene's controller template and so needs the
    // component types it names.
    RegisterNarrativeSceneTemplateTypes();
    NSceneManager::Initialize();
}

void NGameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void NGameManager::LoadSceneByID(int sceneId) { NSceneManager::ChangeToScene(sceneId); }

// True means the generation time had run out and a reload was asked for; with a transition the new
// scene may come only after the fade.
bool NGameManager::CheckForSceneReload() {
    if (!NSceneController::RuntimeData::Initialized ||
        NSceneController::RuntimeData::LeftTimeForGeneration() != eng::TimeSpan::Zero())
        return false;
    NSceneManager::ReloadCurrentScene();
    return true;
}

}  // namespace bm
