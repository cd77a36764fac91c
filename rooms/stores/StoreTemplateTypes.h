#pragma once

namespace bm {

// Lets templates name the store popups and the game's animated button. Safe to call more than once.
void RegisterStoreTemplateTypes();

}  // namespace bm
