/*
 * Gives each inventory kind a number and a name on top of Enumeration, with the known kinds as
 * shared constants and StaticType as the way to their common table. Values can be copied and
 * assigned freely, since the constants themselves are const.
 */
#pragma once
#include <string>

#include "framework/utils/Enumeration.h"

namespace bm {

// The kinds of inventory. The names are the values' texts exactly as they are spelled in the data.
class InventoryType : public Enumeration {
public:
    static const InventoryType None, Food, Plants, Furniture, Background, Floors, EyeMakeup, MouthMakeup, Eyes,
        FullCLothing, TopClothing, BottomClothing, ShoesClothing, GlovesClothing, SocksClothing, Pupils,
        EarsAccessory, EyesAccessory, FaceAccessory, LowerFaceAccessory, HatAccessory, HelmetAccessory,
        BackAccessory, TailAccessory, FaceMakeup, Hair, SkinColor, Eyebrows, HairColors, Currencies,
        PhotoboothStage, PhotoboothPoses, PhotoboothExpressions, FoodIngredients, FoodCreations,
        UnlockableClothingSubcategories, UnlockableAccesoriesSubcategories, DressUpBundles;

    static const EnumerationType& StaticType();
    // Lets code holding only an Enumeration reach this class's table.
    const EnumerationType* Type() const override { return &StaticType(); }

    // Number 0 with no name, so a value can exist before it is filled in.
    InventoryType() : Enumeration(0, std::string()) {}
    InventoryType(int id, std::string name) : Enumeration(id, std::move(name)) {}
    InventoryType(const InventoryType&) = default;
    InventoryType& operator=(const InventoryType&) = default;
};

}  // namespace bm
