#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "narrative/CameraDrag.h"
#include "narrative/engine/FocusSettings.h"
#include "narrative/engine/NActivityType.h"
#include "narrative/engine/NNarrativeActivityExclusions.h"
#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/LazyTemplate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueJson.h"

namespace bm {

class NSceneData;
class QuarnCharacter;

// What a concrete record class contributes to the kind registry: its class and its kind.
struct NRequiredActivityInfo {
    NRequiredActivityInfo(std::type_index systemType, const NActivityType& activityType)
        : SystemType(systemType), ActivityType(&activityType) {}
    std::type_index SystemType;
    const NActivityType* ActivityType;
};

// One narrative activity: a character standing about, an actor, a background prop. Designer data
// held by its scene in the activity database; records point at each other (activity to scene, rules
// to other activities) and stay put while the database is loaded. Not copyable, since the rules
// point back at their record.
class NActivityData {
public:
    static constexpr const char* ActivityTemplatePath = "Prefabs/ActivityEditor/ActivityTemplate";

    NActivityData() = default;
    virtual ~NActivityData() = default;
    NActivityData(const NActivityData&) = delete;
    NActivityData& operator=(const NActivityData&) = delete;

    int32_t id = 0;        // unique over the database; id / 1000 is the id of its scene
    int32_t localId = 0;   // its number within its scene
    std::string dataName;
    const NActivityType* type = &NActivityType::Basic;
    NSceneData* scene = nullptr;
    bm::FocusSettings focusSettings;
    NNarrativeActivityExclusions oldExclusions{this};   // a superseded copy; nothing reads it
    NNarrativeActivityExclusions exclusions{this};
    std::string activityControllerPrefabPathInResources;
    mutable eng::LazyTemplate runtimeCachedActivityController;   // not saved
    bool interactable = false;
    bool showInteractionIcon = false;
    float focusZoomPercent = 50.f;
    CameraDrag::FocusAxis focusAxis = CameraDrag::FocusAxis::Everything;
    CameraDrag::FocusAxis focusResetAxis = CameraDrag::FocusAxis::Everything;

    // "(3012) Bench".
    std::string FullDataName() const;
    virtual NRequiredActivityInfo RequiredSubclassInfo() const = 0;
    // The object template the designers' tools build new activities from.
    static std::shared_ptr<const eng::Template> LoadActivityTemplate();

    // The template of the activity's controller, loaded on first use and kept; nullptr when the path
    // names nothing (tried again next time).
    std::shared_ptr<const eng::Template> ActivityController() const;

    int32_t Id() const { return id; }
    int32_t LocalId() const { return localId; }
    const std::string& DataName() const { return dataName; }
    const NActivityType& Type() const { return *type; }
    NSceneData* Scene() const { return scene; }
    const bm::FocusSettings& FocusSettings() const { return focusSettings; }
    const NNarrativeActivityExclusions& ExclusionDependencies() const { return exclusions; }
    NNarrativeActivityExclusions& ExclusionDependencies() { return exclusions; }
    bool Interactable() const { return interactable; }
    bool ShowInteractionIcon() const { return showInteractionIcon; }
    float FocusZoomPercent() const { return focusZoomPercent; }
    CameraDrag::FocusAxis FocusAxis() const { return focusAxis; }
    CameraDrag::FocusAxis FocusResetAxis() const { return focusResetAxis; }
};

// The designer values of every record; the links and the kind are read by the database.
#define BM_ACTIVITY_DATA_FIELDS                                                                            \
    id, localId, dataName, focusSettings, activityControllerPrefabPathInResources, interactable, \
        showInteractionIcon, focusZoomPercent, focusAxis, focusResetAxis

class NBasicActivityData : public NActivityData {
public:
    NBasicActivityData() { type = &NActivityType::Basic; }
    NRequiredActivityInfo RequiredSubclassInfo() const override { return {typeid(NBasicActivityData), NActivityType::Basic}; }
};
ENG_RECORD(NBasicActivityData, BM_ACTIVITY_DATA_FIELDS);

// An activity that plays a dialogue flowchart with its characters.
class NCharacterActivityData : public NActivityData {
public:
    NCharacterActivityData() { type = &NActivityType::Character; }
    NRequiredActivityInfo RequiredSubclassInfo() const override {
        return {typeid(NCharacterActivityData), NActivityType::Character};
    }

    std::string flowchartId;
    std::vector<eng::Ref<QuarnCharacter>> characters;   // in the data, character record paths

