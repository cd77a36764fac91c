/*
 * Turns the designer JSON into scene and activity records and serves static lookups over the one
 * loaded database. Reading takes two passes: ReadScene and ReadActivity build the records and hand
 * their rules to a Linker, and Link then turns activity ids into pointers once the last scene has
 * been read. Bad entries are dropped one at a time, so the rest of the document still loads.
 * Lookups go through Instance, which loads on demand, and SetInstance swaps the database and tells
 * listeners while the old records still exist.
 */
#include "narrative/engine/NActivityDatabase.h"

#include <map>
#include <set>
#include <utility>

#include "narrative/dialogue/QuarnCharacter.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ValueJson.h"

namespace bm {

namespace {

// Returned by reference so that Instance can fill the slot and SetInstance can exchange it. As a
// function-local static it is built on first use, whatever the start-up order of other globals.
std::shared_ptr<NActivityDatabase>& Loaded() {
    static std::shared_ptr<NActivityDatabase> instance;
    return instance;
}

// Scenes returns a reference, so the "no database" case needs an empty list that outlives the
// call.
const std::vector<std::unique_ptr<NSceneData>>& NoScenes() {
    static const std::vector<std::unique_ptr<NSceneData>> none;
    return none;
}

// An integer member, `fallback` when it is absent or no integer.
int IntMember(const eng::Json& json, const char* key, int fallback) {
    // A number written as 3.0 or as the text "3" is no integer here and gives the fallback too.
    const auto found = json.find(key);
    return found != json.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

void Skip(const std::string& what) {
    eng::Log::Error("<color=red>The activity database skips " + what + "</color>");
}

// The member, when present and of the right kind; a member of another kind keeps `out` and warns.
template <class T>
void ReadMember(const eng::Json& json, const char* key, T& out, const std::string& where) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    try {
        // Conversion works on a copy, so a throw halfway through leaves `out` untouched. The copy
        // starts from the current value, so parts the conversion does not write keep it.
        T value = out;
        found->get_to(value);
        out = std::move(value);
    } catch (const std::exception&) {
        eng::Log::Warning("The activity database's " + where + " has an unreadable \"" + key + "\"; it is left out");
    }
}

// Each corner is read by itself: with only "max" in the data, `min` keeps the value it had. A
// member that is no object is passed over without a log line.
void ReadBounds(const eng::Json& json, const char* key, Bounds& bounds, const std::string& where) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_object()) return;
    ReadMember(*found, "min", bounds.min, where);
    ReadMember(*found, "max", bounds.max, where);
}

void ReadCameraSettings(const eng::Json& json, CameraSettings& camera, const std::string& where) {
    ReadMember(json, "position", camera.position, where);
    ReadMember(json, "rotation", camera.rotation, where);
    ReadMember(json, "cullingMask", camera.cullingMask, where);
    ReadMember(json, "fov", camera.fov, where);
    ReadMember(json, "nearClipPlane", camera.nearClipPlane, where);
    ReadMember(json, "farClipPlane", camera.farClipPlane, where);
    ReadMember(json, "boundsPlaneDepth", camera.boundsPlaneDepth, where);
    ReadMember(json, "focusTime", camera.focusTime, where);
    ReadMember(json, "focusTimeEaseModifier", camera.focusTimeEaseModifier, where);
    ReadMember(json, "draggableAxis", camera.draggableAxis, where);
    ReadBounds(json, "backMoveBounds", camera.backMoveBounds, where);
    ReadBounds(json, "frontMoveBounds", camera.frontMoveBounds, where);
}

// The dialogue characters named by the data by their record paths.
std::vector<eng::Ref<QuarnCharacter>> ReadCharacters(const eng::Json& json, const char* key, const std::string& where) {
    std::vector<eng::Ref<QuarnCharacter>> characters;
    const auto found = json.find(key);
    if (found == json.end()) return characters;
    if (!found->is_array()) {
        eng::Log::Warning("The activity database's " + where + " has an unreadable \"" + key + "\"; it is left out");
        return characters;
    }
    for (const eng::Json& entry : *found) {
        if (!entry.is_string()) {
            eng::Log::Warning("The activity database's " + where + " names a character that is no text; it is left out");
            continue;
        }
        // The list keeps the data's order and repeats. One character that fails to load costs only
        // its own entry, so the result can be shorter than the array.
        if (QuarnCharacter* character = QuarnCharacter::Asset(entry.get<std::string>()))
            characters.emplace_back(character);
        else
            Skip("the character \"" + entry.get<std::string>() + "\" of " + where + ": it does not load");
    }
    return characters;
}

