#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Math.h"
#include "services/ads/ToolAdsManager.h"
#include "shell/widgets/TuftButton.h"

namespace eng {
class GameObject;
class Image;
class Text;
class TemplateValues;
}  // namespace eng

namespace bm {

class NStoreObject;
class OldConsumableData;

// The shop button of one consumable: the owned look with the amount, else the video look for a
// record earned with rewarded videos, else the buy look with the store price.
class ConsumableBaseButton : public TuftButton {
public:
    bool showReferences = true;
    eng::Image* iconImage = nullptr;
    eng::GameObject* availableLabel = nullptr;
    eng::GameObject* buyLabel = nullptr;
    eng::GameObject* adLabel = nullptr;
    eng::GameObject* softCurrencyIconGameObject = nullptr;
    eng::GameObject* hardCurrencyIconGameObject = nullptr;
    eng::Text* availableTextGtx = nullptr;
    eng::Text* buyTextGtx = nullptr;
    bool showEvents = true;
    eng::Event<> onConsume;
    eng::Event<> onFailToBuy;
    eng::Vector3 globalPosition;

    const std::shared_ptr<OldConsumableData>& Data() const { return data; }
    const std::shared_ptr<NStoreObject>& Store() const { return store; }
    int32_t Amount() const { return amount; }
    const std::string& AdName() const { return adName; }

    void OnButtonOnTap() override {}
    virtual void SetButton(std::shared_ptr<OldConsumableData> record, std::shared_ptr<NStoreObject> seller);
    void Refresh();
    bool HasData(const OldConsumableData* record) const { return record != nullptr && record == data.get(); }
    void InvokeOnConsume();
    // A rewarded video of the placement "Consumable_" + adName, answered to OnAdCompleted.
    virtual void ShowRewardedVideo();
    virtual void OnAdCompleted(PlacementReward, bool) {}
    virtual void CallPurchasedAnalytic() {}
    virtual void CallAdAnalytic(bool) {}

protected:
    void Update() override;
    void ShowOwnedLook();
    void ShowBuyLook();
    void ShowVideoLook();
    // A purchase the player cannot pay: the wrong-action sound, the failure event and its log line.
    void FailPurchase();

    std::shared_ptr<OldConsumableData> data;
    std::shared_ptr<NStoreObject> store;
    int32_t amount = 0;
    std::string adName;

private:
    void ShowLabels(bool owned, bool buy, bool video);
};

// The designer values of a consumable's shop button in a template: the animated button's, then its
// icon, looks and labels by path.
void ReadConsumableButton(ConsumableBaseButton& button, const eng::TemplateValues& values);

}  // namespace bm
