#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {

// Shows one reward: its picture, its amount and, unless hidden, its badge.
class RewardPreview : public eng::Component {
public:
    eng::Ref<eng::Image> image;
    eng::Ref<eng::GameObject> badge;
    eng::Ref<eng::Text> amountGtx;

    void Setup(const std::string& sprite, int value, bool hideBadge);
};

}  // namespace bm
