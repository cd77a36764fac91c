/*
 * Holds the lookups of the activity records and the tables that tie kinds, record classes and
 * their bases together. RecordClasses is the fixed source: MakeRecord reads it directly, while
 * Initialize builds a sample of each class to fill the registry by kind id. The registry lookups
 * find nothing until Initialize has run. ClassTree is a separate table that serves only the
 * subclass queries.
 */
#include "narrative/engine/NActivityData.h"

#include <algorithm>
#include <functional>

#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActorActivityController.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace bm {

namespace {

// The concrete record classes and how each is made and read.
struct RecordClass {
    std::type_index type;
    const NActivityType* kind;
    std::function<std::unique_ptr<NActivityData>(const eng::Json&)> make;
};

template <class T>
RecordClass ClassOf(const NActivityType& kind) {
    // The lambda fixes T, so callers can make and read a record while knowing only its kind.
    return {typeid(T), &kind, [](const eng::Json& values) -> std::unique_ptr<NActivityData> {
                auto record = std::make_unique<T>();
                eng::RecordJson::Read(values, *record);
                return record;
            }};
}

// A new concrete record class needs a row here to be made and registered, and one in ClassTree to
// be found by the subclass queries.
const std::vector<RecordClass>& RecordClasses() {
    static const std::vector<RecordClass> classes{
        ClassOf<NBasicActivityData>(NActivityType::Basic),
        ClassOf<NCharacterActivityData>(NActivityType::Character),
        ClassOf<NActorActivityData>(NActivityType::Actor),
        ClassOf<NBackgroundActivityData>(NActivityType::Background),
    };
    return classes;
}

// Every narrative record class with the class it derives from, for the tools' class queries.
struct ClassLink {
    std::type_index type;
    std::type_index base;
    bool abstract;
};

// A root names itself as its base, which is how DerivesFrom knows where to stop.
const std::vector<ClassLink>& ClassTree() {
    static const std::vector<ClassLink> tree{
        {typeid(NActivityData), typeid(NActivityData), true},
        {typeid(NBasicActivityData), typeid(NActivityData), false},
        {typeid(NCharacterActivityData), typeid(NActivityData), false},
        {typeid(NActorActivityData), typeid(NActivityData), false},
        {typeid(NBackgroundActivityData), typeid(NActorActivityData), false},
        {typeid(NSceneData), typeid(NSceneData), true},
        {typeid(NBasicSceneData), typeid(NSceneData), false},
    };
    return tree;
}

// Climbs one base at a time: NBackgroundActivityData, NActorActivityData, NActivityData. A type
// counts as derived from itself, and one without a row derives from nothing else.
bool DerivesFrom(std::type_index type, std::type_index base) {
    while (true) {
        if (type == base) return true;
        const auto link = std::find_if(ClassTree().begin(), ClassTree().end(),
                                       [&](const ClassLink& l) { return l.type == type; });
        if (link == ClassTree().end() || link->base == type) return false;
        type = link->base;
    }
}

struct Registry {
    std::map<int, NRequiredActivityInfo> infos;   // by kind id
};

Registry& R() {
    static Registry registry;
    return registry;
}

// Fills the first {0} only: "a{0}b{0}" with 7 gives "a7b{0}". A format without the mark comes back
// unchanged.
std::string ReplaceFirst(std::string format, const std::string& value) {
    const size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

}  // namespace

std::string NActivityData::FullDataName() const { return "(" + std::to_string(id) + ") " + dataName; }

std::shared_ptr<const eng::Template> NActivityData::LoadActivityTemplate() {
    return eng::Resources::Load<eng::Template>(ActivityTemplatePath);
}

std::shared_ptr<const eng::Template> NActivityData::ActivityController() const {
    // The path can change after the first load, so the cached template is replaced when its path
    // no longer matches.
    if (runtimeCachedActivityController.Path() != activityControllerPrefabPathInResources)
        runtimeCachedActivityController = eng::LazyTemplate(activityControllerPrefabPathInResources);
    return runtimeCachedActivityController.Get();
}

// Compares by address and skips empty slots, so a null argument never matches.
bool NCharacterActivityData::HasCharacter(const QuarnCharacter* character) const {
    return std::any_of(characters.begin(), characters.end(),
                       [&](const eng::Ref<QuarnCharacter>& c) { return c && c.Get() == character; });
}

bool NCharacterActivityData::HasAnyCharacter(const std::vector<const QuarnCharacter*>& others) const {
    return std::any_of(others.begin(), others.end(), [&](const QuarnCharacter* c) { return HasCharacter(c); });
}

// Compares by name text, so two character objects with the same name both match here, unlike in
// HasCharacter.
bool NCharacterActivityData::HasQuarnCharacter(const std::string& name) const {
    return std::any_of(characters.begin(), characters.end(),
                       [&](const eng::Ref<QuarnCharacter>& c) { return c && c->NameText() == name; });
}

bool NCharacterActivityData::HasAnyQuarnCharacter(const std::vector<std::string>& names) const {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return HasQuarnCharacter(name); });
}

