#pragma once
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace bm {

template <class T>
class CustomGameEvent;

// Registers with its typed channel while enabled and answers each send with its response.
// A concrete listener holds the designer-set `Event` and `Response` and hands them out here.
template <class T>
class CustomGameEventListener : public eng::Component {
public:
    virtual CustomGameEvent<T>* CustomEvent() const = 0;
    virtual eng::Event<T>& CustomResponse() = 0;

    virtual void OnSendEvent(T input) { CustomResponse().Invoke(input); }

    // Public so that an owner can enable the listener again by hand: every call registers once
    // more, and each disable removes one registration.
    void OnEnable() override {
        if (CustomGameEvent<T>* channel = Channel()) channel->RegisterListener(this);
    }
    void OnDisable() override {
        if (CustomGameEvent<T>* channel = Channel()) channel->UnregisterListener(this);
    }

private:
    // A typed listener must have its channel set; one without is reported, not followed.
    CustomGameEvent<T>* Channel() const {
        CustomGameEvent<T>* channel = CustomEvent();
        if (channel == nullptr) {
            const eng::GameObject* owner = gameObject();
            eng::Log::Error("Event listener has no channel to listen to", owner != nullptr ? owner->name : "");
        }
        return channel;
    }
};

}  // namespace bm

#include "framework/events/CustomGameEvent.h"
