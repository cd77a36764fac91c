#pragma once
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/services/CrossPromotion.h"

namespace bm {

// One shown cross-promotion offer. The full-screen one tells everyone when it closes.
class CrossPromoItem : public eng::Component {
public:
    enum class SlideDirection { None, Left, Right };

    static eng::Event<>& OnCloseCrossPromo();

    void Show(const eng::CrossPromoCampaign& campaign, SlideDirection direction);
    // The player's close: the full-screen item raises OnCloseCrossPromo; both kinds deactivate.
    void Close();

    const eng::CrossPromoCampaign& Campaign() const { return campaign; }

private:
    eng::CrossPromoCampaign campaign;
    SlideDirection direction = SlideDirection::None;
};

}  // namespace bm
