/*
 * Holds the daily tasks' saved record and lets other code hear when it has been loaded.
 */
#pragma once
#include <string>

#include "framework/save/PersistentVariable.h"
#include "platform/core/Event.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "shell/registry/GameServices.h"

namespace bm {

struct DailyTasksSaveData {
    std::string version = "1.0";
    std::string reloadTime;
    bool rewardClaimed = false;
};
ENG_RECORD(DailyTasksSaveData, version, reloadTime, rewardClaimed);

// The day's tasks, read once at start-up.
class DailyTasksManager : public eng::Component, public DailyTasksService {
public:
    PersistentVariable<std::string> tasksData{"db307c36-65a9-4a58-844c-51c184656df2", "User", "DailyTasks"};
    DailyTasksSaveData data;
    eng::Event<> onDataUpdated;

    // Fills data from tasksData, storing a fresh record when none can be read, and only then
    // raises onDataUpdated, so listeners find data ready.
    void Init() override;
    eng::Subscription SubscribeDataUpdated(std::function<void()> callback) override {
        return onDataUpdated.Subscribe(std::move(callback));
    }
};

}  // namespace bm
