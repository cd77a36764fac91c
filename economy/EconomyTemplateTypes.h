#pragma once

namespace bm {

// Lets templates name the rewards popup, its cards and the level badge. Safe to call more than once.
void RegisterEconomyTemplateTypes();

}  // namespace bm
