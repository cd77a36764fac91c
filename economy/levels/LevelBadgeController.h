#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {

class LevelManager;

// One round of the level bar: a level, its target and the experience shown in it.
struct LevelExperienceBuffer {
    int level = 0;
    int levelUpExperience = 0;
    int accumulatedExperience = 0;
};

// The level number inside a round experience bar. A gain that spans several levels shows as further
// rounds of the bar, each in its own colour, while the real level stays until the player's tap.
class LevelBadgeController : public eng::Component {
public:
    static constexpr float fullBarFillValue = 0.8475f;   // the radial bar never closes the circle
    static constexpr float fullPivotRotationValue = -305.f;
    static constexpr float stepDuration = 1.f;

    eng::Ref<eng::Text> levelTMP;
    eng::Ref<eng::Image> backBarImage;
    eng::Ref<eng::Image> backBarTipImage;
    eng::Ref<eng::GameObject> backBarPivotTransform;
    eng::Ref<eng::Image> frontBarImage;
    eng::Ref<eng::Image> frontBarTipImage;
    eng::Ref<eng::GameObject> frontBarPivotTransform;
    std::vector<eng::Color> barColors{eng::Color(0.45f, 0.8f, 0.35f), eng::Color(0.3f, 0.6f, 0.95f),
                                      eng::Color(0.95f, 0.65f, 0.2f)};
    eng::Ref<LevelManager> levelManager;   // the targets; the single level manager when unset

    std::vector<LevelExperienceBuffer> levelBuffer;
    int currentLevel = 0;
    int accumulatedExperience = 0;
    eng::Tween sequence;

    void SetBaseValues(int currentLevel, int accumulatedExperience);
    void CalculateBuffer();
    void HardRefresh(int fromAccumulatedExperience);
    void Refresh(int fromAccumulatedExperience);

private:
    struct Found {
        size_t step = 0;
        int remaining = 0;
    };
    Found FindStep(int total) const;
    LevelManager* Levels() const;
    void SetBar(eng::Image* bar, eng::Image* tip, eng::GameObject* pivot, size_t step, float value);
    void ShowPreviousStep(size_t step);
    void PlayStep(size_t step, int from);
    eng::Routine RefreshEnumerator(int fromAccumulatedExperience);
};

}  // namespace bm
