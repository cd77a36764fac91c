/*
 * Turns game happenings into named events with their parameters and passes them to Send, which
 * measures the texts before the backend gets them. Ad events with a reward share AdWatched, so
 * their parameter names stay alike. The once-a-day events go through Daily, which compares a saved
 * date with the game clock and stamps it after sending. A refused event is logged but not reported
 * to the caller, so texts put together here have to leave room for the limit.
 */
#include "shell/analytics/PartnerAnalyticsManager.h"

#include <vector>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"

namespace bm {

namespace {

// Characters, not bytes: a name in another script is as long as it reads.
size_t Characters(std::string_view text) {
    // In UTF-8 the bytes after a character's first one have the form 10xxxxxx and are not counted.
    // An "é" is the two bytes C3 A9: C3 counts, A9 does not, so the result is 1.
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The limit itself is already too long: 39 characters pass, 40 are refused.
bool TooLong(std::string_view text) { return Characters(text) >= PartnerAnalyticsManager::MaxTextLength; }

constexpr const char* kNameTooLong = "Event Name can't be longer than 40 characters";
// The backend uses one message for keys and values alike.
constexpr const char* kParameterTooLong = "Parameter Value can't be longer than 40 characters";

}  // namespace

void PartnerAnalyticsManager::Send(std::string_view eventName, const AnalyticsData* parameters) {
    // An empty name is dropped without a log entry.
    if (eventName.empty()) return;
    if (TooLong(eventName)) {
        eng::Log::Error(eventName);
        eng::Log::Error(kNameTooLong);
        return;
    }
    if (parameters == nullptr) {
        AnalyticsEvents::SendEvent(eventName);
        return;
    }
    // The whole set is measured before anything is sent. One text that is too long therefore stops
    // the event, and no part of it has gone out by then.
    for (const auto& [key, value] : *parameters) {
        if (key.empty()) continue;
        // When both key and value are too long, the key is the one logged.
        const std::string& offending = TooLong(key) ? key : value.Text();
        if (TooLong(key) || TooLong(value.Text())) {
            eng::Log::Error(offending);
            eng::Log::Error(kParameterTooLong);
            return;
        }
    }
    AnalyticsEvents::SendEvent(eventName, *parameters);
}

// A date that was never saved reads as the earliest possible one, which makes a daily event due on
// its first call.
eng::DateTime PartnerAnalyticsManager::ReadDate(const std::string& key) {
    return SaveManager::GetPersistentVariable<eng::DateTime>(key, eng::DateTime::MinValue());
}

void PartnerAnalyticsManager::WriteDate(const std::string& key, eng::DateTime value) {
    SaveManager::SetPersistentVariable<eng::DateTime>(key, value);
}

// The day is a span of 24 hours, not a calendar day: after a sending at 20:00, a call at 19:00 the
// next day is skipped and one at 20:00 goes out. If the clock is set back, the difference turns
// negative and nothing is sent until the clock is a day past the stamp. send runs before this
// returns, so callers may capture their locals by reference. The body is visible in this source
// file alone, so calls to the template belong here.
template <class SendFn>
void PartnerAnalyticsManager::Daily(const std::string& dateKey, SendFn send) {
    const eng::DateTime now = NTimeManager::CurrentTime();
    if ((now - ReadDate(dateKey)).TotalDays() < 1.0) return;
    send();
    WriteDate(dateKey, NTimeManager::CurrentTime());
}

// Splits at the underscores and joins the second and third pieces: "pose_happy_03" gives
// "happy03". Further pieces are dropped, and an id without an underscore gives an empty text.
std::string PartnerAnalyticsManager::ShortForm(std::string_view id) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    while (true) {
        const size_t cut = id.find('_', from);
        // The pieces are views into id, so nothing is copied until out is built. The last piece
        // runs to the end of the text, and an empty id still yields one empty piece.
        pieces.push_back(id.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
        if (cut == std::string_view::npos) break;
        from = cut + 1;
    }
    std::string out;
    if (pieces.size() > 1) out += pieces[1];
    if (pieces.size() > 2) out += pieces[2];
    return out;
}

// The common shape of a watched ad that gives a reward. completed tells a video seen to its end
// from one broken off, and both cases are sent.
void PartnerAnalyticsManager::AdWatched(std::string_view adName, std::string_view rewardType, std::string_view reward,
                                        bool completed) {
    Send("Ad_Watched", {{"Ad_Name", adName}, {"Reward_type", rewardType}, {"Reward", reward}, {"Completed", completed}});
}

void PartnerAnalyticsManager::SendOpenedTasksPopupAnalytic() {
    Daily(openedTaskPopupDate, [this] { Send("Daily_Opened_Tasks_Popup", nullptr); });
}
void PartnerAnalyticsManager::SendClaimedTasksRewardAnalytic() { Send("Claimed_Tasks_Reward", nullptr); }
// A title of 40 characters or more makes Send refuse the whole event.
void PartnerAnalyticsManager::SendCompletedTaskAnalytic(std::string_view title) {
    Send("Completed_Task", {{"Task_Lingrova_Key", title}});
}
void PartnerAnalyticsManager::Send_Ad_Watched_BuySeed_Analytic(std::string_view reward, bool completed) {
    AdWatched("BuySeed", "item", reward, completed);
}
void PartnerAnalyticsManager::Send_Ad_Watched_BuyFood_Analytic(std::string_view reward, bool completed) {
    AdWatched("BuyFood", "item", reward, completed);
}
void PartnerAnalyticsManager::Send_Ad_Watched_LevelUpDoubleReward_Analytic(std::string_view reward, bool completed) {
    AdWatched("LevelUpDoubleReward", "Currency", reward, completed);
}
void PartnerAnalyticsManager::Send_Ad_Watched_BondDoubleReward_Analytic(std::string_view reward, bool completed) {
    AdWatched("BondDoubleReward", "Currency", reward, completed);
}
// Unlike its neighbours, this one lets the caller name the reward type.
void PartnerAnalyticsManager::Send_Ad_Watched_CurrencyAds_Analytic(std::string_view reward, bool completed,
                                                                   std::string_view rewardType) {
    AdWatched("CurrencyAds", rewardType, reward, completed);
}
void PartnerAnalyticsManager::Send_AdWatched_Store_Slider_Reloaded(std::string_view store, std::string_view slider,
                                                                   bool completed) {
    // The joining underscore and "_Reloaded" take 10 characters, so store and slider may have 29
    // together before Send refuses the event. A reload has no Reward parameter, which is why
    // AdWatched is not used.
    const std::string adName = std::string(store) + "_" + std::string(slider) + "_Reloaded";
    Send("Ad_Watched", {{"Ad_Name", adName}, {"Reward_type", "Skip_Cooldown"}, {"Completed", completed}});
}
void PartnerAnalyticsManager::Send_AdWatched_Store_Slider_Purchased(std::string_view store, std::string_view slider,
                                                                    std::string_view reward, bool completed) {
    // The joined name is a temporary that lives until the call returns, long enough for the view
    // AdWatched takes. The fixed parts use 11 characters, which leaves 28 for store and slider
    // together.
    AdWatched(std::string(store) + "_" + std::string(slider) + "_Purchased", "Item", reward, completed);
}
void PartnerAnalyticsManager::Send_Store_Slider_Purchased(std::string_view store, std::string_view slider,
                                                          std::string_view item) {
    // With one underscore between them, store and slider may have 38 characters together.
    Send("Item_Purchased", {{"Store_Slider", std::string(store) + "_" + std::string(slider)}, {"Item", item}});
}
// The events without parameters have no limit on repeats here: each call sends one, so the caller
// decides how often.
void PartnerAnalyticsManager::Send_TL_Level_Up_Analytic() { Send("TL_Level_Up", nullptr); }
void PartnerAnalyticsManager::Send_Food_Item_Purchased_Analytic() { Send("Food_Item_Purchased", nullptr); }
void PartnerAnalyticsManager::Send_Seed_Item_Purchased_Analytic() { Send("Seed_Item_Purchased", nullptr); }
void PartnerAnalyticsManager::Send_Hunger_Stat_Full_Analytic() { Send("Hunger_Stat_Full", nullptr); }
void PartnerAnalyticsManager::Send_Garden_Stat_Full_Analytic() { Send("Garden_Stat_Full", nullptr); }
void PartnerAnalyticsManager::SendEnteredPhotobooth() { Send("Entered_Photobooth", nullptr); }
void PartnerAnalyticsManager::SendTookPhotoboothPicture(std::string_view stage, std::string_view pose,
                                                        std::string_view expression) {
    // Shortening drops the leading kind from the ids, which also helps the values stay under the
    // length limit.
    Send("Took_Photobooth_Picture",
         {{"Stage", ShortForm(stage)}, {"Pose", ShortForm(pose)}, {"Expression", ShortForm(expression)}});
}
void PartnerAnalyticsManager::SendPostedPhotoboothPicture(bool watchedAdToPost) {
    Send("Posted_Photobooth_Picture", {{"Watched_Ad_To_Post", watchedAdToPost}});
}
void PartnerAnalyticsManager::SendUnlockNewPlant() { Send("Unlocked_New_Plant", nullptr); }
// The saved date belongs to the event, not to the plant: after one plant was sent, a different one
// within the same 24 hours is skipped.
void PartnerAnalyticsManager::SendDaysFirstPlant(std::string_view creation) {
    const std::string plant(creation);
    Daily(daysFirstPlantDate, [this, &plant] { Send("Days_First_Plant", {{"Plant", plant}}); });
}
void PartnerAnalyticsManager::SendUnlockNewFoodCreation() { Send("Unlocked_New_Food_Creation", nullptr); }
// As with plants, one date covers all creations, so the first one made takes the day.
void PartnerAnalyticsManager::SendDaysFirstFoodCreation(std::string_view creation) {
    const std::string made(creation);
    Daily(daysFirstFoodCreationDate, [this, &made] { Send("Days_First_Food_Creation", {{"Creation", made}}); });
}
void PartnerAnalyticsManager::SendStartConversation(std::string_view day) {
    Send("Start_Conversation_Day", {{"Day", day}});
}
void PartnerAnalyticsManager::SendEndConversation(std::string_view day) { Send("End_Conversation_Day", {{"Day", day}}); }
// Both values of isConversation share one date; whichever chat comes first decides what is sent
// for that day.
void PartnerAnalyticsManager::SendDaysFirstChat(bool isConversation) {
    Daily(daysFirstChatDate, [this, isConversation] { Send("Days_First_Chat", {{"isCoversation", isConversation}}); });
}
void PartnerAnalyticsManager::Send_T_GameOpen() { Send("T_GameOpen", nullptr); }
void PartnerAnalyticsManager::Send_T_ShowEgg() { Send("T_ShowEgg", nullptr); }
void PartnerAnalyticsManager::Send_T_EggStartTap() { Send("T_EggStartTap", nullptr); }
void PartnerAnalyticsManager::Send_T_EggEndTap() { Send("T_EggEndTap", nullptr); }
void PartnerAnalyticsManager::Send_T_TL_Named() { Send("T_TL_Named", nullptr); }
void PartnerAnalyticsManager::Send_T_TL_ClothingWear() { Send("T_TL_ClothingWear", nullptr); }
void PartnerAnalyticsManager::Send_T_IsNotYourPet() { Send("T_IsNotYourPet", nullptr); }

void PartnerAnalyticsManager::TenjinLevelUp() { AttributionEvents::SendEvent("LevelUp"); }

void PartnerAnalyticsManager::TenjinEndOfTutorial() {
    AttributionEvents::SendEvent("Tutorial_End");
    eng::Log::Info("TenjinEndOfTutorial");
}

}  // namespace bm
