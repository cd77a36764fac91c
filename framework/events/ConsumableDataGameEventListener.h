#pragma once
#include <memory>

#include "framework/events/ConsumableDataGameEvent.h"
#include "framework/events/CustomGameEventListener.h"
#include "platform/core/Event.h"

namespace bm {

// Listener of its channel; `Event` and `Response` are set by the designer.
class ConsumableDataGameEventListener : public CustomGameEventListener<std::shared_ptr<OldConsumableData>> {
public:
    CustomGameEvent<std::shared_ptr<OldConsumableData>>* CustomEvent() const override { return Event.get(); }
    eng::Event<std::shared_ptr<OldConsumableData>>& CustomResponse() override { return Response; }

    std::shared_ptr<ConsumableDataGameEvent> Event;
    eng::Event<std::shared_ptr<OldConsumableData>> Response;
};

}  // namespace bm
