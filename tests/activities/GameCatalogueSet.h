/*
 * Puts the item hub and its ten catalogues on one root object and gives the hub a pointer to each.
 * The constructor does both, so a made set is already linked, and starting the load is left to the
 * caller.
 */
#pragma once
#include "activities/catalogues/ActivityCatalogues.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "platform/engine/GameObject.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "shell/databases/ItemDatabaseManager.h"

namespace bm::test {

// The hub with every catalogue the game gives it, on one object, not yet loaded.
struct GameCatalogueSet {
    // Members are initialised in the order they are declared, whatever the order of this list, so
    // the components join root as the fields below stand: the hub first, the photobooth last.
    explicit GameCatalogueSet(eng::GameObject& root)
        : hub(root.AddComponent<ItemDatabaseManager>()),
          bundles(root.AddComponent<DressUpBundlesDatabaseManager>()),
          skin(root.AddComponent<SkinDatabaseManager>()),
          clothing(root.AddComponent<ClothingDatabaseManager>()),
          face(root.AddComponent<FaceDatabaseManager>()),
          accessories(root.AddComponent<AccessoriesControllerDatabaseManager>()),
          hair(root.AddComponent<HairDatabaseManager>()),
          room(root.AddComponent<RoomDecoratorDatabaseManager>()),
          cooking(root.AddComponent<CookingActivityDatabaseManager>()),
          gardening(root.AddComponent<GardeningActivityDatabaseManager>()),
          photobooth(root.AddComponent<PhotoboothActivityDatabaseManager>()) {
        // A catalogue added to the set needs its link here as well; creating the component does
        // not by itself fill the hub's field.
        hub->bundlesDatabaseManager = bundles;
        hub->skinDatabaseManager = skin;
        hub->clothingDatabaseManager = clothing;
        hub->faceDatabaseManager = face;
        hub->accessoriesDatabaseManager = accessories;
        hub->hairDatabaseManager = hair;
        hub->roomDecoratorDatabaseManager = room;
        hub->cookingActivityDatabaseManager = cooking;
        hub->gardeningActivityDatabaseManager = gardening;
        hub->photoboothActivityDatabaseManager = photobooth;
    }

    // Plain pointers that own nothing: they are good only as long as root keeps its components.
    ItemDatabaseManager* hub;
    DressUpBundlesDatabaseManager* bundles;
    SkinDatabaseManager* skin;
    ClothingDatabaseManager* clothing;
    FaceDatabaseManager* face;
    AccessoriesControllerDatabaseManager* accessories;
    HairDatabaseManager* hair;
    RoomDecoratorDatabaseManager* room;
    CookingActivityDatabaseManager* cooking;
    GardeningActivityDatabaseManager* gardening;
    PhotoboothActivityDatabaseManager* photobooth;
};

}  // namespace bm::test