// The links between activities, made once every activity has been read.
class Linker {
public:
    // An id already present would be redirected to the new record, so callers check Has first.
    void Add(NActivityData& activity) { byId[activity.id] = &activity; }
    bool Has(int id) const { return byId.count(id) != 0; }
    // Keeps bare pointers to the rules and to their JSON. Both must stay in place until Link has
    // run: the rules sit inside a heap-allocated activity, and the document outlives the Linker,
    // which is local to FromJson.
    void Later(NNarrativeActivityExclusions& rules, const eng::Json& json, std::string where) {
        pending.push_back({&rules, &json, std::move(where)});
    }

    // Needs every activity to have been added, since a rule may name one read later: activity 3012
    // can require 7001 although scene 7 follows scene 3. Each list is replaced as a whole, and an
    // absent key leaves it empty.
    void Link() {
        for (const Pending& p : pending) {
            p.rules->overwrittenActivities = Activities(*p.json, "overwrittenActivities", p.where);
            p.rules->excludedActivities = Activities(*p.json, "excludedActivities", p.where);
            p.rules->requiredActivities = Activities(*p.json, "requiredActivities", p.where);
            p.rules->optionalRequiredActivities = Activities(*p.json, "optionalRequiredActivities", p.where);
            p.rules->tutorialMembers = TutorialMembers(*p.json, p.where);
        }
    }

private:
    struct Pending {
        NNarrativeActivityExclusions* rules;
        const eng::Json* json;
        std::string where;
    };

    std::vector<NActivityData*> Activities(const eng::Json& json, const char* key, const std::string& where) const {
        std::vector<NActivityData*> linked;
        const auto found = json.find(key);
        if (found == json.end()) return linked;
        if (!found->is_array()) {
            Skip("the \"" + std::string(key) + "\" of " + where + ": it is no list of activity ids");
            return linked;
        }
        for (const eng::Json& entry : *found) {
            // end() stands for both failures, an entry that is no integer and an id nobody has, so
            // the single test below covers them. Unlike GetActivityById, this map ignores scenes,
            // so an activity lying in the wrong scene can still be linked.
            const auto target = entry.is_number_integer() ? byId.find(entry.get<int>()) : byId.end();
            if (target == byId.end()) {
                Skip("the link " + entry.dump() + " in \"" + key + "\" of " + where + ": it names no activity");
                continue;
            }
            linked.push_back(target->second);
        }
        return linked;
    }

    std::vector<NTutorialActivityMember> TutorialMembers(const eng::Json& json, const std::string& where) const {
        std::vector<NTutorialActivityMember> members;
        const auto found = json.find("tutorialMembers");
        if (found == json.end() || !found->is_array()) return members;
        for (const eng::Json& entry : *found) {
            if (!entry.is_object()) continue;
            NTutorialActivityMember member;
            eng::RecordJson::Read(entry, member);
            // The member's plain values come from the record reader, while its activities are ids
            // that only this class can resolve. A member whose ids all fail is still kept, with an
            // empty list.
            member.activities = Activities(entry, "activities", where + "'s tutorial member");
            members.push_back(std::move(member));
        }
        return members;
    }

    std::map<int, NActivityData*> byId;
    std::vector<Pending> pending;
};

