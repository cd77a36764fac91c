#pragma once
#include <memory>
#include <vector>

#include "economy/dailytasks/ProjectQuestData.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

class DailyTasksManager;

// Tells the scene whether today's tasks among the listed quests are done: onTaskNotComplete at the
// first listed task still open, otherwise onTaskComplete (also when none of them is today's).
class DailyTaskStatusChecker : public eng::Component {
public:
    bool initOnStart = true;
    std::vector<std::shared_ptr<ProjectQuestData>> questDataList;
    eng::Event<> onTaskComplete;
    eng::Event<> onTaskNotComplete;
    eng::Ref<DailyTasksManager> dailyTasksManager;   // the registry's when not set

    void Init();
    void Evaluate();

protected:
    void Start() override;

private:
    DailyTasksManager* Manager() const;
    eng::Subscription completeSubscription;
    eng::Subscription updatedSubscription;
};

}  // namespace bm
