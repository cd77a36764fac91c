#pragma once
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/engine/Routine.h"
#include "services/QuarnToolManager.h"

namespace bm {

// The gate every local notification passes on its way to the phone: nothing is scheduled for a
// player without a usable stored age, while the lock is set, after the player switched
// notifications off, or for a moment already past. Holds no state. Main thread only.
class NotificationManager : public QuarnToolManager {
public:
    static constexpr const char* LockKey = "NOTIFLOCK";
    static constexpr const char* SwitchKey = "NotifcationsRegistered";
    static constexpr const char* DailyChannel = "daily_notify";
    static constexpr const char* SmallIcon = "notifications_box";
    static constexpr const char* EmptyMessageText = "ti tiri tiri ti ri... umh!";
    static constexpr float PermissionDelaySeconds = 2.f;

    // The channel is idNotification; the sound name is not used.
    void CreateNotification(eng::DateTime returnTime, std::string_view message, std::string_view title,
                            std::string_view idNotification, std::string_view soundName);
    void CreateNotification(int secondsToWait, std::string_view message, std::string_view title,
                            std::string_view idNotification, std::string_view soundName);
    void CancelNotifications();
    void RequestPermission();

    void Init() override {}
    void RegisterNotificationTypes() {}
    void UnRegisterFromNotifications() {}

    // Whether a notification may be scheduled now, by age, lock and switch.
    static bool SchedulingAllowed();

private:
    eng::Routine PermissionRoutine();
};

}  // namespace bm
