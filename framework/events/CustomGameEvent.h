#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/ChannelListeners.h"
#include "framework/events/ChannelAsset.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Object.h"

namespace bm {

template <class T>
class CustomGameEventListener;

// An event channel carrying one value: a designer-made asset shared by reference.
template <class T>
class CustomGameEvent : public eng::Object {
public:
    // Calls every registered listener with the value, the last registered first.
    virtual void Send(T input);
    virtual void ShowListeners();

    void RegisterListener(CustomGameEventListener<T>* listener) { listeners.Register(listener); }
    void UnregisterListener(CustomGameEventListener<T>* listener) { listeners.Unregister(listener); }
    // Code that listens without a listener component: the callback gets every sent value, in its
    // place among the registrations, until the subscription goes.
    eng::Subscription Subscribe(std::function<void(T)> callback) { return listeners.Subscribe(std::move(callback)); }

    ChannelListeners<CustomGameEventListener<T>, T> listeners;
};

}  // namespace bm

#include "framework/events/CustomGameEventListener.h"

namespace bm {

template <class T>
void CustomGameEvent<T>::Send(T input) {
    listeners.FromLastToFirst([&input](CustomGameEventListener<T>& listener) { listener.OnSendEvent(input); }, input);
}

template <class T>
void CustomGameEvent<T>::ShowListeners() {
    const auto registered = listeners.Snapshot();
    ChannelAsset::ShowListeners(name, std::vector<const eng::Component*>(registered.begin(), registered.end()));
}

}  // namespace bm
