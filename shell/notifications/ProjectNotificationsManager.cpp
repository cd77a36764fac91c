/*
 * Keeps the pending reminders in step with the app: pausing or quitting cancels the old set and
 * schedules a new one, and resuming cancels it. Send_notification() picks the set, either a single
 * tutorial reminder or six checks of which some may schedule nothing, and each goes through
 * Schedule(). The reminders that read `gameState` rely on Send_notification() having found it
 * non-null.
 */
#include "shell/notifications/ProjectNotificationsManager.h"

#include <optional>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Time.h"
#include "platform/services/LocalNotifications.h"
#include "services/Quarn.h"
#include "services/localization/Localization.h"
#include "services/notifications/NotificationManager.h"

namespace bm {

ProjectNotificationsManager::GardeningPlot ProjectNotificationsManager::GardeingSaveData() const {
    return bm::GardeningPlantSaveData::Read(gardeingSaveDataJson, "Gardening record unreadable; no plant reminder");
}

void ProjectNotificationsManager::Init() {
    eng::LocalNotifications::RegisterChannel({DailyChannel, DailyChannel, 4, "Repeats every 24 hours"});
    eng::LocalNotifications::RegisterChannel(
        {HighPriorityChannel, HighPriorityChannel, 4, "General channel for high priority notifications"});
    eng::Log::Info(EnabledLog, gameObject()->name);
}

void ProjectNotificationsManager::CancelNotifications() {
    if (NotificationManager* notifications = Quarn::Notifications()) notifications->CancelNotifications();
}

void ProjectNotificationsManager::Send_notification() {
    // Without this, each pause would add a second copy of the reminders still pending.
    CancelNotifications();
    const eng::DateTime now = NTimeManager::CurrentTime();
    eng::Log::Info("Game time " + now.ToString() + " (local " + now.ToLocalTime().ToString() + ")", gameObject()->name);
    // Without a game state the player gets the tutorial reminder, as if the onboarding were
    // unfinished.
    if (gameState && gameState->OnboardingFinished()) {
        eng::Log::Info("Set Notificactions", gameObject()->name);
        TasksRefreshNotification();
        DressUpStoreRefresh();
        TL_MissesYou();
        TL_Lonely();
        PlantReady();
        ConversationAvailable();
    } else {
        eng::Log::Info("Set Tutorial Notificactions", gameObject()->name);
        TutorialNotification();
    }
}

void ProjectNotificationsManager::OnApplicationPause(bool paused) {
    if (paused) {
        Send_notification();
        // Tells OnApplicationQuit() that this frame's set is done: a pause and a quit both in
        // frame 900 schedule once, while a quit in frame 901 schedules anew.
        pausedSetFrame = eng::Time::FrameCount();
    } else {
        CancelNotifications();
        // The set is cancelled, so a quit must schedule again; -1 stands for no set made by a
        // pause.
        pausedSetFrame = -1;
    }
}

void ProjectNotificationsManager::OnApplicationQuit() {
    // Nothing can have changed since the pause of this very frame computed the set.
    if (pausedSetFrame == eng::Time::FrameCount()) return;
    Send_notification();
}

std::vector<const char*> ProjectNotificationsManager::LocalizationKeys() {
    // Collects the title and message of the texts scheduled below, nine pairs and so 18 keys; a
    // new reminder's texts belong here too.
    std::vector<const char*> keys;
    for (const ReminderTexts& texts : {TutorialTexts, TasksRefreshTexts, DressUpStoreTexts, MissesYouTexts, LonelyTexts,
                                       PlantReadyTexts, ConversationTexts[0], ConversationTexts[1], ConversationTexts[2]}) {
        keys.push_back(texts.title);
        keys.push_back(texts.message);
    }
    return keys;
}

void ProjectNotificationsManager::Schedule(const char* name, eng::DateTime fireTime, const ReminderTexts& texts) {
    NotificationManager* notifications = Quarn::Notifications();
    if (notifications == nullptr) return;
    // The texts are looked up when scheduling, not when the reminder fires.
    notifications->CreateNotification(fireTime, Localization::Get(texts.message), Localization::Get(texts.title),
                                      HighPriorityChannel, "");
    eng::Log::Info(std::string(name) + " " + fireTime.ToString(), gameObject()->name);
}

void ProjectNotificationsManager::TutorialNotification() {
    Schedule("TutorialNotification", NTimeManager::CurrentTime().AddDays(1), TutorialTexts);
}

void ProjectNotificationsManager::TasksRefreshNotification() {
    // Eight hours after the reload: tasks back at 06:00 are announced at 14:00.
    Schedule("TasksRefreshNotification", gameState->TasksReloadTime().AddHours(8), TasksRefreshTexts);
}

void ProjectNotificationsManager::DressUpStoreRefresh() {
    // The earliest reload still ahead: a slider that already reloaded must not hide a later one.
    const eng::DateTime now = NTimeManager::CurrentTime();
    // Empty until a reload ahead is found. With now at 12:00 and reloads at 11:00, 15:00 and
    // 13:00, the 13:00 one is taken.
    std::optional<eng::DateTime> fireTime;
    for (const eng::DateTime& reload : gameState->DressUpStoreReloadTimes())
        if (reload > now && (!fireTime || reload < *fireTime)) fireTime = reload;
    if (!fireTime) return;
    Schedule("DressUpStoreRefresh", *fireTime, DressUpStoreTexts);
}

void ProjectNotificationsManager::TL_MissesYou() {
    Schedule("TL_MissesYou", NTimeManager::CurrentTime().AddDays(2), MissesYouTexts);
}

void ProjectNotificationsManager::TL_Lonely() {
    Schedule("TL_Lonely", NTimeManager::CurrentTime().AddDays(7), LonelyTexts);
}

void ProjectNotificationsManager::PlantReady() {
    const eng::DateTime finish = GardeingSaveData().FinishTime();
    // A finish time already reached, or the minimum date-time, gives no reminder.
    if (finish <= eng::DateTime::MinValue() || finish <= NTimeManager::CurrentTime()) return;
    Schedule("PlantReady", finish, PlantReadyTexts);
}

void ProjectNotificationsManager::ConversationAvailable() {
    const eng::DateTime date = gameState->ConversationNotificationDate();
    if (date <= eng::DateTime::MinValue()) return;
    // A random choice among three texts; the range must match the number of entries in
    // ConversationTexts.
    Schedule("ConversationAvailable", date, ConversationTexts[eng::Random::Range(0, 3)]);
}

}  // namespace bm
