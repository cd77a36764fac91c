#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/engine/Scene.h"

namespace eng {

enum class LoadSceneMode { Single, Additive };

// Creates a scene's objects; new parentless objects made while it runs join that scene.
using SceneBuilder = std::function<void(Scene&)>;

// An asynchronous scene load or unload. Can be awaited by a routine (co_await op).
class AsyncOperation {
public:
    float progress() const { return currentProgress; }
    bool isDone() const { return done; }
    bool failed() const { return hasFailed; }
    Scene* scene() const { return target; }   // the scene loaded or unloaded; nullptr until known

    // While false a load holds at progress 0.9 and is not done (and holds back later activations).
    bool allowSceneActivation = true;
    // Raised once when done (a failed operation too, in the frame after the request).
    Event<> completed;

private:
    friend class SceneManager;
    friend struct detail::Lifecycle;
    float currentProgress = 0.f;
    bool done = false;
    bool hasFailed = false;
    Scene* target = nullptr;
};

// The scenes of the current engine. Loads progress in the scene-job phase of each frame: 0.45, then
// 0.9; the first scene-job phase that finds a load at 0.9 with activation allowed activates it
// (builder, Awake/OnEnable in hierarchy order, progress 1 and done, sceneLoaded, completed).
// Activations go in request order. A single-mode load first destroys every loaded scene's objects
// (not those kept with DontDestroyOnLoad) and makes the new scene active; an additive one leaves the
// active scene as it is. Errors (unknown scene, bad unload) are logged and give a done, failed
// operation. Until the first load, objects go to an empty scene named "Untitled".
class SceneManager {
public:
    // Registers a scene's builder by name and build index (-1: reachable by name only).
    static void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's root objects in the next scene-job phase (stopping their routines);
    // done one frame after that.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);   // false (and an error log) when not loaded
    // Loaded scenes, in load order, without the DontDestroyOnLoad scene.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // Moves the roots of `source` to the end of `destination` and unloads `source`; the destination
    // becomes active when the source was.
    static void MergeScenes(Scene& source, Scene& destination);

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace eng
