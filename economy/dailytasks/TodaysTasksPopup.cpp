/*
 * Fills the daily tasks popup from DailyTasksManager and hands the claim back to it. EvaluateUI()
 * draws the whole popup: it runs when the popup is enabled and again on each data update, chooses
 * between the running and the claimed look, and passes up to three tasks to SetTask(). Two
 * subscriptions feed the popup, one for the data and one for the reset countdown, and Close()
 * drops both. The buttons are enabled when the opening animation ends and disabled as the first
 * step of closing.
 */
#include "economy/dailytasks/TodaysTasksPopup.h"

#include "economy/dailytasks/DailyTasksManager.h"
#include "platform/engine/GameObject.h"
#include "services/localization/Localization.h"
#include "services/popups/ButtonBinding.h"
#include "shell/audio/ProjectAudioManager.h"

namespace bm {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}
// For a text or a button the game object that carries it is switched, not the component. An unset
// reference is skipped.
template <class C>
void Show(const eng::Ref<C>& component, bool value) {
    if (component) component->gameObject()->SetActive(value);
}

// Only a goal above 1 is passed to the text as an argument: goal 5 calls Get(key, "5"), goal 1
// calls Get(key).
std::string TaskText(const std::string& key, int goal) {
    return goal > 1 ? Localization::Get(key, std::to_string(goal)) : Localization::Get(key);
}

}  // namespace

// A manager set on the popup wins over the registered one. The result can be null, so callers
// check it.
DailyTasksManager* TodaysTasksPopup::Manager() const {
    if (DailyTasksManager* set = dailyTasksManager.Get()) return set;
    return DailyTasksManager::Registered();
}

void TodaysTasksPopup::OnEnable() {
    ProjectPopup::OnEnable();
    // Drawn before subscribing, so the popup has its content even when no data update follows.
    EvaluateUI();
    if (DailyTasksManager* manager = Manager())
        dataSubscription = manager->onDataUpdated.Subscribe([this] { EvaluateUI(); });
}

void TodaysTasksPopup::Start() {
    ProjectPopup::Start();
    if (claimButton) BindClick<TodaysTasksPopup, &TodaysTasksPopup::Claim>(*claimButton, this);
}

void TodaysTasksPopup::Present() {
    ProjectPopup::Present();
    // Close() switches the low volume off again, so the two calls must stay paired.
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(true);
}

void TodaysTasksPopup::OnOpenAnimationEnds() {
    ProjectPopup::OnOpenAnimationEnds();
    SetButtonsInteractable(true);
}

void TodaysTasksPopup::Close() {
    SetButtonsInteractable(false);
    // A closed popup hears neither the data nor the countdown, so no closed or destroyed popup is
    // written to every second.
    StopListening();
    ProjectPopup::Close();
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(false);
}

void TodaysTasksPopup::StopListening() {
    dataSubscription.Reset();
    countdownSubscription.Reset();
}

void TodaysTasksPopup::SetButtonsInteractable(bool value) {
    if (claimButton) claimButton->SetInteractable(value);
    if (_closeButton) _closeButton->SetInteractable(value);
}

void TodaysTasksPopup::Claim() {
    // The popup is dismissed first; the manager is looked up and the reward claimed after that.
    Unpresent();
    if (DailyTasksManager* manager = Manager()) manager->ClaimReward();
}

void TodaysTasksPopup::OnResetCountdownUpdated(const std::string& value) {
    if (countdownTMP) countdownTMP->text = value;
}

void TodaysTasksPopup::EvaluateUI() {
    DailyTasksManager* manager = Manager();
    if (manager == nullptr) return;
    // Both flags are needed: a set that is complete but not yet claimed takes the other branch,
    // which then shows the claim button in place of the reward text.
    const bool claimed = manager->Completed() && manager->Claimed();
    if (claimed) {
        if (titleTMP) titleTMP->text = Localization::Get(tomorrowsTasksTitleLocalizationKey);
        Show(progressGroup, false);
        Show(rewardTMP, false);
        Show(claimButton, false);
        Show(countdownTMP, true);
        // The countdown has one listener: the popup that shows it.
        manager->onResetCountdownUpdated.Clear();
        countdownSubscription =
            manager->onResetCountdownUpdated.Subscribe([this](const std::string& value) { OnResetCountdownUpdated(value); });
        for (const auto* row : {&progressTaskTMP1, &progressTaskTMP2, &progressTaskTMP3}) Show(*row, false);
        for (const auto* mark : {&taskCheckmark1, &taskCheckmark2, &taskCheckmark3}) Show(*mark, false);
    } else {
        if (titleTMP) titleTMP->text = Localization::Get(todaysTasksTitleLocalizationKey);
        if (progressTMP)
            progressTMP->text = std::to_string(manager->DailyTasksCount()) + "/" + std::to_string(manager->DailyTotalTasks());
        Show(countdownTMP, false);
        Show(progressGroup, true);   // hidden while an earlier set was claimed
        Show(claimButton, manager->Completed());
        Show(rewardTMP, !manager->Completed());
    }

    const int streak = manager->Streak();
    if (streak > 1) {
        Show(streakObject, true);
        if (streakTMP) streakTMP->text = Localization::Get(streakLocalizationKey, std::to_string(streak));
    } else {
        Show(streakObject, false);
    }
    // Exactly one box shows for a streak: 0 or 1 gives rewardBox1, 2 gives rewardBox2, and 3 or
    // more gives rewardBoxN.
    Show(rewardBoxN, streak >= 3);
    Show(rewardBox2, streak == 2);
    Show(rewardBox1, streak <= 1);

    // SetTask() switches on either the checkmark or the progress text of a row, so running it for
    // a claimed set would undo the hiding above.
    if (claimed) return;
    const std::vector<TodayTask> tasks = manager->GetTodaysTasks();
    const std::array<eng::Image*, 3> images{taskImage1.Get(), taskImage2.Get(), taskImage3.Get()};
    const std::array<eng::Text*, 3> texts{taskTMP1.Get(), taskTMP2.Get(), taskTMP3.Get()};
    const std::array<eng::Text*, 3> progress{progressTaskTMP1.Get(), progressTaskTMP2.Get(), progressTaskTMP3.Get()};
    const std::array<eng::GameObject*, 3> marks{taskCheckmark1.Get(), taskCheckmark2.Get(), taskCheckmark3.Get()};
    // The arrays hold three rows, so the second bound keeps a longer task list from reading past
    // them.
    for (size_t i = 0; i < tasks.size() && i < 3; ++i) SetTask(tasks[i], images[i], texts[i], progress[i], marks[i]);
}

void TodaysTasksPopup::SetTask(const TodayTask& task, eng::Image* image, eng::Text* description, eng::Text* progress,
                               eng::GameObject* checkmark) {
    if (description) description->text = TaskText(task.LingroveKey(), task.Goal());
    if (image) {
        // The picture by its resource name; the image model draws it by name.
        image->sprite = task.questData() ? task.questData()->thumbnailResourcePath : std::string();
        image->color = eng::Color::white();
    }
    // Progress counts from the value stored when the quest became active. With a start of 15, an
    // all-time count of 17 and a goal of 3 the row reads "2/3"; at 18 the checkmark replaces the
    // text.
    const bool done = task.ProgressCount() >= task.Goal();
    if (checkmark) checkmark->SetActive(done);
    if (progress) {
        progress->gameObject()->SetActive(!done);
        if (!done) progress->text = std::to_string(task.ProgressCount()) + "/" + std::to_string(task.Goal());
    }
}

}  // namespace bm
