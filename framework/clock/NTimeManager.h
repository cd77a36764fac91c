#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/clock/Action.h"
#include "framework/clock/ITimeHandler.h"
#include "framework/clock/TimeConfiguration.h"
#include "framework/clock/TimeScheduler.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"

namespace bm {

// The game clock: the one time that timed game logic reads, today's game date, the day's time
// configuration, the queue of actions other threads hand to the main thread, and one-shot timer
// tasks. Everything but the queue drain, the day length and the timer tasks is static.
class NTimeManager : public eng::Component, public ITimeHandler {
public:
    static constexpr const char* assetPath = "TimeConfig/TimeConfig";
    static constexpr const char* SnapShotDateTimeKey = "SnapShotDateTime";
    static constexpr const char* SnapShotRealTimeKey = "SnapShotRealTime";

    NTimeManager() = default;
    ~NTimeManager() override;

    // The base clock, run on from a restored snapshot when one is in force, shifted by the offset.
    static eng::DateTime CurrentTime();
    // The game date at midnight; the offset moves it by its whole days only.
    static eng::DateTime Today();
    // The snapshot preferences; the minimum date (no snapshot) and the base clock's reading when
    // missing or unreadable.
    static eng::DateTime SnapShotTime();
    static eng::DateTime SnapShotRealTime();

    // The developer offset; for this run only, never saved.
    static eng::TimeSpan OverwrittenTime();
    static void OverwriteCurrentTime(eng::TimeSpan overwrittenTime);

    // Loaded on first use; a missing record is looked for again at every use (nullptr meanwhile).
    static std::shared_ptr<TimeConfiguration> Config();

    int DayLenght() const;

    // Back to the state of a fresh process: no offset, no configuration loaded, nothing queued.
    static void ResetForTests();

    // Any thread: the action runs on the main thread in the next frame's drain, in queue order.
    // A missing action is ignored.
    static void ExecuteInUpdate(Action action);
    void OnTimeUp(Action callback) override;

    // Main thread. Runs the action on the main thread once the game time reaches the date, counted in
    // whole seconds from now; a date less than a second ahead (or past) runs it at once, here.
    void ScheduleNewTask(Action action, eng::DateTime dateOfExecution);
    // Revokes every task scheduled for the action that has not fired yet.
    void RemoveActiveTask(const Action& action);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void RevokeAll();

    std::vector<Action> actionCopiedQueueUpdateFunc;
    std::unordered_map<Action, std::vector<std::unique_ptr<TimeScheduler>>, Action::Hash> tasks;
};

}  // namespace bm
