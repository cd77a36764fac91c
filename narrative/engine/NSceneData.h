#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/utils/Enumeration.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActivityInventoryItem.h"
#include "narrative/engine/NActivitySMVariable.h"
#include "narrative/engine/NSceneRuntimeData.h"
#include "platform/engine/LazyTemplate.h"
#include "platform/engine/Ref.h"
#include "services/layout/CameraSettings.h"

namespace bm {

class QuarnCharacter;

// The kinds of narrative scene; there is one.
class NSceneType : public Enumeration {
public:
    static const NSceneType Basic;

    static const EnumerationType& StaticType();
    const EnumerationType* Type() const override { return &StaticType(); }
    static const NSceneType* FromId(int id) { return GetMemberByID<NSceneType>(id); }

    NSceneType(int id, std::string name) : Enumeration(id, std::move(name)) {}
};

// How the authoring tools create a scene record of a kind.
struct NSceneAssetCreationInfo {
    const NSceneType* sceneType = &NSceneType::Basic;
};

struct NRequiredSceneInfo {
    std::type_index SystemType;
    const NSceneType* SceneType;
    std::type_index AssetCreationInfoType;
};

// When a scene counts as unlocked, and the characters that must appear in every selection of it.
class NSceneExclusions {
public:
    std::vector<eng::Ref<QuarnCharacter>> vipCharacters;   // in the data, character record paths
    std::vector<NActivityInventoryItem> requiredItems;           // must all be unlocked
    std::vector<NActivitySMVariable> requiredSMVariables;        // must all hold
    std::vector<NActivitySMVariable> optionalSMVariables;        // one must hold, when there are any
    bool locked = false;                                          // a locked scene is never unlocked

    bool IsUnlocked() const;
    bool IsUnlockedByOptionalVariables() const;
};
ENG_RECORD(NSceneExclusions, requiredItems, requiredSMVariables, optionalSMVariables, locked);

// One narrative scene: its activities, the templates its controller builds it from, its camera
// set-up, when it is unlocked and the handle of its saved selection state. Designer data held by the
// activity database, which owns the scene, and the scene its activities.
class NSceneData {
public:
    NSceneData() { runtimeData.sceneData = this; }
    virtual ~NSceneData() = default;
    NSceneData(const NSceneData&) = delete;
    NSceneData& operator=(const NSceneData&) = delete;

    int32_t id = 0;
    std::string dataName;
    NSceneRuntimeData runtimeData;
    const NSceneType* type = &NSceneType::Basic;
    int32_t blocksBetweenSeedRegeneration = 0;   // not read by the system
    int32_t ownerRegion = 0;                     // the region's number, sent with the scene's load event
    bool randomizable = false;                   // not read by the system
    NSceneExclusions exclusions;
    std::vector<eng::LazyTemplate> sceneObjects;   // decoration made on every load
    CameraSettings cameraSettings;
    eng::LazyTemplate sceneController;
    std::vector<eng::LazyTemplate> sceneRootObjects;
    std::vector<std::unique_ptr<NActivityData>> activities;   // in designer order

    int ActivityCount() const { return static_cast<int>(activities.size()); }
    // The id with at least three digits ("007"), and the authoring folders named by it.
    std::string IdString() const;
    std::string RootFolderPathInResources() const;   // "Prefabs/ActivityScenes/Scene (007)"
    std::string ObjectsFolderPathInResources() const;
    std::string ActivitiesFolderPathInResources() const;

    // The id in a name made of digits and an underscore ("12_Meadow" gives 12): -1 without them,
    // 0 (logged) when the digits do not fit an integer.
    static int GetIdFromSceneName(const std::string& name);
    // The activities whose record class is exactly that class, in list order.
    std::vector<NActivityData*> FindActivitiesOfSystemType(std::type_index systemType) const;
    template <class T>
    std::vector<T*> FindActivitiesOfSystemType() const {
        std::vector<T*> found;
        for (NActivityData* activity : FindActivitiesOfSystemType(typeid(T))) found.push_back(static_cast<T*>(activity));
        return found;
    }

    virtual NRequiredSceneInfo RequiredSubclassInfo() const = 0;
};

#define BM_SCENE_DATA_FIELDS id, dataName, blocksBetweenSeedRegeneration, ownerRegion, randomizable, exclusions, \
    sceneObjects, sceneController, sceneRootObjects

class NBasicSceneData : public NSceneData {
public:
    NRequiredSceneInfo RequiredSubclassInfo() const override {
        return {typeid(NBasicSceneData), &NSceneType::Basic, typeid(NSceneAssetCreationInfo)};
    }
};
ENG_RECORD(NBasicSceneData, BM_SCENE_DATA_FIELDS);

// The registry of scene kinds, empty until `Initialize`.
class NSceneUtility {
public:
    static void Initialize();
    // nullptr for a kind the registry does not hold.
    static const NRequiredSceneInfo* GetRequiredSceneInfoByType(const NSceneType& type);
    static std::vector<std::type_index> GetSystemTypesFromSceneTypes(const std::vector<const NSceneType*>& types);
    static void ResetForTests();
};

}  // namespace bm
