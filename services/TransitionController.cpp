/*
 * Drives a full-screen wipe by moving fadeValue between 0 and 1 and copying it to the material's
 * "_Threshold". FadeIn and FadeOut both pass through StartFade, which swaps the running routine
 * for a new ToFade. ToFade switches the event system's object off, steps the value frame by frame,
 * reports the end and then gives input back. The setters keep their value even with no material,
 * because writes to it are guarded.
 */
#include "services/TransitionController.h"

#include <algorithm>

#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"

namespace bm {

void TransitionController::Awake() {
    if (!fadeMaterial) fadeMaterial = eng::Resources::Load<eng::Material>(DefaultMaterialPath);
    // With no material, fades still advance fadeValue and report their end. FitTextureToScreen
    // does not check for null, so it must stay behind this return.
    if (!fadeMaterial) return;
    fadeMaterial->SetFloat("_Threshold", 0.f);
    fadeMaterial->SetFloat("_Cutoff", fadeValue);
    fadeMaterial->SetTexture("_TranTex", textureToStartWith);
    FitTextureToScreen("_TranTex");
    FitTextureToScreen("_PatternTex");
}

// Keeps the textures' vertical tiling and widens the horizontal one by the screen's shape, so the
// pattern is not stretched on a tall screen.
void TransitionController::FitTextureToScreen(const char* property) {
    const float y = fadeMaterial->GetTextureScale(property).y;
    // The casts keep the fraction and the lower bound of 1 rules out a zero divisor. A 1080 by
    // 1920 screen gives 0.5625, so a vertical tiling of 2 gets a horizontal one of 1.125.
    const float aspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(std::max(1, eng::Screen::height()));
    fadeMaterial->SetTextureScale(property, {aspect * y, y});
}

void TransitionController::FadeIn(float speed, std::function<void()> FadeInFinished) {
    StartFade(true, speed, std::move(FadeInFinished));
}

void TransitionController::FadeOut(float speed, std::function<void()> FadeOutFinished) {
    StartFade(false, speed, std::move(FadeOutFinished));
}

void TransitionController::StartFade(bool direction, float speed, std::function<void()> finished) {
    // Two routines at once would both write fadeValue.
    StopRoutine(fadeCoroutine);
    fadeCoroutine = StartRoutine(ToFade(direction, speed, std::move(finished)));
}

void TransitionController::TakeInputObject() {
    // The object is remembered because a fade that replaces a stopped one may start with input
    // already off, and must later switch that same object back on.
    if (eventSystemObj) return;
    if (eng::EventSystem* current = eng::EventSystem::Current()) eventSystemObj = eng::Ref<eng::GameObject>(current->gameObject());
}

eng::Routine TransitionController::ToFade(bool Direction, float speed, std::function<void()> FadeFinished) {
    co_await eng::WaitForEndOfFrame{};
    TakeInputObject();
    if (eventSystemObj) eventSystemObj->SetActive(false);
    if (!pingPong && fadeMaterial) fadeMaterial->SetInt("_Negative", Direction ? 1 : 0);

    float progress = Direction ? 0.f : 1.f;
    while (Direction ? fadeValue < 1.f : fadeValue > 0.f) {
        // A speed of 0 or less covers or uncovers in one step rather than dividing by it.
        const float step = speed > 0.f ? eng::Time::DeltaTime() / speed : 1.f;
        // At a speed of 0.5 and a frame of 0.02 s the step is 0.04, about 25 frames for the whole
        // run. The clamp below lets the last step land exactly on 0 or 1, which ends the loop.
        progress += Direction ? step : -step;
        fadeValue = std::clamp(progress, 0.f, 1.f);
        if (fadeMaterial) fadeMaterial->SetFloat("_Threshold", fadeValue);
        co_await eng::NextFrame{};
    }

    // A screen already at the target skips the loop but still gets here, so the end is reported
    // either way. Input is still off while the listeners and the callback run.
    eng::Event<>& ended = Direction ? EndFadeIn : EndFadeOut;
    if (ended.Count() > 0) ended.Invoke();
    if (FadeFinished) FadeFinished();
    co_await eng::NextFrame{};

    if (eventSystemObj) {
        eventSystemObj->SetActive(true);
        // Another event system made while input was off (by a scene load) would take the input twice.
        const std::vector<eng::EventSystem*> all = eng::EventSystem::All();
        if (all.size() > 1)
            for (eng::EventSystem* other : all)
                if (other->gameObject() != eventSystemObj.Get()) eng::Destroy(other->gameObject());
    }
}

void TransitionController::ForceTransition() {
    // ToFade uncovers only while fadeValue is above 0, so the stored value must change along with
    // the shader's.
    fadeValue = 1.f;
    if (fadeMaterial) fadeMaterial->SetFloat("_Threshold", 1.f);
}

void TransitionController::SetFadeMaterial(std::shared_ptr<eng::Material> material) {
    fadeMaterial = std::move(material);
    if (fadeMaterial) fadeMaterial->SetFloat("_Threshold", fadeValue);
}

void TransitionController::SetTransitionTexture(std::string texture) {
    transitionTexture = std::move(texture);
    if (fadeMaterial && fadeMaterial->HasProperty("_TranTex")) fadeMaterial->SetTexture("_TranTex", transitionTexture);
}

void TransitionController::SetPatternTexture(std::string texture) {
    patternTexture = std::move(texture);
    if (fadeMaterial) fadeMaterial->SetTexture("_PatternTex", patternTexture);
}

void TransitionController::SetFadeBorder(float value) {
    fadeBorder = value;
    if (fadeMaterial) fadeMaterial->SetFloat("_FadeBorder", value);
}

void TransitionController::SetNegative(bool value) {
    negative = value;
    if (fadeMaterial) fadeMaterial->SetInt("_Negative", value ? 1 : 0);
}

void TransitionController::SetTransitionColor(eng::Color value) {
    transitionColor = value;
    if (fadeMaterial && fadeMaterial->HasProperty("_Color")) fadeMaterial->SetColor("_Color", {value.r, value.g, value.b, value.a});
}

void TransitionController::SetUseColor(bool value) {
    useColor = value;
    if (fadeMaterial && fadeMaterial->HasProperty("_UseColor")) fadeMaterial->SetFloat("_UseColor", value ? 1.f : 0.f);
}

}  // namespace bm
