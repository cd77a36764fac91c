#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

class NSceneController;
class NSceneData;
class NStageController;

// The registry of narrative scenes and the one shown: loads, replaces and reloads it behind the
// screen transition, remembers the last unlocked one loaded and tells listeners when loads start
// and end. Process-wide; main thread.
class NSceneManager {
public:
    using Ids = std::vector<int32_t>;
    using OnSceneLoadStartDelegate = std::function<std::optional<Ids>(int sceneId, std::optional<Ids> forcedIds)>;
    using OnSceneLoadEndDelegate = std::function<void(NSceneController*, const std::optional<Ids>&)>;
    using OnSceneIsReadyDelegate = std::function<void()>;
    static constexpr const char* LastLoadedSceneKey = "LastLoadedScene";
    static constexpr const char* SceneShuffleDateName = "SceneShuffle";
    static constexpr const char* FocusNames[] = {"Zuzi", "Brommel"};

    static void Initialize();
    // Scene id to its record (the holder of its controller template), filled on first use.
    static const std::map<int, NSceneData*>& Scenes();
    static NSceneController* CurrentScene();

    static void ChangeToScene(int sceneId, std::optional<Ids> forcedIds = std::nullopt);
    static void ReloadCurrentScene(std::optional<Ids> forcedIds = std::nullopt);
    static void ChangeToSceneWithoutTransition(int sceneId, std::optional<Ids> forcedIds, bool focus);
    static void ReloadCurrentSceneWithoutTransition(std::optional<Ids> forcedIds, bool focus);

    static std::map<int, NSceneData*> GetUnlockedScenes();
    static std::optional<std::map<int, NSceneData*>> GetSameRegionScenes();
    static std::map<int, NSceneData*> GetSameRegionScenes(int region);

    static int LastLoadedSceneId();
    static void LastLoadedSceneId(int sceneId);
    static eng::DateTime LastSceneShuffleDate();
    static eng::TimeSpan LeftTimeForSceneShuffle();

    struct RuntimeData {
        static constexpr const char* LastLoadedSceneDateGuid = "f26554ba-e297-4a67-8884-7d340fc6b222";
        static eng::DateTime LastLoadedSceneDate();
        static void LastLoadedSceneDate(const eng::DateTime& date);
    };

    static eng::EventHandle AddOnSceneLoadStart(OnSceneLoadStartDelegate listener);
    static void RemoveOnSceneLoadStart(eng::EventHandle handle);
    static eng::Event<NSceneController*, const std::optional<Ids>&> OnSceneLoadEnd;
    static eng::Event<> OnSceneIsReady;
    static inline bool SceneObjectLockingAutomaticDiaries = false;

    static void ResetForTests();

private:
    static void DoChangeToScene(int sceneId, std::optional<Ids> forcedIds, bool focus);
    static void SendSceneLoad(int sceneId);
    static void Replace(NSceneController* next);
};

// The narrative scenes' component types, for their templates; once per process.
void RegisterNarrativeSceneTemplateTypes();

// Starts the narrative engine in the game scene that hosts narrative scenes.
class NGameManager : public eng::Component {
public:
    eng::Ref<NStageController> stageController;   // the stage of the narrative scenes

    static NGameManager* Instance();
    // The instance's stage; none without an instance or a stage.
    static NStageController* StageController();
    void LoadSceneByID(int sceneId);
    bool CheckForSceneReload();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline NGameManager* instance = nullptr;
};

}  // namespace bm
