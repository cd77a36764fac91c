#pragma once
#include <memory>
#include <string>

#include "framework/events/CustomGameEventListener.h"
#include "framework/events/OpenPopupWithNameGameEvent.h"
#include "platform/core/Event.h"

namespace bm {

// Listener of its channel; `Event` and `Response` are set by the designer.
class OpenPopupWithNameGameEventListener : public CustomGameEventListener<std::string> {
public:
    CustomGameEvent<std::string>* CustomEvent() const override { return Event.get(); }
    eng::Event<std::string>& CustomResponse() override { return Response; }

    std::shared_ptr<OpenPopupWithNameGameEvent> Event;
    eng::Event<std::string> Response;
};

}  // namespace bm
