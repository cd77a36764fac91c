/*
 * Forwards the text channel's debug listing to the shared typed implementation.
 */
#include "framework/events/OpenPopupWithNameGameEvent.h"

namespace bm {

void OpenPopupWithNameGameEvent::ShowListeners() { CustomGameEvent<std::string>::ShowListeners(); }

}  // namespace bm
