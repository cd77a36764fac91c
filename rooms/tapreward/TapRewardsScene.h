#pragma once
#include "partner/input/WorldTapTrigger.h"

namespace eng {
class GameObject;
}

namespace bm {

class TapRewardsManager;

// The physics layer of the dusties' tap colliders; the world tap input presses it.
inline constexpr int DustyTapLayer = WorldTapLayers::RoomsAndStores;

// The room's dusties under `room`: the manager with the designer's values and spawn points from
// "scenes/TapRewards", and a template that makes each dusty with a tap collider the world tap input
// reaches. Nothing is built when the data is missing (an error line says so).
TapRewardsManager* BuildTapRewards(eng::GameObject& room);

}  // namespace bm
