/*
 * Fills one store slot with an item's picture and price, and passes a press of the buy button to
 * the store screen, which hands the item back with its new sold state.
 */
#include "economy/restocking/NItemStoreController.h"

#include "framework/inventory/InventoryItemData.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"

namespace bm {

void NItemStoreControllerBase::Setup(std::shared_ptr<NStoreItemBase> data, NStoreControllerBase* store) {
    model = std::move(data);
    controller = store;
}

std::string NItemStoreController::PriceText(const std::vector<double>& cost) {
    std::string text;
    // The separator goes before each amount but the first, so a single cost stands alone and an
    // empty list gives an empty text.
    for (size_t i = 0; i < cost.size(); ++i) text += (i ? " + " : "") + eng::NumberText::FormatDouble(cost[i]);
    return text;
}

void NItemStoreController::Setup(std::shared_ptr<NStoreItemBase> data, NStoreControllerBase* store) {
    NItemStoreControllerBase::Setup(std::move(data), store);
    if (!model || !model->InventoryItem() || model->Bought()) {
        ShowSold();
        return;
    }
    if (itemImage != nullptr) {
        itemImage->SetEnabled(true);
        itemImage->sprite = model->InventoryItem()->Icon();
    }
    if (price != nullptr) price->text = PriceText(model->Cost());
    // The listener is added once. A second Setup on the same view would otherwise add another, and
    // one press would call OnBuy twice.
    if (buyButton != nullptr && buyBinding == 0) buyBinding = buyButton->onClick.Add([this] { OnBuy(); });
}

void NItemStoreController::OnBuy() {
    if (!model || controller == nullptr || model->Bought()) return;
    model = controller->OnBuyItem(model);
    if (model && model->Bought()) ShowSold();
}

void NItemStoreController::ShowSold() {
    if (itemImage != nullptr) itemImage->SetEnabled(false);
    if (price != nullptr) price->text = Localization::Get(SoldKey);
}

}  // namespace bm
