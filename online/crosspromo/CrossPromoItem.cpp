#include "online/crosspromo/CrossPromoItem.h"

namespace bm {

eng::Event<>& CrossPromoItem::OnCloseCrossPromo() {
    static eng::Event<> event;
    return event;
}

void CrossPromoItem::Show(const eng::CrossPromoCampaign& shown, SlideDirection slide) {
    campaign = shown;
    direction = slide;
    gameObject()->SetActive(true);
}

void CrossPromoItem::Close() {
    // An item that slid in leaves with its exit animation and tells nobody.
    if (direction == SlideDirection::None) OnCloseCrossPromo().Invoke();
    gameObject()->SetActive(false);
}

}  // namespace bm
