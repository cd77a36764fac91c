/*
 * Forwards the integer channel's debug listing to the shared typed implementation.
 */
#include "framework/events/IntegerGameEvent.h"

namespace bm {

void IntegerGameEvent::ShowListeners() { CustomGameEvent<int32_t>::ShowListeners(); }

}  // namespace bm