// A backup is added after the conflict stages, so it must not depend on or affect other activities
// or items. The size counts empty slots too: one character beside an empty slot does not qualify,
// and a single empty slot does.
bool NCharacterActivityData::CanBeBackupCharacter() const {
    const NNarrativeActivityExclusions& rules = exclusions;
    return characters.size() == 1 && !rules.HasTutorialMembers() && !rules.HasOverwrittenActivities() &&
           !rules.HasExcludedActivities() && !rules.HasRequiredActivities() && !rules.HasItemsExclusions();
}

// An id is made at the first request and written back as text, so later calls return the same one.
// The const_cast means that a const call can change the point, which must therefore not be a truly
// const object. Text that is no GUID is kept, logged and answered with the empty GUID.
eng::Guid NBackgroundPointData::InstanceId() const {
    if (instanceId.empty()) {
        if (!made) made = eng::Guid::NewGuid();
        const_cast<NBackgroundPointData*>(this)->instanceId = made->ToString();
    }
    if (const std::optional<eng::Guid> id = eng::Guid::Parse(instanceId)) return *id;
    eng::Log::Warning("The background point " + name + " has the instance id \"" + instanceId + "\", which is no GUID");
    return eng::Guid::Empty();
}

// Asking each point for its id can create missing ids on the way. The pointer refers into
// pointsData and ends with a change to that vector.
const NBackgroundPointData* NBackgroundActivityData::GetPointDataByGuid(const eng::Guid& guid) const {
    for (const NBackgroundPointData& point : pointsData)
        if (point.InstanceId() == guid) return &point;
    return nullptr;
}

// Can be called again, since it starts from an empty registry. Each class is asked for its details
// through a sample read from an empty JSON object, and if two report the same kind id the later
// row wins.
void NActivityUtility::Initialize() {
    Registry& r = R();
    r.infos.clear();
    for (const RecordClass& recordClass : RecordClasses()) {
        const std::unique_ptr<NActivityData> sample = recordClass.make(eng::Json::object());
        const NRequiredActivityInfo info = sample->RequiredSubclassInfo();
        r.infos.insert_or_assign(info.ActivityType->ID(), info);
    }
}

// The pointer refers into the registry, so it is good only until the next Initialize or
// ResetForTests.
const NRequiredActivityInfo* NActivityUtility::GetRequiredActivityInfoByType(const NActivityType& type) {
    const auto found = R().infos.find(type.ID());
    if (found != R().infos.end()) return &found->second;
    eng::Log::Error("The activity kind " + type.Name() + " is not in the kind registry");
    return nullptr;
}

// Matches the exact class, not its bases. Unlike the lookup by kind it returns null without
// logging.
const NActivityType* NActivityUtility::GetActivityTypeFromSystemType(std::type_index systemType) {
    for (const auto& [id, info] : R().infos)
        if (info.SystemType == systemType) return info.ActivityType;
    return nullptr;
}