// Every rejection comes before the first call to Later or Add. A record dropped after either one
// would leave the linker pointing at a destroyed object.
std::unique_ptr<NActivityData> ReadActivity(const eng::Json& json, NSceneData& scene, Linker& linker) {
    const std::string where = "scene " + std::to_string(scene.id);
    if (!json.is_object()) {
        Skip("an activity of " + where + " that is no record");
        return nullptr;
    }
    // An activity without a "type" gets -1 and is refused when that names no kind, whereas
    // ReadScene falls back to 0.
    const int kind = IntMember(json, "type", -1);
    const int id = IntMember(json, "id", 0);
    const std::string name = "activity " + std::to_string(id) + " of " + where;
    std::unique_ptr<NActivityData> activity = NActivityUtility::MakeRecord(kind, json);
    if (!activity) {
        Skip(name + ": its kind " + std::to_string(kind) + " is unknown");
        return nullptr;
    }
    // The first record with an id wins. Later ones are dropped before Add, so links to that id
    // keep meaning the first.
    if (linker.Has(activity->id)) {
        Skip(name + ": another activity has its id");
        return nullptr;
    }
    // The record is kept with a warning only. For example, activity 3012 listed under scene 4 is
    // searched for in scene 3 by GetActivityById, yet lookups by name and links from other rules
    // still reach it.
    if (NActivityDatabase::SceneIdOf(activity->id) != scene.id)
        eng::Log::Warning("The activity " + activity->FullDataName() + " lies in " + where +
                          ", which its id does not name; it is never found by id");
    // The scene already lives on the heap, and later only its unique_ptr moves, so this address
    // stays valid.
    activity->scene = &scene;
    if (const auto rules = json.find("exclusions"); rules != json.end() && rules->is_object()) {
        // Fills the plain rule values at once, in the record's own object. The lists that name
        // activities wait for Link.
        eng::RecordJson::Read(*rules, activity->exclusions);
        linker.Later(activity->exclusions, *rules, name);
    }
    if (const auto rules = json.find("oldExclusions"); rules != json.end() && rules->is_object()) {
        eng::RecordJson::Read(*rules, activity->oldExclusions);
        linker.Later(activity->oldExclusions, *rules, name);
    }
    // `characters` is not among the record's declared JSON fields, so MakeRecord leaves it empty
    // and it is filled here.
    if (auto* character = dynamic_cast<NCharacterActivityData*>(activity.get()))
        character->characters = ReadCharacters(json, "characters", name);
    linker.Add(*activity);
    return activity;
}

std::unique_ptr<NSceneData> ReadScene(const eng::Json& json, std::set<int>& sceneIds, Linker& linker) {
    if (!json.is_object()) {
        Skip("a scene that is no record");
        return nullptr;
    }
    // Checked before the id is claimed, so a scene of an unknown kind does not block a later scene
    // with the same id.
    if (NSceneType::FromId(IntMember(json, "type", 0)) == nullptr) {
        Skip("the scene " + std::to_string(IntMember(json, "id", 0)) + ": its kind is unknown");
        return nullptr;
    }
    auto scene = std::make_unique<NBasicSceneData>();
    eng::RecordJson::Read(json, *scene);
    // A repeated scene is dropped before its activities are read, so none of them enter the linker
    // or take up an id.
    if (!sceneIds.insert(scene->id).second) {
        Skip("the scene " + scene->dataName + ": another scene has its id " + std::to_string(scene->id));
        return nullptr;
    }
    const std::string where = "scene " + std::to_string(scene->id);
    if (const auto runtime = json.find("runtimeData"); runtime != json.end() && runtime->is_object())
        ReadMember(*runtime, "guid", scene->runtimeData.guid, where);
    if (const auto camera = json.find("cameraSettings"); camera != json.end() && camera->is_object())
        ReadCameraSettings(*camera, scene->cameraSettings, where);
    if (const auto exclusions = json.find("exclusions"); exclusions != json.end() && exclusions->is_object())
        scene->exclusions.vipCharacters = ReadCharacters(*exclusions, "vipCharacters", where);
    if (const auto activities = json.find("activities"); activities != json.end() && activities->is_array()) {
        for (const eng::Json& entry : *activities)
            if (std::unique_ptr<NActivityData> activity = ReadActivity(entry, *scene, linker))
                scene->activities.push_back(std::move(activity));
    }
    return scene;
}

}  // namespace

// Never returns nullptr: a document without a scene list gives an empty database and an error
// line.
std::shared_ptr<NActivityDatabase> NActivityDatabase::FromJson(const eng::Json& json) {
    auto database = std::make_shared<NActivityDatabase>();
    const auto scenes = json.is_object() ? json.find("scenes") : json.end();
    if (!json.is_object() || scenes == json.end() || !scenes->is_array()) {
        eng::Log::Error("<color=red>The activity database lists no scenes</color>");
        return database;
    }
    Linker linker;
    std::set<int> sceneIds;
    for (const eng::Json& entry : *scenes)
        if (std::unique_ptr<NSceneData> scene = ReadScene(entry, sceneIds, linker)) database->scenes.push_back(std::move(scene));
    // Must follow the loop, when every id is known, and come before the return, as the linker and
    // its pending rules end with this call.
    linker.Link();
    return database;
}

