#pragma once
#include <vector>

#include "platform/core/DateTime.h"

namespace bm {

// What the reminders need to know of the rest of the game: whether the onboarding is over and when
// the daily tasks, the dress-up store's sliders and the next conversation come back. The game's
// managers answer through it; tests give their own.
class NotificationGameState {
public:
    virtual ~NotificationGameState() = default;
    virtual bool OnboardingFinished() const = 0;
    virtual eng::DateTime TasksReloadTime() const = 0;
    // The reload times of the dress-up store's sliders that the player used in this run.
    virtual std::vector<eng::DateTime> DressUpStoreReloadTimes() const = 0;
    // The minimum date-time when no conversation is pending ahead of the game time.
    virtual eng::DateTime ConversationNotificationDate() const = 0;
};

}  // namespace bm
