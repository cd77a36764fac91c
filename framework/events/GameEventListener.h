#pragma once
#include <memory>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace bm {

class GameEvent;

// Registers with its channel while enabled and answers each send with its response.
class GameEventListener : public eng::Component {
public:
    virtual void OnEventSend();

    // Public so that an owner can enable the listener again by hand: every call registers once
    // more, and each disable removes one registration.
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<GameEvent> Event;   // may be empty: the listener then registers nowhere
    eng::Event<> Response;
};

}  // namespace bm
