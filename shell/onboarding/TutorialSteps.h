#pragma once
#include <memory>
#include <string>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"
#include "shell/registry/EconomyServices.h"
#include "shell/tutorial/TutorialManager.h"
#include "shell/world/WorldBackgroundController.h"

namespace eng {
class Animator;
}

namespace bm {

class ProjectPopup;

// The egg: taps crack it, and the last crack opens it and hatches the partner.
class OpenEggTutorialStep : public TutorialBlockBase {
public:
    static constexpr const char* CrackTextureProperty = "_UV2Texture";
    static constexpr const char* LevelUpPlacement = "LevelUpDoubleReward";

    const LevelsTable* levelsDatabase = nullptr;
    std::shared_ptr<const BackgroundPattern> patternBackground;
    std::shared_ptr<const BackgroundPattern> patternBackground2;
    std::shared_ptr<const BackgroundPattern> patternBackground3;
    eng::Ref<eng::Animator> eggAnimator;
    eng::Ref<eng::SkinnedMeshRenderer> eggMeshRenderer;   // shows the crack under CrackTextureProperty
    eng::Ref<eng::ParticleSystem> tapParticleSystem;      // a tap that makes no crack
    eng::Ref<eng::ParticleSystem> crackParticleSystem;
    int tapsForCrack = 1;
    int cracks = 3;
    std::shared_ptr<const eng::Texture> crack1Texture, crack2Texture, crack3Texture, noCracks;
    eng::Ref<eng::Component> eggRotator;
    eng::Ref<eng::Animator> handPointerAnimator;
    int cracksCount = 0;
    int tapsCount = 0;
    eng::MaterialPropertyBlock eggMaterialPropertyBlock;   // scratch values for the egg's renderer

    void OnTrigger() override;
    void OnTap();
    bool Opening() const { return opening; }

    // v x the first level's soft currency / 2, v the placement's reward when above 0, else 200.
    static int StartingSoftCurrency(int placementReward, int firstLevelSoftCurrency);

protected:
    void Awake() override;

private:
    void SetCrackTexture();
    eng::Routine OpenEggEnumerator();
    bool opening = false;
};

// Naming the partner through the set-name popup.
class SetNameTutorialStep : public TutorialBlockBase {
public:
    std::shared_ptr<const BackgroundPattern> patternBackground;
    void OnTrigger() override;

private:
    void OnPopupClosed();
};

// Dressing the partner in the dress-up scene; the scene finishes it.
class ClosetTutorialStep : public TutorialBlockBase {
public:
    void OnTrigger() override;
};

// The welcome message in the main room; today's tasks follow it.
class WelcomeTutorialStep : public TutorialBlockBase {
public:
    void OnTrigger() override;

private:
    eng::Routine AfterPopupClosed();
};

// Today's tasks, shown once over a still interface.
class TaskPopupTutorialStep : public TutorialBlockBase {
public:
    static constexpr const char* PopupName = "TodaysTasksPopup";
    void OnTrigger() override;

private:
    eng::Routine ShowPopup();
    eng::Routine AfterPopupClosed();
};

}  // namespace bm