    bool HasCharacters() const { return !characters.empty(); }
    bool HasCharacter(const QuarnCharacter* character) const;
    bool HasAnyCharacter(const std::vector<const QuarnCharacter*>& others) const;
    // By the characters' name texts, compared exactly.
    bool HasQuarnCharacter(const std::string& name) const;
    bool HasAnyQuarnCharacter(const std::vector<std::string>& names) const;
    // Exactly one character, and rules that tie it to nothing: no tutorial members, no overwritten,
    // excluded or required activities, no item rules.
    bool CanBeBackupCharacter() const;
};
ENG_RECORD(NCharacterActivityData, BM_ACTIVITY_DATA_FIELDS, flowchartId);

class NActorActivityController;

class NActorActivityData : public NActivityData {
public:
    NActorActivityData() { type = &NActivityType::Actor; }
    NRequiredActivityInfo RequiredSubclassInfo() const override { return {typeid(NActorActivityData), NActivityType::Actor}; }

    // The activity's controller, as the current narrative scene made it, when it is an actor's;
    // nullptr while the scene does not show the activity or shows it with a plain controller.
    NActorActivityController* ActorActivityController() const;
};
ENG_RECORD(NActorActivityData, BM_ACTIVITY_DATA_FIELDS);

// One placement point of a background activity. A point without an instance id gets a new one on
// its first read and keeps it for the run.
class NBackgroundPointData {
public:
    std::string instanceId;
    std::string name;
    eng::Vector3 localPosition;
    eng::Quaternion rotation = eng::Quaternion::identity();
    eng::Vector3 scale = eng::Vector3::one();

    // The parsed id; the empty GUID (logged) when the stored text is not one.
    eng::Guid InstanceId() const;
    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    const eng::Vector3& LocalPosition() const { return localPosition; }
    void LocalPosition(eng::Vector3 value) { localPosition = value; }
    const eng::Quaternion& Rotation() const { return rotation; }
    void Rotation(eng::Quaternion value) { rotation = value; }
    const eng::Vector3& Scale() const { return scale; }
    void Scale(eng::Vector3 value) { scale = value; }
    void InstanceIdText(std::string value) { instanceId = std::move(value); }

private:
    mutable std::optional<eng::Guid> made;   // the id made for an empty text
};
ENG_RECORD(NBackgroundPointData, instanceId, name, localPosition, rotation, scale);

class NBackgroundActivityData : public NActorActivityData {
public:
    NBackgroundActivityData() { type = &NActivityType::Background; }
    NRequiredActivityInfo RequiredSubclassInfo() const override {
        return {typeid(NBackgroundActivityData), NActivityType::Background};
    }

    std::vector<NBackgroundPointData> pointsData;

    const std::vector<NBackgroundPointData>& PointsData() const { return pointsData; }
    const NBackgroundPointData* GetPointDataByGuid(const eng::Guid& guid) const;
};
ENG_RECORD(NBackgroundActivityData, BM_ACTIVITY_DATA_FIELDS, pointsData);

// How the designers' tools create a controller asset.
struct NActivityControllerAssetCreationInfo {
    std::string controllerType;   // a class name; empty for the base controller
    eng::LazyTemplate controllerTemplate;
    // The controller class named, "NActivityController" for an empty text.
    std::string ControllerType() const { return controllerType.empty() ? "NActivityController" : controllerType; }
};

// The registry of activity kinds, empty until `Initialize`.
class NActivityUtility {
public:
    static void Initialize();
    // nullptr (logged) for a kind the registry does not hold.
    static const NRequiredActivityInfo* GetRequiredActivityInfoByType(const NActivityType& type);
    static const NActivityType* GetActivityTypeFromSystemType(std::type_index systemType);
    static std::vector<std::type_index> GetSystemTypesFromActivityTypes(const std::vector<const NActivityType*>& types);
    // A new record of the kind with the designer values read into it; nullptr for an id that names
    // no kind.
    static std::unique_ptr<NActivityData> MakeRecord(int kindId, const eng::Json& values);
    static void ResetForTests();
};

// Tool operations over the narrative record classes.
class NarrativeEngineUtility {
public:
    // A name not yet among `names`: `name` itself, or "name (n)" with one more than the highest
    // number taken ("Bench" counting as 0).
    static std::string ValidateAssetName(const std::string& name, const std::vector<std::string>& names);
    // The non-abstract record classes derived from the class (also the class itself, when asked).
    static std::vector<std::type_index> FindSubTypesOf(std::type_index baseType);
    static std::vector<std::type_index> FindSubTypesOfIncludingParent(std::type_index baseType);
};

struct NarrativeEnginePaths {
    static constexpr const char* DefaultItemsFormat = "ScriptableObjects/Inventory/{0}";
    static constexpr const char* FullResourcesFolderPath = "Assets/NarrativeEngine/Resources";
    static constexpr const char* FullScriptableObjectsFolderPath = "Assets/NarrativeEngine/Resources/ScriptableObjects";
    // "ScriptableObjects/Inventory/Food" for the kind named Food.
    static std::string ItemsPath(const std::string& inventoryKindName);
};

struct NPrefsDefinitions {
    static constexpr const char* INVENTORY_ITEM_KEY = "INVENTORY_ITEM_{0}";
    static std::string INVENTORY_ITEM(int itemId);   // INVENTORY_ITEM_7
};

}  // namespace bm
