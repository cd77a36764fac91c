#pragma once

namespace bm {

// Clothing and accessory subcategories, each unlocked by an item of the inventories
// "UnlockableClothingSubcategories" and "UnlockableAccesoriesSubcategories".
enum class ClothingType { None = -1, Full = 0, Top = 1, Bottom = 2, Gloves = 3, Shoes = 4, Socks = 5 };
enum class AccessoryType { None = -1, Ears = 0, Eyes = 1, LowerFace = 2, Face = 3, Hat = 4, Helmet = 5, Back = 6, Tail = 7 };

// What the hub asks of the clothing and accessories catalogues (which lie above the game shell).
template <class Subcategory>
class SubcategoryCatalogue {
public:
    virtual ~SubcategoryCatalogue() = default;
    virtual bool IsSubcategoryUnlocked(Subcategory subcategory) = 0;
    virtual void UnlockSubcategory(Subcategory subcategory) = 0;
    virtual int GetLevelForSubcategoryToUnlock(Subcategory subcategory) = 0;
    virtual int CheckForNewUnlockedSubcategories() = 0;   // 1 when any is recently unlocked, else 0
    virtual int CheckForLockedSubcategories() = 0;        // 1 when any is still locked, else 0
};

// The stands of the dress-up store's sliders, by what they show; the values are the store data's.
enum class MainBodyStandType { None = -1, Top = 1, Full = 2, Bottom = 3, TailAccesory = 4, BackAccesory = 5 };
enum class LimbsStandType { None = -1, Shoes = 1, Socks = 2, Gloves = 3 };
enum class HeadStandType {
    None = -1,
    HatAccessory = 1,
    FaceAccessory = 2,
    EyesAccessory = 3,
    LowerFaceAccessory = 4,
    HelmetAccessory = 5,
    EarAccessory = 6,
    HairStyle = 7
};

}  // namespace bm
