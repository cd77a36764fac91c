#pragma once

namespace bm {

// Lets templates name the rewards popup, its cards, the level badge, the currency shop and its
// offers. Safe to call more than once.
void RegisterEconomyTemplateTypes();

}  // namespace bm
