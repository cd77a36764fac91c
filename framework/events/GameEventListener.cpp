/*
 * Ties registration to the enabled state.
 */
#include "framework/events/GameEventListener.h"

#include "framework/events/GameEvent.h"

namespace bm {

void GameEventListener::OnEventSend() { Response.Invoke(); }

void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    // `Event` must still be the channel used at enable, or the old registration stays behind.
    if (Event) Event->UnregisterListener(this);
}

}  // namespace bm
