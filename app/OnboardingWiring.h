#pragma once

namespace eng {
class GameObject;
}

namespace bm {
class ProjectReferencesManager;
}

namespace bm::app {

// The main scene's onboarding: its manager and five steps, the world background behind them, the
// game's ad placements, and what the egg step reads of the currencies and the level table.
void BuildOnboarding(eng::GameObject& main, ProjectReferencesManager& refs);

// The root object's ads facade over the mediation wrapper and the offerwall.
void BuildAds(eng::GameObject& root);

}  // namespace bm::app
