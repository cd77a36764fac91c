#pragma once
#include <memory>

#include "economy/dailytasks/DailyTasksManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace bm {

// The HUD's tasks button: the day's progress as "done/total", a pulse with a pointing hand while a
// finished set waits to be claimed, and a snackbar when a task completes.
class DailyTasksUIController : public eng::Component, public DailyTasksView {
public:
    static constexpr const char* HighlightTweenId = "DailyTasksHighlight";

    eng::Text* progressTMP = nullptr;
    QuarnButton* quarnButton = nullptr;
    eng::CanvasGroup* completedHighlightCanvasGroup = nullptr;
    QuarnSnackbar* snackbar = nullptr;
    eng::Text* snackbarText = nullptr;   // the snackbar's text
    QuarnSnackbar* snackbarGradient = nullptr;
    eng::Animator* handPointerAnimator = nullptr;
    eng::Ref<DailyTasksManager> dailyTasksManager;   // set in the scene

    void Init() override;
    void OnDataUpdated();
    void HighlightButton();
    void OnTaskComplete(const std::shared_ptr<ProjectQuestData>& data);
    // Bound to the tasks button: presents today's tasks popup.
    void OpenPopup();
    void OnOpenPopup();
    void OnClosePopup();

private:
    eng::Subscription dataSubscription;
    eng::Subscription completeSubscription;
};

}  // namespace bm
