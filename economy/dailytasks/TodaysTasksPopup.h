#pragma once
#include <array>
#include <string>

#include "economy/dailytasks/TodayTask.h"
#include "framework/ui/QuarnButton.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/popups/ProjectPopup.h"

namespace bm {

class DailyTasksManager;

// Today's three tasks with their progress, the streak and its reward box, and the claim button;
// once the set is claimed, the title names tomorrow's tasks and a countdown runs to the next set.
class TodaysTasksPopup : public ProjectPopup {
public:
    static constexpr const char* PopupName = "TodaysTasksPopup";

    eng::Ref<eng::Text> titleTMP;
    eng::Ref<eng::Text> streakTMP;
    eng::Ref<eng::Text> progressTMP;
    eng::Ref<eng::Text> taskTMP1, taskTMP2, taskTMP3;
    eng::Ref<eng::Text> progressTaskTMP1, progressTaskTMP2, progressTaskTMP3;
    eng::Ref<eng::Text> rewardTMP;
    eng::Ref<eng::Text> countdownTMP;
    eng::Ref<eng::Image> taskImage1, taskImage2, taskImage3;
    eng::Ref<QuarnButton> claimButton;
    eng::Ref<eng::GameObject> streakObject;
    eng::Ref<eng::GameObject> rewardBox1, rewardBox2, rewardBoxN;
    eng::Ref<eng::GameObject> progressGroup;
    eng::Ref<eng::GameObject> taskCheckmark1, taskCheckmark2, taskCheckmark3;
    std::string streakLocalizationKey;
    std::string todaysTasksTitleLocalizationKey;
    std::string tomorrowsTasksTitleLocalizationKey;
    eng::Ref<DailyTasksManager> dailyTasksManager;   // the registry's when not set

    void Present() override;
    void OnOpenAnimationEnds() override;
    void Close() override;
    void Claim();
    void OnResetCountdownUpdated(const std::string& value);
    void EvaluateUI();
    void SetTask(const TodayTask& task, eng::Image* image, eng::Text* description, eng::Text* progress,
                 eng::GameObject* checkmark);

protected:
    void OnEnable() override;
    void Start() override;

private:
    DailyTasksManager* Manager() const;
    void SetButtonsInteractable(bool value);
    void StopListening();

    eng::Subscription dataSubscription;
    eng::Subscription countdownSubscription;
};

}  // namespace bm
