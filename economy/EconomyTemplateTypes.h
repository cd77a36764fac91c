#pragma once

namespace bm {

// Lets templates name the rewards popup, its cards, the level badge, today's tasks popup, the
// currency shop and its offers. Safe to call more than once.
void RegisterEconomyTemplateTypes();

}  // namespace bm
