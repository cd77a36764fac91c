#pragma once
#include <string>
#include <string_view>

#include "framework/utils/AnalyticsEvents.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"

namespace bm {

// The one place that names the game's analytics events. Every event passes one gate that holds the
// backend's 40-character limit; "daily" events go out at most once per 24 hours of game time.
class PartnerAnalyticsManager : public eng::Component {
public:
    // Saved date-time variables (a GUID text or "collection:name") of the daily events' last sending.
    std::string openedTaskPopupDate = "System:OpenedTaskPopupDate";
    std::string daysFirstFoodCreationDate = "System:DaysFirstFoodCreationDate";
    std::string daysFirstPlantDate = "System:DaysFirstPlantDate";
    std::string daysFirstChatDate = "System:DaysFirstChatDate";

    static constexpr size_t MaxTextLength = 40;   // names, keys and values must stay below it

    void SendOpenedTasksPopupAnalytic();
    void SendClaimedTasksRewardAnalytic();
    void SendCompletedTaskAnalytic(std::string_view title);
    void Send_Ad_Watched_BuySeed_Analytic(std::string_view reward, bool completed);
    void Send_Ad_Watched_BuyFood_Analytic(std::string_view reward, bool completed);
    void Send_Ad_Watched_LevelUpDoubleReward_Analytic(std::string_view reward, bool completed);
    void Send_Ad_Watched_BondDoubleReward_Analytic(std::string_view reward, bool completed);
    void Send_Ad_Watched_CurrencyAds_Analytic(std::string_view reward, bool completed, std::string_view rewardType);
    void Send_AdWatched_Store_Slider_Reloaded(std::string_view store, std::string_view slider, bool completed);
    void Send_AdWatched_Store_Slider_Purchased(std::string_view store, std::string_view slider, std::string_view reward,
                                              bool completed);
    void Send_Store_Slider_Purchased(std::string_view store, std::string_view slider, std::string_view item);
    void Send_TL_Level_Up_Analytic();
    void Send_Food_Item_Purchased_Analytic();
    void Send_Seed_Item_Purchased_Analytic();
    void Send_Hunger_Stat_Full_Analytic();
    void Send_Garden_Stat_Full_Analytic();
    void SendEnteredPhotobooth();
    void SendTookPhotoboothPicture(std::string_view stage, std::string_view pose, std::string_view expression);
    void SendPostedPhotoboothPicture(bool watchedAdToPost);
    void SendUnlockNewPlant();
    void SendDaysFirstPlant(std::string_view creation);
    void SendUnlockNewFoodCreation();
    void SendDaysFirstFoodCreation(std::string_view creation);
    void SendStartConversation(std::string_view day);
    void SendEndConversation(std::string_view day);
    void SendDaysFirstChat(bool isConversation);
    void Send_T_GameOpen();
    void Send_T_ShowEgg();
    void Send_T_EggStartTap();
    void Send_T_EggEndTap();
    void Send_T_TL_Named();
    void Send_T_TL_ClothingWear();
    void Send_T_IsNotYourPet();

    // Attribution events, straight to the attribution service without the gate.
    void TenjinLevelUp();
    void TenjinEndOfTutorial();

    // A photo-booth id "kind_name_number" as "namenumber".
    static std::string ShortForm(std::string_view id);

protected:
    // The gate: an event goes whole or not at all. nullptr: an event without parameters.
    void Send(std::string_view eventName, const AnalyticsData* parameters);
    void Send(std::string_view eventName, const AnalyticsData& parameters) { Send(eventName, &parameters); }

private:
    // Sends through `send` when a day of game time has passed since the date in `dateKey`, then
    // stamps the date, even when the gate dropped the event.
    template <class SendFn>
    void Daily(const std::string& dateKey, SendFn send);
    void AdWatched(std::string_view adName, std::string_view rewardType, std::string_view reward, bool completed);

    static eng::DateTime ReadDate(const std::string& key);
    static void WriteDate(const std::string& key, eng::DateTime value);
};

}  // namespace bm
