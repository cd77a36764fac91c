/*
 * Defines the fixed set of inventory kinds, each a constant pairing a number with its text, and
 * gathers them in one table that StaticType builds on first use. InventoryType::Type() returns
 * that same table for each value. A new kind needs a declaration in the header, a definition here
 * and an entry in the table's list; a constant left out of the list still compiles but is not
 * handed to the table.
 */
#include "framework/inventory/InventoryType.h"

namespace bm {

// The default constructor also uses number 0 but with an empty name, so a default-built value and
// None differ in their text.
const InventoryType InventoryType::None{0, "None"};
// Numbers are given explicitly and not by position: they jump from 0 to 3 and then to 15, so
// inserting or reordering a line does not shift the others.
const InventoryType InventoryType::Food{3, "Food"};
// From here the numbers run without a gap up to 50 for DressUpBundles, so the next free one at the
// end is 51.
const InventoryType InventoryType::Plants{15, "Plants"};
const InventoryType InventoryType::Furniture{16, "Furniture"};
const InventoryType InventoryType::Background{17, "Background"};
const InventoryType InventoryType::Floors{18, "Floors"};
const InventoryType InventoryType::EyeMakeup{19, "EyeMakeup"};
const InventoryType InventoryType::MouthMakeup{20, "MouthMakeup"};
const InventoryType InventoryType::Eyes{21, "Eyes"};
// The capital L is part of the text that the data uses, so correcting the spelling here alone
// would stop it from matching.
const InventoryType InventoryType::FullCLothing{22, "FullCLothing"};
const InventoryType InventoryType::TopClothing{23, "TopClothing"};
const InventoryType InventoryType::BottomClothing{24, "BottomClothing"};
const InventoryType InventoryType::ShoesClothing{25, "ShoesClothing"};
const InventoryType InventoryType::GlovesClothing{26, "GlovesClothing"};
const InventoryType InventoryType::SocksClothing{27, "SocksClothing"};
const InventoryType InventoryType::Pupils{28, "Pupils"};
const InventoryType InventoryType::EarsAccessory{29, "EarsAccessory"};
const InventoryType InventoryType::EyesAccessory{30, "EyesAccessory"};
const InventoryType InventoryType::FaceAccessory{31, "FaceAccessory"};
const InventoryType InventoryType::LowerFaceAccessory{32, "LowerFaceAccessory"};
const InventoryType InventoryType::HatAccessory{33, "HatAccessory"};
const InventoryType InventoryType::HelmetAccessory{34, "HelmetAccessory"};
const InventoryType InventoryType::BackAccessory{35, "BackAccessory"};
const InventoryType InventoryType::TailAccessory{36, "TailAccessory"};
const InventoryType InventoryType::FaceMakeup{37, "FaceMakeup"};
const InventoryType InventoryType::Hair{38, "Hair"};
const InventoryType InventoryType::SkinColor{39, "SkinColor"};
const InventoryType InventoryType::Eyebrows{40, "Eyebrows"};
const InventoryType InventoryType::HairColors{41, "HairColors"};
const InventoryType InventoryType::Currencies{42, "Currencies"};
const InventoryType InventoryType::PhotoboothStage{43, "PhotoboothStage"};
const InventoryType InventoryType::PhotoboothPoses{44, "PhotoboothPoses"};
const InventoryType InventoryType::PhotoboothExpressions{45, "PhotoboothExpressions"};
const InventoryType InventoryType::FoodIngredients{46, "FoodIngredients"};
const InventoryType InventoryType::FoodCreations{47, "FoodCreations"};
const InventoryType InventoryType::UnlockableClothingSubcategories{48, "UnlockableClothingSubcategories"};
const InventoryType InventoryType::UnlockableAccesoriesSubcategories{49, "UnlockableAccesoriesSubcategories"};
const InventoryType InventoryType::DressUpBundles{50, "DressUpBundles"};

const EnumerationType& InventoryType::StaticType() {
    // A function-local static is built once, on the first call, and C++ makes that first
    // construction thread-safe. The list passes addresses of the constants, which live as long as
    // the program.
    static const EnumerationType type(
        "InventoryType",
        {&None, &Food, &Plants, &Furniture, &Background, &Floors, &EyeMakeup, &MouthMakeup, &Eyes, &FullCLothing,
         &TopClothing, &BottomClothing, &ShoesClothing, &GlovesClothing, &SocksClothing, &Pupils, &EarsAccessory,
         &EyesAccessory, &FaceAccessory, &LowerFaceAccessory, &HatAccessory, &HelmetAccessory, &BackAccessory,
         &TailAccessory, &FaceMakeup, &Hair, &SkinColor, &Eyebrows, &HairColors, &Currencies, &PhotoboothStage,
         &PhotoboothPoses, &PhotoboothExpressions, &FoodIngredients, &FoodCreations,
         &UnlockableClothingSubcategories, &UnlockableAccesoriesSubcategories, &DressUpBundles});
    return type;
}

}  // namespace bm
