/*
 * Reports whether today's tasks among a chosen list of quests are finished. Init subscribes to the
 * manager's task and data events and evaluates once at the start; each later event runs the same
 * evaluation.
 */
#include "economy/dailytasks/DailyTaskStatusChecker.h"

#include <algorithm>

#include "economy/dailytasks/DailyTasksManager.h"

namespace bm {

DailyTasksManager* DailyTaskStatusChecker::Manager() const {
    if (DailyTasksManager* set = dailyTasksManager.Get()) return set;
    return DailyTasksManager::Registered();
}

void DailyTaskStatusChecker::Start() {
    if (initOnStart) Init();
}

void DailyTaskStatusChecker::Init() {
    DailyTasksManager* manager = Manager();
    if (!manager) return;
    completeSubscription = manager->onTaskComplete.Subscribe([this](const std::shared_ptr<ProjectQuestData>&) { Evaluate(); });
    updatedSubscription = manager->onDataUpdated.Subscribe([this] { Evaluate(); });
    Evaluate();
}

void DailyTaskStatusChecker::Evaluate() {
    DailyTasksManager* manager = Manager();
    if (!manager) return;
    // The first open listed task ends the evaluation, so one or three open tasks both raise
    // onTaskNotComplete once. An empty task list goes straight to onTaskComplete.
    for (const TodayTask& task : manager->GetTodaysTasks()) {
        const bool listed = task.projectQuestData &&
                            std::find(questDataList.begin(), questDataList.end(), task.projectQuestData) != questDataList.end();
        if (listed && !task.IsComplete()) {
            onTaskNotComplete.Invoke();
            return;
        }
    }
    onTaskComplete.Invoke();
}

}  // namespace bm
