#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "shell/items/GardeningPlantSaveData.h"
#include "shell/notifications/NotificationGameState.h"
#include "shell/registry/GameServices.h"

namespace bm {

// The reminders the game leaves behind when the player leaves: cancelled and computed afresh from
// the game state whenever the application pauses or quits, cancelled again when it resumes. Before
// the onboarding ends only the come-back-and-finish reminder is left. A quit in the same frame as a
// pause keeps the set that pause left, as a phone closing the game shows it once. Main thread only.
class ProjectNotificationsManager : public eng::Component, public NotificationsService {
public:
    static constexpr const char* DailyChannel = "daily_notify";
    static constexpr const char* HighPriorityChannel = "highPriority_notify";
    static constexpr const char* EnabledLog = "<color=#ADFF2F>::: ### ANDROID NOTIFICATIONS ENABLED ### :::</color>";

    using GardeningPlot = bm::GardeningPlantSaveData;

    // The localisation keys of one reminder's title and message.
    struct ReminderTexts {
        const char* title;
        const char* message;
    };
    static constexpr ReminderTexts TutorialTexts{"Tutorial_title", "Tutorial_message"};
    static constexpr ReminderTexts TasksRefreshTexts{"Tasks_Refresh_Title", "Tasks_Refresh_Message"};
    static constexpr ReminderTexts DressUpStoreTexts{"DressUp_Store_Refresh_Title", "DressUp_Store_Refresh_Message"};
    static constexpr ReminderTexts MissesYouTexts{"TLMissesYou_Title", "TLMissesYou_Message"};
    static constexpr ReminderTexts LonelyTexts{"LonelyTL_Title", "LonelyTL_Message"};
    static constexpr ReminderTexts PlantReadyTexts{"Notification_Gardening_Ready_Title", "Notification_Gardening_Ready"};
    // The conversation reminder draws one of these.
    static constexpr ReminderTexts ConversationTexts[3] = {
        {"Notification_ConversationTL_Title_2", "Notification_ConversationTL_2"},
        {"Notification_ConversationTL_Title_3", "Notification_ConversationTL_3"},
        {"Notification_ConversationTL_Title_1", "Notification_ConversationTL_Message_1"},
    };
    // Every title and message key the reminders look up.
    static std::vector<const char*> LocalizationKeys();

    std::string gardeingSaveDataJson;             // key of the saved text holding the plot's record
    std::shared_ptr<const NotificationGameState> gameState;   // the game's answers; none: onboarding not over

    // Parsed afresh on every read; a new plot (nothing planted) for an empty or unreadable text.
    GardeningPlot GardeingSaveData() const;

    void Init() override;   // registers the two channels
    void CancelNotifications();
    void Send_notification();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Schedule(const char* name, eng::DateTime fireTime, const ReminderTexts& texts);
    void TutorialNotification();
    void TasksRefreshNotification();
    void DressUpStoreRefresh();
    void TL_MissesYou();
    void TL_Lonely();
    void PlantReady();
    void ConversationAvailable();

    int64_t pausedSetFrame = -1;   // the frame whose pause left the pending set; -1 once resumed
};

}  // namespace bm
