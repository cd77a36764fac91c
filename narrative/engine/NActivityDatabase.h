#pragma once
#include <memory>
#include <string>
#include <vector>

#include "narrative/engine/NSceneData.h"
#include "platform/core/Event.h"
#include "platform/core/Json.h"

namespace bm {

// The narrative scenes and, under each, its activities, loaded once from the designer data
// "ActivityDatabase/ActivityDatabase" and kept until `Unload`. The static lookups load it first;
// they never fail loudly: a missing database, scene or activity gives nullptr. Records stay put
// while the database is loaded; hold `Instance()` to keep them across an `Unload`.
//
// In the data each scene lists its activities in full; an activity's "type" is its kind's id and
// picks its record class, and its rules name other activities by id. A record of an unknown kind,
// a repeated scene or activity id and a link to no activity are passed over with a log line.
class NActivityDatabase {
public:
    static constexpr const char* ResourcesFolderFullPath = "Assets/Resources";
    static constexpr const char* FolderName = "ActivityDatabase";
    static constexpr const char* DatabaseName = "ActivityDatabase";
    static constexpr const char* FolderPathInResources = "ActivityDatabase";
    static constexpr const char* DataPathInResourcesFolder = "ActivityDatabase/ActivityDatabase";
    static constexpr const char* FolderFullPath = "Assets/Resources/ActivityDatabase";
    static constexpr const char* DataFullPath = "Assets/Resources/ActivityDatabase/ActivityDatabase.asset";

    std::vector<std::unique_ptr<NSceneData>> scenes;   // in designer order

    // The loaded database, loading it when there is none; nullptr when it cannot be read.
    static std::shared_ptr<NActivityDatabase> Instance();
    static const std::vector<std::unique_ptr<NSceneData>>& Scenes();
    static int SceneCount();
    static int ActivityCount();   // over every scene

    static NSceneData* GetSceneById(int id);
    static NSceneData* GetSceneByName(const std::string& name);
    // Searches only the scene whose id is `id / 1000` (rounded down).
    static NActivityData* GetActivityById(int id);
    // The first match, scene by scene in database order.
    static NActivityData* GetActivityByName(const std::string& name);
    static std::vector<NActivityData*> GetAllActivities();
    // The id of the scene that holds an activity: its id divided by 1000, rounded down.
    static int SceneIdOf(int activityId);
    static std::string ValidateName(const std::string& name, const std::vector<std::string>& names);

    // A database read from designer JSON (the loader's own reading).
    static std::shared_ptr<NActivityDatabase> FromJson(const eng::Json& json);
    // Makes `database` the loaded one (tools and tests); nullptr unloads.
    static void SetInstance(std::shared_ptr<NActivityDatabase> database);
    // Drops the loaded database; the next lookup loads it again.
    static void Unload();
    // Raised when the loaded database is dropped or replaced, while its records still stand: whatever
    // keeps pointers into them lets go here (the next lookups read the new records).
    static eng::Event<>& OnReplaced();
};

}  // namespace bm
