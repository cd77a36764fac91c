/*
 * Declares the scene stack and the requests that change it. Requests return without waiting for
 * the load, and the private routines do the work over several frames; `busy` and the three popup
 * flags make further requests be refused meanwhile.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/navigation/SceneController.h"

namespace bm {

// The stack of game scenes loaded one at a time over the main scene.
class SceneNavigationManager : public eng::Component {
public:
    static constexpr const char* BusyLog = "SceneNavigationManager Busy";

    struct SceneStruct {
        std::string sceneName;
        // The scene unloaded just before this one loaded; unset if the stack was empty then.
        std::optional<std::string> previousScene;
        eng::Ref<SceneController> controller;
    };

    bool busy = false;
    bool isShowingLevelUp = false;
    bool isShowingRewardPopup = false;
    bool isShowingIAPPopup = false;
    std::vector<SceneStruct> scenesStack;   // bottom first
    // A copy of the top entry made when its load begins; it stays after a failed load, when the
    // entry itself is popped.
    std::optional<SceneStruct> currentScene;

    const std::optional<SceneStruct>& CurrentScene() const { return currentScene; }

    void PushScene(const std::string& sceneName);
    void PopScene();
    void SwitchOutScene(const std::string& sceneName);
    void LoadRootScene(const std::string& sceneName);

    void OnStartLevelUp();
    void OnEndLevelUp();
    void OnOpenRewardPopup();
    void OnCloseRewardPopup();
    void OnOpenIAPPopup();
    void OnCloseIAPPopup();
    void DebugLogScenes() const;

private:
    void Update() override;
    bool Refuses() const;
    bool Loadable(const std::string& sceneName) const;
    SceneController* CurrentController() const;

    eng::Routine LoadSceneEnumerator(std::string sceneToLoad, bool switchOut);
    eng::Routine UnloadSceneEnumerator(SceneStruct entry);
    eng::Routine ResetStackAndLoadSceneEnumerator(std::string sceneName);
    eng::Routine LoadTop();
};

}  // namespace bm