std::shared_ptr<NActivityDatabase> NActivityDatabase::Instance() {
    std::shared_ptr<NActivityDatabase>& loaded = Loaded();
    // When the data cannot be loaded the slot stays empty, so the next call tries again. A
    // document that loads but lists no scenes is kept as an empty database and not retried.
    if (!loaded) {
        if (const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(DataPathInResourcesFolder))
            loaded = FromJson(*json);
    }
    return loaded;
}

eng::Event<>& NActivityDatabase::OnReplaced() {
    static eng::Event<> replaced;
    return replaced;
}

void NActivityDatabase::SetInstance(std::shared_ptr<NActivityDatabase> database) {
    // Setting the same database again, or unloading when nothing is loaded, raises no event.
    if (database == Loaded()) return;
    // The old records stay alive until every keeper has let go of them.
    const std::shared_ptr<NActivityDatabase> old = std::exchange(Loaded(), std::move(database));
    // Raised after the exchange, so a listener that looks something up already gets the new
    // database, or triggers a fresh load after an Unload. `old` holds the previous records until
    // the listeners return. A first load has no old database and stays silent.
    if (old) OnReplaced().Invoke();
}

void NActivityDatabase::Unload() { SetInstance(nullptr); }

// The reference points into the loaded database and does not keep it alive. It holds until that
// database is replaced, unless the caller also holds Instance().
const std::vector<std::unique_ptr<NSceneData>>& NActivityDatabase::Scenes() {
    const std::shared_ptr<NActivityDatabase> database = Instance();
    return database ? database->scenes : NoScenes();
}

int NActivityDatabase::SceneCount() { return static_cast<int>(Scenes().size()); }

int NActivityDatabase::ActivityCount() {
    int count = 0;
    for (const std::unique_ptr<NSceneData>& scene : Scenes()) count += scene->ActivityCount();
    return count;
}

NSceneData* NActivityDatabase::GetSceneById(int id) {
    for (const std::unique_ptr<NSceneData>& scene : Scenes())
        if (scene->id == id) return scene.get();
    return nullptr;
}

NSceneData* NActivityDatabase::GetSceneByName(const std::string& name) {
    for (const std::unique_ptr<NSceneData>& scene : Scenes())
        if (scene->dataName == name) return scene.get();
    return nullptr;
}

// The id alone picks the scene, so 3012 searches scene 3 and no other.
NActivityData* NActivityDatabase::GetActivityById(int id) {
    NSceneData* scene = GetSceneById(SceneIdOf(id));
    if (scene == nullptr) return nullptr;
    for (const std::unique_ptr<NActivityData>& activity : scene->activities)
        if (activity->id == id) return activity.get();
    return nullptr;
}

NActivityData* NActivityDatabase::GetActivityByName(const std::string& name) {
    for (const std::unique_ptr<NSceneData>& scene : Scenes())
        for (const std::unique_ptr<NActivityData>& activity : scene->activities)
            if (activity->dataName == name) return activity.get();
    return nullptr;
}

// The pointers are borrowed from the scenes, in database order. The vector is a fresh copy and
// does not follow later changes.
std::vector<NActivityData*> NActivityDatabase::GetAllActivities() {
    std::vector<NActivityData*> all;
    for (const std::unique_ptr<NSceneData>& scene : Scenes())
        for (const std::unique_ptr<NActivityData>& activity : scene->activities) all.push_back(activity.get());
    return all;
}

// Integer division truncates toward zero, so negative ids are made positive, rounded up and
// negated: -1000 gives -(1999 / 1000) = -1 and -1001 gives -(2000 / 1000) = -2. For ids from 0 up,
// truncating already rounds down: 3012 gives 3.
int NActivityDatabase::SceneIdOf(int activityId) {
    // Rounded down, so -1 belongs to scene -1 rather than scene 0.
    return activityId >= 0 ? activityId / 1000 : -((-activityId + 999) / 1000);
}

std::string NActivityDatabase::ValidateName(const std::string& name, const std::vector<std::string>& names) {
    return NarrativeEngineUtility::ValidateAssetName(name, names);
}

}  // namespace bm
