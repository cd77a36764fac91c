#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace eng {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;
    std::string description;
};

// What the app hands the phone's notification service for one notification.
struct ScheduledNotification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    float color[4] = {1.f, 1.f, 1.f, 1.f};   // red, green, blue, alpha
    DateTime fireTime;
    std::optional<TimeSpan> repeatInterval;   // nothing: fires once
};

enum class NotificationPermission { NotRequested, Pending, Allowed, Denied, DeniedAndDontAskAgain, Blocked };

// The phone's local-notification service, headless: nothing is posted, every channel, scheduled
// notification and cancel is recorded and written to the log as "[notifications] ..." lines.
// A permission request answers with the device's set answer (Allowed until set; Pending keeps it
// waiting until AnswerPermission). Thread-safe.
class LocalNotifications {
public:
    static void RegisterChannel(NotificationChannel channel);   // an id registered again is replaced
    static std::vector<NotificationChannel> Channels();

    static void Schedule(ScheduledNotification notification);
    static void CancelAll();   // scheduled and shown ones alike
    static std::vector<ScheduledNotification> Pending();
    static int CancelCount();

    static void RequestPermission();
    static NotificationPermission PermissionStatus();
    static void SetPermissionAnswer(NotificationPermission answer);   // what the next request answers
    static void AnswerPermission(NotificationPermission answer);      // ends a pending request

    static void ResetForTests();
};

}  // namespace eng