// Null kinds are skipped silently and unregistered ones with a log line, so the result can be
// shorter than the input and positions need not correspond.
std::vector<std::type_index> NActivityUtility::GetSystemTypesFromActivityTypes(
    const std::vector<const NActivityType*>& types) {
    std::vector<std::type_index> classes;
    for (const NActivityType* type : types)
        if (type != nullptr)
            if (const NRequiredActivityInfo* info = GetRequiredActivityInfoByType(*type)) classes.push_back(info->SystemType);
    return classes;
}

// Works without Initialize, because it reads the fixed table. An unknown kind gives null, which
// the caller must handle.
std::unique_ptr<NActivityData> NActivityUtility::MakeRecord(int kindId, const eng::Json& values) {
    for (const RecordClass& recordClass : RecordClasses())
        if (recordClass.kind->ID() == kindId) return recordClass.make(values);
    return nullptr;
}

void NActivityUtility::ResetForTests() { R() = Registry{}; }

// Returns the name itself if nothing like it is taken, otherwise the name with the highest number
// plus one. "Tree" and "Tree (3)" lead to "Tree (4)"; "Tree" alone counts as 0 and leads to "Tree
// (1)". Gaps are not filled, and "Tree (2)" alone leads to "Tree (3)".
std::string NarrativeEngineUtility::ValidateAssetName(const std::string& name, const std::vector<std::string>& names) {
    const std::string prefix = name + " (";
    int highest = -1;
    for (const std::string& taken : names) {
        if (taken == name) {
            highest = std::max(highest, 0);
            continue;
        }
        // Any place in the name where `name (n)` stands counts with n.
        for (size_t at = taken.find(prefix); at != std::string::npos; at = taken.find(prefix, at + 1)) {
            const size_t first = at + prefix.size();
            size_t last = first;
            while (last < taken.size() && taken[last] >= '0' && taken[last] <= '9') ++last;
            // Needs at least one digit and a closing bracket right after the digits; otherwise the
            // search goes on in the same name. The limit of nine digits keeps stoi within the
            // range of int.
            if (last == first || last >= taken.size() || taken[last] != ')' || last - first > 9) continue;
            highest = std::max(highest, std::stoi(taken.substr(first, last - first)));
            break;
        }
    }
    if (highest < 0) return name;
    return name + " (" + std::to_string(highest + 1) + ")";
}

// Abstract classes are left out of the result, but the climb still passes through them.
std::vector<std::type_index> NarrativeEngineUtility::FindSubTypesOf(std::type_index baseType) {
    std::vector<std::type_index> found;
    for (const ClassLink& link : ClassTree())
        if (!link.abstract && link.type != baseType && DerivesFrom(link.type, baseType)) found.push_back(link.type);
    return found;
}

std::vector<std::type_index> NarrativeEngineUtility::FindSubTypesOfIncludingParent(std::type_index baseType) {
    // The given type comes first, even when it is abstract or has no row in the table.
    std::vector<std::type_index> found{baseType};
    for (std::type_index type : FindSubTypesOf(baseType)) found.push_back(type);
    return found;
}

std::string NarrativeEnginePaths::ItemsPath(const std::string& inventoryKindName) {
    return ReplaceFirst(DefaultItemsFormat, inventoryKindName);
}

std::string NPrefsDefinitions::INVENTORY_ITEM(int itemId) { return ReplaceFirst(INVENTORY_ITEM_KEY, std::to_string(itemId)); }

// Null when no scene is current, when the scene has no controller for this id, or when the
// controller is of another class.
NActorActivityController* NActorActivityData::ActorActivityController() const {
    NSceneController* scene = NSceneManager::CurrentScene();
    NActivityController* controller = scene != nullptr ? scene->GetGeneratedActivityControllerById(id) : nullptr;
    // A record of another database with the same id is not this activity.
    if (controller == nullptr || controller->Data() != this) return nullptr;
    return dynamic_cast<NActorActivityController*>(controller);
}

}  // namespace bm
