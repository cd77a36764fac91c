#pragma once
#include <functional>
#include <utility>

#include "framework/events/ChannelListeners.h"
#include "platform/core/RecordJson.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Object.h"

namespace bm {

class GameEventListener;

// An event channel without a value: a designer-made asset shared by reference between the
// senders and the listeners that hold it.
class GameEvent : public eng::Object {
public:
    // Calls every registered listener, the last registered first.
    virtual void Send();
    // Debug listing of the listeners to the log.
    virtual void ShowListeners();

    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);
    // Code that listens without a listener component: the callback is called on every send, in
    // its place among the registrations, until the subscription goes.
    eng::Subscription Subscribe(std::function<void()> callback) { return listeners.Subscribe(std::move(callback)); }

    ChannelListeners<GameEventListener> listeners;
};

// The asset's only designer value is its name.
ENG_RECORD(GameEvent, name);

}  // namespace bm
