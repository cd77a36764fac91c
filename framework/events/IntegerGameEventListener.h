#pragma once
#include <cstdint>
#include <memory>

#include "framework/events/CustomGameEventListener.h"
#include "framework/events/IntegerGameEvent.h"
#include "platform/core/Event.h"

namespace bm {

// Listener of its channel; `Event` and `Response` are set by the designer.
class IntegerGameEventListener : public CustomGameEventListener<int32_t> {
public:
    CustomGameEvent<int32_t>* CustomEvent() const override { return Event.get(); }
    eng::Event<int32_t>& CustomResponse() override { return Response; }

    std::shared_ptr<IntegerGameEvent> Event;
    eng::Event<int32_t> Response;
};

}  // namespace bm
