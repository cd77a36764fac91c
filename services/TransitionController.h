#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Color.h"

namespace bm {

// Covers the whole screen and uncovers it again with a wipe: the transition material's "_Threshold"
// runs from 0 (visible) to 1 (covered), shaped by its transition and pattern textures. While a fade
// runs, and until the frame after it ends, the interface takes no input. A component of the root
// service object, reached through Quarn::Transitions. Main thread.
class TransitionController : public eng::Component {
public:
    static constexpr const char* DefaultMaterialPath = "FadeMaterial/TransitionShaderWithTexture";

    // Designer data. Textures are resource paths.
    std::shared_ptr<eng::Material> fadeMaterial;   // none: loaded from DefaultMaterialPath at creation
    std::string textureToStartWith;
    bool pingPong = false;   // false: each fade sets "_Negative" to its direction

    eng::Event<> EndFadeIn;
    eng::Event<> EndFadeOut;

    // Stops a running fade (which then raises and calls nothing) and covers the screen over `speed` seconds.
    virtual void FadeIn(float speed = 0.75f, std::function<void()> FadeInFinished = {});
    // Stops a running fade and uncovers the screen over `speed` seconds.
    virtual void FadeOut(float speed = 0.5f, std::function<void()> FadeOutFinished = {});
    // The fade itself: `Direction` true covers, false uncovers.
    eng::Routine ToFade(bool Direction, float speed, std::function<void()> FadeFinished);
    // Covers at once; no event, no callback.
    void ForceTransition();

    float FadeValue() const { return fadeValue; }
    bool IsFading() const { return !fadeCoroutine.Done(); }

    // Properties: each write stores the value and sets the material's shader property.
    const std::shared_ptr<eng::Material>& FadeMaterial() const { return fadeMaterial; }
    void SetFadeMaterial(std::shared_ptr<eng::Material> material);   // takes the current cover
    const std::string& TransitionTexture() const { return transitionTexture; }
    void SetTransitionTexture(std::string texture);   // only when the material has "_TranTex"
    const std::string& PatternTexture() const { return patternTexture; }
    void SetPatternTexture(std::string texture);
    float FadeBorder() const { return fadeBorder; }
    void SetFadeBorder(float value);
    bool Negative() const { return negative; }
    void SetNegative(bool value);
    eng::Color TransitionColor() const { return transitionColor; }
    void SetTransitionColor(eng::Color value);   // only when the material has "_Color"
    bool UseColor() const { return useColor; }
    void SetUseColor(bool value);                // only when the material has "_UseColor"

protected:
    void Awake() override;

private:
    void StartFade(bool direction, float speed, std::function<void()> finished);
    void FitTextureToScreen(const char* property);
    void TakeInputObject();

    eng::RoutineHandle fadeCoroutine;
    float fadeValue = 0.f;
    eng::Ref<eng::GameObject> eventSystemObj;
    std::string transitionTexture;
    std::string patternTexture;
    float fadeBorder = 0.f;
    bool negative = false;
    eng::Color transitionColor;
    bool useColor = false;
};

}  // namespace bm
