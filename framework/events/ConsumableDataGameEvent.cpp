/*
 * Forwards the channel's debug listing to the shared typed implementation.
 */
#include "framework/events/ConsumableDataGameEvent.h"

namespace bm {

void ConsumableDataGameEvent::ShowListeners() { CustomGameEvent<std::shared_ptr<OldConsumableData>>::ShowListeners(); }

}  // namespace bm
