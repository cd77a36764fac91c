#pragma once
#include "platform/core/Event.h"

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
};

// What the partner's mood reads of the day's tasks: how many are done today, of how many, and
// when that may have changed.
class DailyTasksProgress {
public:
    virtual ~DailyTasksProgress() = default;
    virtual int DailyTasksCount() const = 0;   // today's completed tasks
    virtual int DailyTotalTasks() const = 0;   // tasks a day holds
    virtual eng::Event<>& TaskCompleted() = 0;
    virtual eng::Event<>& DataUpdated() = 0;
};

class ConversationsService {
public:
    virtual ~ConversationsService() = default;
    virtual void Init() = 0;   // reads the conversation progress once, at start-up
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
