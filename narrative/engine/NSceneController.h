/*
 * Joins two kinds of state under one class. An instance holds what one shown scene has made, while
 * the static RuntimeData holds what outlives it: the selection seed and the saved wait activity.
 * The static Load functions are the way in, the copy they return takes partial changes through the
 * methods that swap activities in place, and Unload ends it. The static flags are plain data
 * without locks, so they depend on staying on one thread.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "narrative/engine/NActivitiesFilter.h"
#include "narrative/engine/NSceneObject.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Ref.h"

namespace eng {
class GameObject;
}

namespace bm {

class NActivityController;
class NActivityData;

// Builds and tears down one narrative scene: its root objects, its controller copy, the activities
// the selection chose under the holder "Activities", and the focused one. Loads start from the
// scene record; the copy made is the scene shown. Main thread.
class NSceneController : public NSceneRootObject {
public:
    using Ids = std::vector<int32_t>;
    using Activities = std::vector<NActivityData*>;
    static constexpr const char* ActivitiesRandomBlockKey = "Activities";

    // Held as Refs, so an object already destroyed elsewhere tests false and Unload skips it.
    std::vector<eng::Ref<eng::GameObject>> generatedRootObjects;
    eng::Ref<eng::GameObject> activitiesRoot;
    // The data behind `generatedActivityControllers`. GenerateActivities and UnloadActivities
    // change both lists together, so changes should go through them.
    Activities generatedActivities;

    // A new controller copy for the scene; nullptr (logged) when its controller template is missing.
    static NSceneController* Load(NSceneData& scene);
    // Without a value in `overwrittenIds` the ids stored for the scene still apply, unless
    // `onlyOverwritten` is set, which clears the stored ones.
    static NSceneController* Load(NSceneData& scene, std::optional<Ids> overwrittenIds, bool onlyOverwritten);
    void Unload();
    static std::vector<NSceneObject*> GenerateSceneObjects(NSceneData& scene);
    void SetGeneratedSceneObjects(const std::vector<NSceneObject*>& objects);

    void GenerateActivities(const std::optional<Activities>& activities);
    void UnloadActivities(std::vector<NActivityController*> controllers);
    void LoadActivitiesWithoutReload(const Ids& ids);
    void LoadAcitivitiesWithoutTransition(const Ids& ids);
    static std::optional<Activities> SelectActivities(NSceneData& scene, std::optional<Ids> overwrittenIds,
                                                      bool onlyOverwritten);

    std::vector<NActivityController*>& GeneratedActivityControllers() { return generatedActivityControllers; }
    const std::vector<NSceneObject*>& GeneratedSceneObjects() const { return generatedSceneObjects; }
    NActivityController* FocusedActivity() const { return focusedActivity.Get(); }
    NActivityController* GetGeneratedActivityControllerById(int32_t id) const;
    NActivityData* GetGeneratedActivityDataById(int32_t id) const;
    NActivityController* GetGeneratedActivityControllerByCharacterName(const std::string& name) const;
    void SetFocusedActivityById(int32_t id);
    void SetFocusedActivityByName(const std::vector<std::string>& names);
    int32_t SceneId() const;

    struct RuntimeData {
        using State = NSceneSelectionState;
        static inline bool Initialized = false;
        // Tells the result of the latest seed check only.
        static inline bool SeedChangedInLastLoad = false;
        static int32_t GenerationSeed();
        static eng::TimeSpan LeftTimeForGeneration();
        static void Initialize();
        static void RegenerateSeed();
        static void CheckForSeedRegeneration(bool force);

        class OverwrittenWaitActivity {
        public:
            static constexpr const char* Guid = "13c909a4-f0b4-4aae-a309-578f4bbc4972";
            struct Data {
                int32_t id = 0;
                // Set by EndOverwrite; from then on the activity's end date limits how long the
                // record counts.
                bool end = false;
            };
            static NActivityData* ActivityData();
            static bool Overwrite(int32_t activityId, eng::TimeSpan duration);
            static bool Overwrite(int32_t activityId, const eng::DateTime& start, const eng::DateTime& end);
            static void EndOverwrite();
            static void ResetData();
            static eng::TimeSpan LeftWaitTime();
            static std::optional<Data> SavedData();
            static void SavedData(const std::optional<Data>& data);
            static void ResetForTests();
            // The next read takes the record from the save again.
            static void ForgetCachedRecord();

        private:
            static void UpdateData();
            // Starts true so that the first read goes to the save. It must be set again after a
            // change to the record, or ActivityData keeps answering from the cached id.
            static inline bool needsDataUpdate = true;
        };

        static void ResetForTests();
    };

private:
    NSceneController* DoLoad(NSceneData& scene, std::optional<Ids> overwrittenIds, bool onlyOverwritten);
    void UnloadSceneObjects();
    Ids StoreAndMergeWithoutRandom(const Ids& ids);
    void SwapActivities(const Ids& removedIds, const Ids& ids);

    // Plain pointers, so a controller has to leave this list before its object is destroyed, as
    // UnloadActivities does.
    std::vector<NActivityController*> generatedActivityControllers;
    std::vector<NSceneObject*> generatedSceneObjects;
    // Cleared by UnloadActivities when the focused controller leaves.
    eng::Ref<NActivityController> focusedActivity;
};

ENG_RECORD(NSceneController::RuntimeData::OverwrittenWaitActivity::Data, id, end);

}  // namespace bm
