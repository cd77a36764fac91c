#pragma once
#include <memory>
#include <string>

#include "economy/restocking/NStoreControllerBase.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace bm {

// One slot's view of a restocking store screen.
class NItemStoreControllerBase : public eng::Component {
public:
    const std::shared_ptr<NStoreItemBase>& Model() const { return model; }
    virtual void Setup(std::shared_ptr<NStoreItemBase> data, NStoreControllerBase* store);

protected:
    std::shared_ptr<NStoreItemBase> model;
    NStoreControllerBase* controller = nullptr;
};

// The slot with the item's picture, its price and a buy button; a bought slot shows "Store_Sold".
class NItemStoreController : public NItemStoreControllerBase {
public:
    static constexpr const char* SoldKey = "Store_Sold";

    eng::Image* itemImage = nullptr;
    eng::Text* price = nullptr;
    eng::Button* buyButton = nullptr;

    void Setup(std::shared_ptr<NStoreItemBase> data, NStoreControllerBase* store) override;
    // Buys the slot's item; the slot shows as sold only when the purchase went through.
    virtual void OnBuy();

    // The cost amounts, joined by " + " (one per currency).
    static std::string PriceText(const std::vector<double>& cost);

private:
    void ShowSold();
    eng::EventHandle buyBinding = 0;
};

}  // namespace bm
