#pragma once
#include <functional>

#include "platform/core/DateTime.h"
#include "platform/core/Subscription.h"

namespace bm {

// What the game shell starts in the later subsystems. They implement these and the main scene's
// registry holds them, so the shell calls forward without depending on them.

class LevelService {
public:
    virtual ~LevelService() = default;
    virtual void Load() = 0;   // reads the level record once, at start-up
};

class DailyTasksService {
public:
    virtual ~DailyTasksService() = default;
    virtual void Init() = 0;   // reads the daily-tasks record once, at start-up
    // Hooks around the daily-tasks popup's opening and closing.
    virtual void OnOpenPopup() {}
    virtual void OnClosePopup() {}

    // What the partner's mood, the reminders and the item records below the economy read and report.
    // The quest is given by its id, since the quests themselves live above the shell.
    virtual void UpdateTask(int /*questId*/) {}
    virtual int DailyTasksCount() const { return 0; }   // tasks of today's set completed
    virtual int DailyTotalTasks() const { return 3; }
    virtual int Streak() const { return 0; }
    virtual bool Claimed() const { return false; }
    virtual bool Completed() const { return DailyTasksCount() >= DailyTotalTasks(); }
    virtual eng::DateTime ReloadTime() const { return eng::DateTime::MinValue(); }
    // Raised after every change of the tasks' state, and when a task of the set completes.
    virtual eng::Subscription SubscribeDataUpdated(std::function<void()> /*callback*/) { return {}; }
    virtual eng::Subscription SubscribeTaskComplete(std::function<void()> /*callback*/) { return {}; }
};

class ConversationsService {
public:
    virtual ~ConversationsService() = default;
    virtual void Init() = 0;   // reads the conversation progress once, at start-up
    // Whether the saved progress reports a conversation waiting, for the partner's speech bubble.
    // Without conversation progress there is none to offer.
    virtual bool ShouldShowConversationBubble() const { return false; }
    // When the next conversation comes back on the game clock, for its reminder; the minimum
    // date-time when there is none to remind of.
    virtual eng::DateTime GetNotificationDate() const { return eng::DateTime::MinValue(); }
};

class NarrativeDataService {
public:
    virtual ~NarrativeDataService() = default;
    // Reads the narrative activity database and the narrative engine's stored state once, at start-up.
    virtual void Load() = 0;
};

class PartnerService {
public:
    virtual ~PartnerService() = default;
    virtual void Init() = 0;   // after the game data has loaded
    // The onboarding's poses: curled inside the egg, then hatching.
    virtual void OnboardingFetalPosition() = 0;
    virtual void OnboardingHatch() = 0;
};

class OnboardingService {
public:
    virtual ~OnboardingService() = default;
    virtual bool IsFinished() const = 0;
    virtual void Init() = 0;   // resumes the first pending step
    // Called by the dress-up scene once the player has dressed the partner during onboarding.
    virtual void FinishDressUpStep() = 0;
    // Called by the main room's opening while the welcome step is pending.
    virtual void TriggerWelcomeStep() = 0;
};

class NotificationsService {
public:
    virtual ~NotificationsService() = default;
    virtual void Init() = 0;   // registers the notification channels
};

}  // namespace bm
