#pragma once

namespace bm {

class AccessoriesController;
class ClothingController;
class GameEvent;
class HairController;
class ItemDatabaseManager;
class PartnerWearReactions;


struct PartnerWearables {
    ClothingController* clothing = nullptr;
    AccessoriesController* accessories = nullptr;
    HairController* hair = nullptr;
};

}  // namespace bm

namespace eng {
class GameObject;
}

namespace bm {

// Gives the partner object its body (bones and the twenty-four part renderers) and its clothing,
// accessory and hair controllers, wired to the hub's catalogues and the game-data-loaded event.
// The defaults (top, bottom, hair colour) come from the designer data "scenes/PartnerWearables".
PartnerWearables BuildPartnerWearables(eng::GameObject& partner, ItemDatabaseManager* hub, GameEvent* onGameDataLoaded,
                                       PartnerWearReactions* reactions);

}  // namespace bm
