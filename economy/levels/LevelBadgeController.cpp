/*
 * Draws an experience total as one or more rounds of a circular bar. CalculateBuffer() splits the
 * total over successive levels into levelBuffer, and FindStep() locates a given amount in those
 * rounds. HardRefresh() then sets the bar there at once, while Refresh() starts a routine that
 * plays each round from that point to the end. SetBaseValues() and CalculateBuffer() must run
 * first, because both refreshes only read the buffer and draw nothing when it is empty.
 */
#include "economy/levels/LevelBadgeController.h"

#include <algorithm>

#include "economy/levels/LevelManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {

LevelManager* LevelBadgeController::Levels() const { return levelManager ? levelManager.Get() : LevelManager::Instance(); }

void LevelBadgeController::SetBaseValues(int level, int experience) {
    currentLevel = level;
    accumulatedExperience = experience;
    if (levelTMP) levelTMP->text = std::to_string(level);
}

// With targets of 100, 150 and 200 from level 1 on, a total of 280 gives rounds of 100, 150 and
// 30. The comparison is strict, so exactly 100 stays one full round instead of adding an empty
// one. A target of 0 or less ends the split, as does passing the last level, so the loop ends and
// the buffer holds at least one round.
void LevelBadgeController::CalculateBuffer() {
    levelBuffer.clear();
    const LevelManager* levels = Levels();
    const int lastLevel = levels ? levels->GetLastLevel() : 0;
    int level = currentLevel;
    int left = accumulatedExperience;
    while (true) {
        const int target = levels ? levels->GetLevelUpExperience(level) : -1;
        if (target < left && target > 0) {
            levelBuffer.push_back({level, target, target});
            left -= target;
            if (++level > lastLevel) break;
        } else {
            levelBuffer.push_back({level, target, left});
            break;
        }
    }
}

// With rounds of 100, 150 and 30, a total of 120 gives step 1 with 20 remaining, and 100 gives
// step 0, full. The last round takes whatever is left, so the step stays a valid index as long as
// the buffer is not empty.
LevelBadgeController::Found LevelBadgeController::FindStep(int total) const {
    Found found{0, total};
    while (found.step + 1 < levelBuffer.size() && found.remaining > levelBuffer[found.step].accumulatedExperience) {
        found.remaining -= levelBuffer[found.step].accumulatedExperience;
        ++found.step;
    }
    return found;
}

void LevelBadgeController::SetBar(eng::Image* bar, eng::Image* tip, eng::GameObject* pivot, size_t step, float value) {
    if (!barColors.empty()) {
        // The modulo starts the colours over when there are more rounds than colours.
        const eng::Color colour = barColors[step % barColors.size()];
        if (bar) bar->color = colour;
        if (tip) tip->color = colour;
    }
    value = std::clamp(value, 0.f, 1.f);
    // Fill and pivot use the same share, so the tip stays at the bar's end: a half gives a fill of
    // 0.42375 and a rotation of -152.5 degrees.
    if (bar) bar->fillAmount = value * fullBarFillValue;
    if (pivot) pivot->transform().SetLocalEulerAngles({0.f, 0.f, value * fullPivotRotationValue});
}

// The round before `step` shows full behind the front bar; before the first there is none.
void LevelBadgeController::ShowPreviousStep(size_t step) {
    if (step > 0) {
        SetBar(backBarImage.Get(), backBarTipImage.Get(), backBarPivotTransform.Get(), step - 1, 1.f);
        return;
    }
    for (eng::Image* image : {backBarImage.Get(), backBarTipImage.Get()})
        if (image) image->color.a = 0.f;
}

// A target of 0 or less gives an empty bar instead of a division by zero.
static float Share(int part, int target) { return target > 0 ? static_cast<float>(part) / static_cast<float>(target) : 0.f; }

void LevelBadgeController::HardRefresh(int fromAccumulatedExperience) {
    if (levelBuffer.empty()) return;
    const Found found = FindStep(fromAccumulatedExperience);
    SetBar(frontBarImage.Get(), frontBarTipImage.Get(), frontBarPivotTransform.Get(), found.step,
           Share(found.remaining, levelBuffer[found.step].levelUpExperience));
    ShowPreviousStep(found.step);
}

void LevelBadgeController::Refresh(int fromAccumulatedExperience) {
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (ProjectAudioManager* audio = refs ? refs->Audio() : nullptr) audio->PlayRaiseExperience();
    // A second gain would otherwise leave two routines writing to the same bar.
    StopAllRoutines();
    StartRoutine(RefreshEnumerator(fromAccumulatedExperience));
}

eng::Routine LevelBadgeController::RefreshEnumerator(int fromAccumulatedExperience) {
    co_await eng::NextFrame{};
    if (levelBuffer.empty()) co_return;
    // A starting amount below zero counts as an empty first round.
    const Found found = FindStep(std::max(0, fromAccumulatedExperience));
    for (size_t step = found.step; step < levelBuffer.size(); ++step) {
        // Only the first round starts partly filled; later ones start at 0.
        PlayStep(step, step == found.step ? found.remaining : 0);
        co_await eng::WaitForSeconds{stepDuration};
    }
}

void LevelBadgeController::PlayStep(size_t step, int from) {
    const LevelExperienceBuffer& round = levelBuffer[step];
    const float target = std::clamp(Share(round.accumulatedExperience, round.levelUpExperience), 0.f, 1.f);
    SetBar(frontBarImage.Get(), frontBarTipImage.Get(), frontBarPivotTransform.Get(), step,
           from == 0 ? 0.f : Share(from, round.levelUpExperience));
    ShowPreviousStep(step);
    // The previous round's tween writes the same fill and angle, so it is stopped before the new
    // one starts.
    sequence.Kill();
    eng::Sequence tween = eng::Tweens::NewSequence();
    if (eng::Image* bar = frontBarImage.Get()) {
        const eng::Ref<eng::Image> image(bar);
        tween.Append(eng::Tweens::To([image] { return image ? image->fillAmount : 0.f; },
                                     [image](float v) { if (image) image->fillAmount = v; }, target * fullBarFillValue,
                                     stepDuration));
    }
    if (eng::GameObject* pivot = frontBarPivotTransform.Get()) {
        const eng::Ref<eng::GameObject> object(pivot);
        auto angle = [object] {
            if (!object) return 0.f;
            // Brings a positive reading into the negative range the bar turns in: 260 becomes
            // -100. Without this the tween towards -305 would start from the wrong side.
            const float z = object->transform().localEulerAngles().z;
            return z > 0.f ? z - 360.f : z;   // read in (-360, 0]
        };
        // Joined to the fill with the same duration, so bar and tip move together.
        // RefreshEnumerator() waits that same stepDuration before the next round.
        tween.Join(eng::Tweens::To(angle,
                                   [object](float v) { if (object) object->transform().SetLocalEulerAngles({0.f, 0.f, v}); },
                                   target * fullPivotRotationValue, stepDuration));
    }
    sequence = tween;
}

}  // namespace bm
