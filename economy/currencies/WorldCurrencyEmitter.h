#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

class CurrencyManager;

// A scene object that grants currency from where it stands, bound to an interface button or a
// timeline event. It lives with the economy, above the partner's scenes that place it, because it
// pays through the currency manager.
class WorldCurrencyEmitter : public eng::Component {
public:
    enum class Type { Soft = 0, Hard = 1 };
    enum class Origin { World = 0, Canvas = 1 };

    int amount = 0;
    Type type = Type::Soft;
    Origin origin = Origin::World;
    eng::Ref<CurrencyManager> currencyManager;   // the registry's when not set

    void SendCurrency();
};

}  // namespace bm
