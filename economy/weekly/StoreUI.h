#pragma once
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace bm {

// A store panel showing one of three special deals, rotated every Sunday at 10:00.
class StoreUI : public eng::Component {
public:
    static constexpr const char* DealIndexKey = "SpecialDealIndex";
    static constexpr const char* BadgeKey = "ShowSpecialDealNotificationBadge";
    static constexpr const char* NextDealDateName = "NextSpecialDealTime";

    eng::Text* GoldLabel = nullptr;
    eng::Text* GemLabel = nullptr;
    eng::GameObject* StoreWindow = nullptr;
    eng::RectTransform* PageSelector = nullptr;
    std::vector<eng::RectTransform*> PageCircles;
    std::vector<eng::GameObject*> specialDeals;   // three; only the current one shows
    std::vector<eng::Button*> dealButtons;
    eng::Text* TimeLeftLabel = nullptr;
    eng::GameObject* specialDealPopUp = nullptr;
    eng::GameObject* specialDealNotification = nullptr;

    void SetDeal();
    // The next change; with none stored the first deal starts and the change is the coming Sunday.
    eng::DateTime NextDealTime();
    void NextDealTime(const eng::DateTime& date);
    // Runs the weekly rotation; the panel has no countdown text, so the answer is empty.
    std::string TimeLeft();
    void UpdatePage(int Page);
    eng::Routine ShakeRoutine();

    void TransformGemsToCoins() {}
    void TriggerCoinsToGemsReward() {}
    void TriggerGemsReward() {}
    void TriggerCoinsReward() {}
    void AddSingleCoin() {}
    void AddSingleReward() {}

    // Sunday 10:00 of the coming week: today plus 7 minus the day of the week (a Sunday gives the next one).
    static eng::DateTime ComingSunday(const eng::DateTime& now);

protected:
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace bm
