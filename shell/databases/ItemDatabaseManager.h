#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shell/databases/BaseDatabaseManager.h"
#include "shell/databases/DressUpSubcategories.h"

namespace bm {

class PictureDatabaseManager;

// The hub of the item catalogues: loads them in a fixed order at start-up, keeps the three saved
// new-item counters behind the "new" badges and forwards the dress-up subcategory queries.
// The catalogues (set in the scene data) belong to the subsystems above the shell; the clothing and
// accessories catalogues also answer the subcategory queries.
class ItemDatabaseManager : public eng::Component {
public:
    static ItemDatabaseManager* Instance();   // the one created last and still alive

    eng::Routine LoadDatabaseEnumerator();
    eng::Routine RefreshRecentlyUnlockedItems();

    int GlobalDressUpNewItemCounter() const;
    void GlobalDressUpNewItemCounter(int value);
    int GlobalDecorationNewItemCounter() const;
    void GlobalDecorationNewItemCounter(int value);
    int GlobalPhotoboothNewItemCounter() const;
    void GlobalPhotoboothNewItemCounter(int value);

    BaseDatabaseManager* Bundles() const { return bundlesDatabaseManager.Get(); }
    BaseDatabaseManager* Skin() const { return skinDatabaseManager.Get(); }
    BaseDatabaseManager* Clothing() const { return clothingDatabaseManager.Get(); }
    BaseDatabaseManager* Face() const { return faceDatabaseManager.Get(); }
    BaseDatabaseManager* Accessory() const { return accessoriesDatabaseManager.Get(); }
    BaseDatabaseManager* Hair() const { return hairDatabaseManager.Get(); }
    BaseDatabaseManager* RoomDecorator() const { return roomDecoratorDatabaseManager.Get(); }
    BaseDatabaseManager* CookingActivity() const { return cookingActivityDatabaseManager.Get(); }
    BaseDatabaseManager* GardeningActivity() const { return gardeningActivityDatabaseManager.Get(); }
    BaseDatabaseManager* PhotoboothActivity() const { return photoboothActivityDatabaseManager.Get(); }
    PictureDatabaseManager* PictureDatabase() const { return pictureDatabaseManager.Get(); }

    int GetNewUnlockedSubcategoriesCount();
    int GetLockedsubcategories();
    int GetLevelForSubcategoryToUnlock(ClothingType subcategory);
    int GetLevelForSubcategoryToUnlock(AccessoryType subcategory);
    void UnlockSubcategory(ClothingType subcategory);
    void UnlockSubcategory(AccessoryType subcategory);
    bool IsSubcategoryUnlocked(ClothingType subcategory);
    bool IsSubcategoryUnlocked(AccessoryType subcategory);
    bool IsSubcategoryUnlocked(MainBodyStandType standType);
    bool IsSubcategoryUnlocked(LimbsStandType standType);
    bool IsSubcategoryUnlocked(HeadStandType standType);

    void CheatGiveAllAndMarkRecentlyUnlocked();
    void CheatGiveAll();
    void ResetAll();

    // Keys of the three saved int counters (a GUID text, or "collection:name").
    std::string globalDressUpNewItemCounter = "User:DressUpNewItemCounter";
    std::string globalDecorationNewItemCounter = "User:DecorationNewItemCounter";
    std::string globalPhotoboothNewItemCounter = "User:PhotoboothNewItemCounter";
    eng::Ref<BaseDatabaseManager> bundlesDatabaseManager;
    eng::Ref<BaseDatabaseManager> skinDatabaseManager;
    eng::Ref<BaseDatabaseManager> clothingDatabaseManager;
    eng::Ref<BaseDatabaseManager> faceDatabaseManager;
    eng::Ref<BaseDatabaseManager> accessoriesDatabaseManager;
    eng::Ref<BaseDatabaseManager> hairDatabaseManager;
    eng::Ref<BaseDatabaseManager> roomDecoratorDatabaseManager;
    eng::Ref<BaseDatabaseManager> cookingActivityDatabaseManager;
    eng::Ref<BaseDatabaseManager> gardeningActivityDatabaseManager;
    eng::Ref<BaseDatabaseManager> photoboothActivityDatabaseManager;
    eng::Ref<PictureDatabaseManager> pictureDatabaseManager;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ResetGlobalCounters();
    SubcategoryCatalogue<ClothingType>* ClothingSubcategories() const;
    SubcategoryCatalogue<AccessoryType>* AccessorySubcategories() const;
    // Runs one catalogue routine and waits for its end; a catalogue that is
    // not set, or whose routine fails, is logged and the caller goes on.
    eng::Routine RunStep(const char* what, eng::Ref<BaseDatabaseManager> catalogue, bool load);
};

}  // namespace bm
