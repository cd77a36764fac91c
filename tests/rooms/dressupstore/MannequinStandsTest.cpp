/*
 * Builds mannequin stands from the game's templates and checks what they show and give away. A
 * test usually makes a stand with Make, prepares ownership or saved data on the shared wardrobe,
 * hands the stand an item through SetStand, steps the engine where something needs time, then
 * reads state, markers and icons. The bundle tests go on to GiveBundle and look at the inventory,
 * the reward batch, the saved look and the focusSlider callback. Ownership lives on the wardrobe's
 * items and not on the stand, so it has to be in place before SetStand picks what to show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "economy/rewards/Rewards.h"
#include "economy/rewards/RewardsManager.h"
#include "partner/skin/SkinController.h"
#include "partner/skin/SkinSaveData.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/HairController.h"
#include "partner/wearables/WearableSubcategories.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rooms/dressupstore/MannequinStands.h"
#include "tests/partner/wearables/GameWardrobeTestSupport.h"

namespace bm::test {
namespace {

// Mannequin stands made from the game's templates over the game's wardrobe, outside any store.
class MannequinStands : public GameWardrobe {
protected:
    void SetUp() override {
        GameWardrobe::SetUp();
        // Has to be done before a test calls Make, which loads its templates from
        // Models/Mannequins.
        RegisterMannequinTemplateTypes();
    }
    void TearDown() override {
        // The lookup is registered on the class, not on an object of the fixture, so it is dropped
        // here; otherwise one test's levels would carry over into the next.
        SubcategoryUnlockLevels::Register(nullptr);
        GameWardrobe::TearDown();
    }
    // Loads a template by name, instantiates it, runs one engine step and returns the component of
    // the wanted type. The result is null when the template is missing, the copy fails or the copy
    // has no such component, so the tests assert on it before using it.
    template <class Stand>
    Stand* Make(const std::string& templateName) {
        const auto made = eng::Resources::Load<eng::Template>("Models/Mannequins/" + templateName);
        EXPECT_NE(made, nullptr) << templateName;
        if (!made) return nullptr;
        eng::GameObject* copy = eng::Instantiate(*made);
        engine->Step();
        return copy ? copy->GetComponent<Stand>() : nullptr;
    }
    // A missing image gives a text that no icon is expected to have, so a comparison fails with a
    // readable message instead of dereferencing null.
    static std::string Sprite(const eng::Ref<eng::Image>& image) { return image ? image->sprite : "<none>"; }
    // A marker that is not set counts as hidden, so a check that it is not shown passes for it
    // too.
    static bool Shown(const eng::Ref<eng::GameObject>& marker) { return marker && marker->ActiveSelf(); }
};

TEST_F(MannequinStands, AFullOutfitStandsOnTheTorsoWithTheFullIconAndItsPrice) {
    auto* stand = Make<MainBodySliderMannequinStand>("TorsoMannequin");
    ASSERT_NE(stand, nullptr);
    const auto overalls = Cloth("GardenOveralls");
    // The three null arguments are the item's store, the store controller and the slider: the
    // stand has to show its item without any of them.
    stand->SetStand(overalls, nullptr, nullptr, nullptr, false);
    engine->StepFor(0.2);
    EXPECT_EQ(stand->mannequinType, MannequinType::Torso);
    // The icon is set on all three images, not just on the one of the marker now in view, so a
    // later change of state finds it ready.
    for (const auto* image : {&stand->priceItemImage, &stand->soldItemImage, &stand->lockedItemImage})
        EXPECT_EQ(Sprite(*image), stand->clothFullIcon);
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::Selling);
    auto* worn = dynamic_cast<ClothingController*>(stand->clothingController.Get());
    ASSERT_NE(worn, nullptr);
    ASSERT_EQ(worn->ClothesStoredList().size(), 1u);
    EXPECT_EQ(worn->ClothesStoredList()[0], overalls);
}

TEST_F(MannequinStands, AnOwnedItemShowsSoldAndAnAdItemTheAdBadge) {
    auto* owned = Make<LimbsSliderMannequinStand>("FeetMannequin");
    ASSERT_NE(owned, nullptr);
    // Ownership comes first, because SetStand decides between Sold and Selling.
    Cloth("RainBoots")->AddItemToInventory(1, false);
    owned->SetStand(Cloth("RainBoots"), nullptr, nullptr, nullptr, false);
    // No engine step lies between SetStand and this check, so the state has to be settled inside
    // the call.
    EXPECT_EQ(owned->CurrentState(), BaseStandController::StandState::Sold);
    EXPECT_TRUE(Shown(owned->soldMarker));
    EXPECT_EQ(Sprite(owned->soldItemImage), owned->clothShoesIcon);

    auto* ad = Make<LimbsSliderMannequinStand>("HandsMannequin");
    ASSERT_NE(ad, nullptr);
    // The flag is set on the wardrobe's own object; the next lookup by the same name has to return
    // that object for the stand to see it.
    Cloth("WoolMittens")->usesAds = true;
    ad->SetStand(Cloth("WoolMittens"), nullptr, nullptr, nullptr, false);
    EXPECT_TRUE(Shown(ad->adMarker));
    // The ad badge takes the place of the price, so the two are not shown together.
    EXPECT_FALSE(Shown(ad->priceMarker));
}

TEST_F(MannequinStands, ALockedAccessoryShowsTheLevelThatUnlocksItsSubcategory) {
    // The lookup ignores the item and answers 7 for whatever it is asked, which is where the text
    // "Lv 7" comes from.
    SubcategoryUnlockLevels::Register([](const InventoryItemData&) { return 7; });
    auto* stand = Make<HeadSliderMannequinStand>("BustMannequin");
    ASSERT_NE(stand, nullptr);
    stand->SetStand(Accessory("AcornHelmet"), nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(Shown(stand->lockedMarker));
    ASSERT_NE(stand->unlockLevelTextMesh, nullptr);
    EXPECT_EQ(stand->unlockLevelTextMesh->text, "Lv 7");
    EXPECT_EQ(Sprite(stand->lockedItemImage), stand->accHelmetIcon);
}

TEST_F(MannequinStands, TheShelfsRayMeetsTheStandOnTheStoreStandLayer) {
    auto* stand = Make<HeadSliderMannequinStand>("BustMannequin");
    ASSERT_NE(stand, nullptr);
    stand->transform().localPosition = {3.f, 0.f, 0.f};
    // The ray starts at z = -10 and runs along +z at the x the stand was moved to, so it gets
    // there after about 10 of its 100 units. The mask 1 << 9 admits layer 9 alone. No step follows
    // the move, so the cast has to use the new position at once.
    const auto hit = eng::Physics::Raycast(eng::Ray{{3.f, 0.75f, -10.f}, {0.f, 0.f, 1.f}}, 100.f, 1 << 9);
    // The same ray with only layer 8 has to miss; this shows that the hit depends on the layer and
    // not just on the collider being in the way.
    EXPECT_FALSE(eng::Physics::Raycast(eng::Ray{{3.f, 0.75f, -10.f}, {0.f, 0.f, 1.f}}, 100.f, 1 << 8).has_value());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject(), stand->gameObject());
}

TEST_F(MannequinStands, NoItemMakesAnOutOfStockStand) {
    auto* stand = Make<HeadSliderMannequinStand>("BustMannequin");
    ASSERT_NE(stand, nullptr);
    // A null item is a valid argument and means that there is nothing left to sell.
    stand->SetStand(nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::OutOfStock);
    EXPECT_TRUE(Shown(stand->outOfStockMarker));
}

TEST_F(MannequinStands, APressSquashesAndANewPressStartsAgainFromScaleOne) {
    auto* stand = Make<MainBodySliderMannequinStand>("TorsoMannequin");
    ASSERT_NE(stand, nullptr);
    stand->PointerDown();
    engine->StepFor(0.2);
    // While the press is held the stand stays wider and lower, at 1.1 by 0.9.
    EXPECT_NEAR(stand->transform().localScale.x, 1.1f, 1e-3f);
    EXPECT_NEAR(stand->transform().localScale.y, 0.9f, 1e-3f);
    stand->PointerUp();
    // Read before any step, so PointerUp itself has to put the scale back; an animation that
    // carried on from 1.1 would fail here.
    EXPECT_FLOAT_EQ(stand->transform().localScale.x, 1.f) << "restarts from scale one";
    engine->StepFor(0.5);
    EXPECT_NEAR(stand->transform().localScale.y, 1.f, 1e-3f);
}

TEST_F(MannequinStands, TheBundleMannequinWearsTheBundleOverTheSavedHairWithoutSavingIt) {
    auto* stand = Make<BundlesSliderMannequinStand>("BundleOutfitMannequin");
    ASSERT_NE(stand, nullptr);
    auto* hairController = dynamic_cast<HairController*>(stand->hairController.Get());
    ASSERT_NE(hairController, nullptr);
    // Taken before SetStand, so that the comparison at the end would notice a write made while the
    // bundle is put on.
    const std::string savedHair = hairController->saveManagerVariable.Value();
    stand->SetStand(Bundle("WinterBundle"), nullptr, nullptr, nullptr, false);
    engine->StepFor(0.5);
    // One for each of the bundle's five items, the WoolJumper the player already owns included.
    EXPECT_EQ(stand->thumbnails.size(), 5u);
    EXPECT_EQ(stand->icons.size(), 5u);
    EXPECT_EQ(hairController->SelectedHair(), Hair("CurlyHair")) << "the bundle's hair style on top";
    EXPECT_EQ(hairController->saveManagerVariable.Value(), savedHair) << "the player's saved look stays";
}

TEST_F(MannequinStands, TheBundleMannequinShowsTheSavedSkinAndLeavesItStored) {
    const auto dusk = skin->GetSkinColorDataByName("SkinDusk");
    ASSERT_NE(dusk, nullptr);
    SkinSaveData saved;
    saved.SetSkinColor(dusk.get());
    auto* stand = Make<BundlesSliderMannequinStand>("BundleOutfitMannequin");
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(stand->skinController, nullptr);
    // Value with an argument writes and without one reads. The skin is stored before SetStand,
    // which has to pick it up.
    stand->skinController->saveManagerVariable.Value(eng::RecordJson::ToJson(saved));
    // Read back rather than reusing the JSON text, so the later comparison is with what the
    // variable really holds.
    const std::string stored = stand->skinController->saveManagerVariable.Value();
    stand->SetStand(Bundle("GardenBundle"), nullptr, nullptr, nullptr, false);
    engine->StepFor(0.5);
    EXPECT_EQ(stand->skinController->SelectedSkinColorData(), dusk);
    EXPECT_EQ(stand->skinController->saveManagerVariable.Value(), stored);
}

TEST_F(MannequinStands, TakingTheLastBundleOwnsItUnlocksItsSubcategoriesAndEmptiesTheStand) {
    // With these two owned, WinterBundle is the last bundle left to take.
    Bundle("SummerBundle")->AddItemToInventory(1, false);
    Bundle("GardenBundle")->AddItemToInventory(1, false);
    auto* stand = Make<BundlesSliderMannequinStand>("BundleOutfitMannequin");
    ASSERT_NE(stand, nullptr);
    std::vector<DressUpSliderType> focused;
    // Records each call with its type, so the test can check when the focus moves, where to and
    // that it moves once.
    stand->focusSlider = [&focused](DressUpSliderType type) { focused.push_back(type); };
    stand->SetStand(Bundle("WinterBundle"), nullptr, nullptr, nullptr, false);
    engine->StepFor(0.5);
    stand->GiveBundle();
    EXPECT_TRUE(Bundle("WinterBundle")->ExistsInInventory());
    EXPECT_TRUE(Bundle("WinterBundle")->IsRecentlyUnlocked());
    EXPECT_TRUE(hub->IsSubcategoryUnlocked(ClothingType::Gloves));
    EXPECT_TRUE(hub->IsSubcategoryUnlocked(AccessoryType::Hat));
    EXPECT_TRUE(stand->icons.empty());
    engine->StepFor(0.5);
    EXPECT_EQ(stand->CurrentState(), BaseStandController::StandState::OutOfStock);
    // The focus waits: it has not moved 0.5 s after GiveBundle, and 0.6 s later, at 1.1 s, it has
    // moved exactly once.
    EXPECT_TRUE(focused.empty());
    engine->StepFor(0.6);
    EXPECT_EQ(focused, std::vector<DressUpSliderType>{DressUpSliderType::MainBody});
}

TEST_F(MannequinStands, TakingABundlePaysOneBatchOfWhatThePlayerLacksAndRestocksWhileBundlesRemain) {
    // The manager has to be there before GiveBundle, since the test reads the batch from it
    // afterwards.
    auto* rewards = databases->AddComponent<RewardsManager>();
    rewards->databases = hub;
    auto* stand = Make<BundlesSliderMannequinStand>("BundleOutfitMannequin");
    ASSERT_NE(stand, nullptr);
    bool focused = false;
    stand->focusSlider = [&focused](DressUpSliderType) { focused = true; };
    ASSERT_TRUE(Cloth("WoolJumper")->ExistsInInventory()) << "owned from the start";
    stand->SetStand(Bundle("WinterBundle"), nullptr, nullptr, nullptr, false);
    engine->StepFor(0.5);
    stand->GiveBundle();
    std::vector<std::string> paid;
    // Rewards of other kinds are skipped; the names keep the batch's order, which the comparison
    // checks as well.
    for (const auto& reward : rewards->CurrentBatch())
        if (const auto* item = dynamic_cast<const SellableItemReward*>(reward.get())) paid.push_back(item->Value()->name);
    EXPECT_EQ(paid, (std::vector<std::string>{"WoolMittens", "StripySocks", "BeanieHat", "CurlyHair"}));
    for (const char* name : {"WoolMittens", "StripySocks"}) EXPECT_TRUE(Cloth(name)->ExistsInInventory()) << name;
    EXPECT_TRUE(Accessory("BeanieHat")->ExistsInInventory());
    EXPECT_TRUE(Hair("CurlyHair")->ExistsInInventory());
    // Well past the 1.1 s by which the last bundle has moved the focus, so a call that was merely
    // late would be caught.
    engine->StepFor(1.5);
    EXPECT_FALSE(focused) << "bundles are left, so the store restocks the bundles slider instead";
}

// The winter bundle holds WoolJumper (owned from the start), WoolMittens, StripySocks, BeanieHat
// and CurlyHair.
struct BundleOwnershipCase {
    const char* name;
    // Put into the inventory on top of the jumper, before the stand is set.
    std::vector<std::string> alsoOwned;
    BaseStandController::StandState shown;
    // In the order of the batch; empty means that the bundle is not taken at all.
    std::vector<std::string> given;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its bytes.
void PrintTo(const BundleOwnershipCase& c, std::ostream* out) { *out << c.name; }

class ABundleStand : public MannequinStands, public ::testing::WithParamInterface<BundleOwnershipCase> {};

TEST_P(ABundleStand, SellsOnlyWhatThePlayerLacksAndIsSoldOutWhenNothingIsNew) {
    const BundleOwnershipCase& c = GetParam();
    auto* rewards = databases->AddComponent<RewardsManager>();
    rewards->databases = hub;
    for (const auto& item : Bundle("WinterBundle")->BundleItems())
        if (std::find(c.alsoOwned.begin(), c.alsoOwned.end(), item->name) != c.alsoOwned.end()) item->AddItemToInventory(1, false);
    auto* stand = Make<BundlesSliderMannequinStand>("BundleOutfitMannequin");
    ASSERT_NE(stand, nullptr);
    stand->SetStand(Bundle("WinterBundle"), nullptr, nullptr, nullptr, false);
    engine->StepFor(0.5);
    EXPECT_EQ(stand->CurrentState(), c.shown);
    // Comparing the two booleans checks both directions: the marker shows when the stand is sold
    // out and stays hidden when it is not.
    EXPECT_EQ(Shown(stand->soldMarker), c.shown == BaseStandController::StandState::Sold);

    // Called on a sold-out stand too, where it has to give nothing.
    stand->GiveBundle();
    std::vector<std::string> given;
    for (const auto& reward : rewards->CurrentBatch())
        if (const auto* item = dynamic_cast<const SellableItemReward*>(reward.get())) given.push_back(item->Value()->name);
    EXPECT_EQ(given, c.given);
    // In AllButTheHair the batch holds CurlyHair alone and the bundle becomes owned. In EveryItem
    // the batch is empty, and the bundle stays out of the inventory although the player has all of
    // its items.
    EXPECT_EQ(Bundle("WinterBundle")->ExistsInInventory(), !c.given.empty()) << "a bundle of nothing new is not taken";
}
INSTANTIATE_TEST_SUITE_P(
    Table, ABundleStand,
    ::testing::Values(BundleOwnershipCase{"OnlyTheStarterJumper", {}, BaseStandController::StandState::Selling,
                                          {"WoolMittens", "StripySocks", "BeanieHat", "CurlyHair"}},
                      BundleOwnershipCase{"AllButTheHair", {"WoolMittens", "StripySocks", "BeanieHat"},
                                          BaseStandController::StandState::Selling, {"CurlyHair"}},
                      BundleOwnershipCase{"EveryItem", {"WoolMittens", "StripySocks", "BeanieHat", "CurlyHair"},
                                          BaseStandController::StandState::Sold, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::test
