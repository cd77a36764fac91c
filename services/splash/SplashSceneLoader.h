#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

namespace eng {
class AudioSource;
class CanvasGroup;
class Image;
}

namespace bm {

// The older splash loader: loads the next scene behind the splash, plays the logo out and merges
// the splash into the loaded scene. No start-up path runs it.
class SplashSceneLoader : public eng::Component {
public:
    static constexpr const char* ageDesignationPref = "USER_AGE";
    static constexpr int UnknownAge = 1800;

    eng::Ref<eng::AudioSource> SplashSource;
    eng::Ref<eng::GameObject> ageRequesterHolder;
    eng::Ref<eng::Image> colorScreen;
    eng::Ref<eng::CanvasGroup> gameSplashImage;
    eng::Ref<eng::Image> progressBar;
    eng::Ref<eng::GameObject> progressBG;
    eng::Ref<eng::GameObject> ageRequester;
    eng::Ref<eng::GameObject> GDPR;
    int sceneToLoad = 1;
    eng::Ref<eng::Image> _logoRenderer;   // found on this object when not set

    bool canContinue = false;
    bool quarnDudeLoadingFinished = false;

    static SplashSceneLoader* Instance() { return instance.Get(); }

    // The full routine with a splash picture, the short one without.
    void LoadGame();
    void CanLoadNextScene() { quarnDudeLoadingFinished = true; }

    eng::Routine GameLoadRoutine();
    eng::Routine EmpthyLoadRoutine();

protected:
    void Awake() override;

private:
    // Shrinks the logo from `start` towards nothing, the factor rising by `step` a fixed step.
    eng::Routine ShrinkLogo(eng::Vector3 start, float step);
    // Lowers the colour screen's alpha by `step` a fixed step, down to 0.
    eng::Routine ClearColorScreen(float step);

    std::shared_ptr<eng::AsyncOperation> operation;
    static inline eng::Ref<SplashSceneLoader> instance;
};

}  // namespace bm
