#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace eng {
class AsyncOperation;
class CanvasGroup;
class Image;
class Scene;
}  // namespace eng

namespace bm {

// The loading screen: once the splash start-up's popups are done, brings the game's main scene in behind the splash, makes it active, fades
// the loading image out and removes the splash scene.
class LoadingScreenManager : public eng::Component {
public:
    static constexpr const char* SplashScene = "ProjectSplashScreen";

    std::string mainSceneName;
    eng::CanvasGroup* imageCanvasGroup = nullptr;
    eng::Image* barImage = nullptr;
    eng::Object* firebaseHandler = nullptr;   // not used here
    eng::Scene* splash = nullptr;

    float BarFill() const { return barFill; }

protected:
    void Start() override;

private:
    eng::Routine LoadMainSceneEnumerator();
    eng::Routine TransitionToMainScene(std::shared_ptr<eng::AsyncOperation> load);
    float barFill = 0.f;
};

}  // namespace bm
