/*
 * Hands the registrations, sends and debug listing of a valueless channel to its listener list,
 * which settles the call order and copes with removals during a send.
 */
#include "framework/events/GameEvent.h"

#include "framework/events/ChannelAsset.h"
#include "framework/events/GameEventListener.h"

namespace bm {

void GameEvent::Send() {
    listeners.FromLastToFirst([](GameEventListener& listener) { listener.OnEventSend(); });
}

void GameEvent::ShowListeners() {
    // Subscribed callbacks are not in the snapshot, so the log shows listener components only.
    const auto registered = listeners.Snapshot();
    ChannelAsset::ShowListeners(name, std::vector<const eng::Component*>(registered.begin(), registered.end()));
}

void GameEvent::RegisterListener(GameEventListener* listener) { listeners.Register(listener); }

void GameEvent::UnregisterListener(GameEventListener* listener) { listeners.Unregister(listener); }

}  // namespace bm
