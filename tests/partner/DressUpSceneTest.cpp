/*
 * Drives the real dress-up scene from category taps through grid loading to wearing, saving and
 * badges, with a fake onboarding service and a loaded clothing catalogue behind it. The fixture
 * builds the globals, databases, partner and wearables; a test then calls Open, which creates and
 * initialises the scene and steps the engine until a wanted state is reached. Grid loads take
 * frames, so tests wait for idle before they read cells. Cells are told apart by game object name:
 * an item's name, "SHOP" or "PLACE_HOLDER". The last test checks the static ordering function
 * without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "partner/controller/PartnerController.h"
#include "partner/dressup/DressUpSceneController.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/PartnerWearables.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// The onboarding as far as the dress-up scene asks it.
class ClosetOnboarding : public eng::Component, public OnboardingService {
public:
    bool IsFinished() const override { return finished; }
    void Init() override {}
    // Counts calls and leaves `finished` as the test set it, so a test can tell a step that merely
    // advances the closet tutorial from the one that completes it.
    void FinishDressUpStep() override { ++finishes; }
    void TriggerWelcomeStep() override {}
    // True by default, so the scene opens straight into idle. The closet walk sets it to false
    // before Open to get the tutorial instead.
    bool finished = true;
    int finishes = 0;
};

// The shell's globals, the game's clothing catalogue, a partner with its wearables, and the real
// dress-up scene built as its scene load would.
class DressUpWorld : public SpineWorld {
protected:
    void SetUp() override {
        // The inventory database and the loaded assets are reached through static calls, so their
        // contents can outlive a test. They are cleared before the base fixture builds on them,
        // and again in TearDown once the base fixture is gone.
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SpineWorld::SetUp();
        eng::SceneManager::RegisterScene("DressUpStore", -1, [](eng::Scene&) {
            eng::GameObject::Create("Controller")->AddComponent<CountingSceneController>();
        });
        MakeGlobals(false);
        // The clothing manager has to be in `databases` before BuildPartnerWearables runs below,
        // because that call receives `databases` as its source.
        clothing = databases->gameObject()->AddComponent<ClothingDatabaseManager>();
        databases->clothingDatabaseManager = clothing;
        onboarding = eng::GameObject::Create("Onboarding", refs->gameObject())->AddComponent<ClosetOnboarding>();
        refs->onboardingManager = onboarding;
        eng::GameObject* partnerObject = eng::GameObject::Create("Partner", refs->gameObject());
        partner = partnerObject->AddComponent<PartnerController>();
        wearables = BuildPartnerWearables(*partnerObject, databases, &dataLoaded, nullptr);
        partner->clothingController = wearables.clothing;
        refs->partnerController = partner;
        engine->Step();
        // The catalogue loads in a routine, so frames must pass before its lists can be read. If
        // it is not done within 20 frames, this fatal assertion makes googletest skip the test
        // body instead of running it on a half-loaded catalogue.
        const eng::RoutineHandle load = clothing->StartRoutine(clothing->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
    }
    void TearDown() override {
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    // Builds and initialises the scene; true once it reaches `state` (idle unless given).
    bool Open(State* (DressUpSceneController::*state)() = &DressUpSceneController::IdleState) {
        BuildDressUpScene();
        scene = eng::GameObject::FindObjectOfType<DressUpSceneController>();
        // Returning false lets the caller's ASSERT_TRUE(Open()) stop the test; going on would call
        // Init through a null pointer.
        if (scene == nullptr) return false;
        scene->Init();
        return StepUntilIn(state);
    }
    // Takes a pointer to one of the controller's state getters and compares the state it returns
    // with the current one by address. Returns false if the state is not reached within `frames`,
    // so callers assert on the result.
    bool StepUntilIn(State* (DressUpSceneController::*state)(), int frames = 300) {
        return engine->StepUntil([this, state] { return scene->StateMachine()->CurrentState() == (scene->*state)(); }, frames);
    }
    // Waits out a grid load. OpenCategory enters the loading state before it returns, so calling
    // this right after it does not mistake the idle state from before the tap for the end of the
    // load.
    bool Idle() { return StepUntilIn(&DressUpSceneController::IdleState); }
    DressUpCategoryButton* Category(CustomizationCategories c) const { return scene->CategoryMenu()->FindCategoryButton(c); }
    // Lists names in button order, which is how tests check both the contents of the grid and its
    // layout.
    std::vector<std::string> CellNames() const {
        std::vector<std::string> names;
        for (DressUpButton* b : scene->GridController()->GridButtonsHandler()->Buttons()) names.push_back(b->gameObject()->name);
        return names;
    }
    // Returns the first cell with that name, or null. Fillers share one name, so this is useful
    // for items and the store cell, not for picking out a particular placeholder.
    DressUpGridItemController* Cell(const std::string& name) const {
        for (DressUpButton* b : scene->GridController()->GridButtonsHandler()->Buttons())
            if (b->gameObject()->name == name) return b->gameObject()->GetComponent<DressUpGridItemController>();
        return nullptr;
    }
    // Reads the saved outfit as raw text, so a test sees what was really written and not what the
    // wearables hold in memory. A missing entry reads as empty text, in which no item ID is found.
    static std::string Clothes() {
        return SaveManager::GetPersistentVariable<std::string>(std::string_view("UserPreferences:ClothesPreferences"), std::string());
    }
    bool Interactable(DressUpButton* b) const { return b->button->interactable; }
    // The owned tops' cell names: the worn one first, then catalogue order.
    std::vector<std::string> Tops() const {
        std::vector<std::string> names;
        // The catalogue's typed list is copied into an ItemList because the saved-data lookup
        // takes that type.
        const ItemList tops(clothing->Tops().begin(), clothing->Tops().end());
        const auto worn = wearables.clothing->FindClothesInSavedData(tops);
        if (worn) names.push_back(worn->name);
        // The worn top was added above and is skipped here, or it would be listed twice. With A, B
        // and C owned and C worn, the result is C, A, B. Tops with an inventory amount of zero are
        // left out.
        for (const auto& top : clothing->Tops())
            if (top->GetAmountFromInventory() > 0 && top != worn) names.push_back(top->name);
        return names;
    }

    ClothingDatabaseManager* clothing = nullptr;
    ClosetOnboarding* onboarding = nullptr;
    PartnerController* partner = nullptr;
    PartnerWearables wearables;
    // Null until Open has run; the helpers that read the grid or the menus go through it and need
    // Open first.
    DressUpSceneController* scene = nullptr;
};

// A placeholder list: owned items, then the store cell, then "PLACE_HOLDER" up to 16 cells.
std::vector<std::string> Grid(std::vector<std::string> items, bool store) {
    // Counted before the store cell is added. Two owned tops with the store give 2 items, "SHOP"
    // and 13 placeholders; without the store they give 2 items and 14 placeholders. Sixteen items
    // already fill the page and get neither.
    const size_t owned = items.size();
    if (store && owned < 16) items.push_back("SHOP");
    while (items.size() % 16 != 0 || items.empty()) items.push_back("PLACE_HOLDER");
    (void)owned;
    return items;
}

TEST_F(DressUpWorld, OpensOnItsStartingCategoryAndListsTheOwnedTopsThenTheStoreCellThenPlaceholders) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(scene->CurrentCategoryState(), scene->SkinState());
    EXPECT_TRUE(partner->StateMachine().CurrentState() != nullptr);
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    // Checked without stepping the engine: the switch to the loading state happens inside
    // OpenCategory itself.
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->GridLoadingState());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(scene->CurrentCategoryState(), scene->ClothesState());
    EXPECT_EQ(refs->sliderFromPages, DressUpSliderType::MainBody);
    // Pins the number of owned tops, so the layout comparison below cannot pass with both sides
    // listing no items.
    ASSERT_EQ(Tops().size(), 2u);
    EXPECT_EQ(CellNames(), Grid(Tops(), true));
}

TEST_F(DressUpWorld, TappingAnUnwornTopWearsAndSavesItAndTappingItAgainTakesItOff) {
    ASSERT_TRUE(Open());
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    ASSERT_TRUE(Idle());
    DressUpGridItemController* striped = Cell("StripedTop");
    ASSERT_NE(striped, nullptr);
    // The top must start unworn, because a tap toggles it: on a worn top the first tap would take
    // it off and the checks below would be reversed.
    ASSERT_FALSE(striped->IsWearing());
    striped->TapAction();
    engine->StepFor(0.3);
    EXPECT_TRUE(striped->IsWearing());
    EXPECT_TRUE(striped->gridButton->button->IsSelected());
    // The fragment includes the key and both quotes, so it matches this exact ID and not a longer
    // one that merely contains it.
    EXPECT_NE(Clothes().find(R"("uniqueID":"rec-top-striped")"), std::string::npos);

    // Reloading the category puts the worn top first.
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(CellNames().front(), "StripedTop");
    // Looked up again rather than using `striped`: the reload has moved the top to the front, so
    // the cell that showed it before need not be the one showing it now.
    Cell("StripedTop")->TapAction();
    engine->StepFor(0.3);
    EXPECT_FALSE(Cell("StripedTop")->IsWearing());
    EXPECT_EQ(Clothes().find(R"("uniqueID":"rec-top-striped")"), std::string::npos);
}

TEST_F(DressUpWorld, AnEmptySubcategoryShowsTheStoreCellFirstInOnePageOfFifteen) {
    ASSERT_TRUE(Open());
    DressUpCategoryButton* gloves = nullptr;
    // The generic button returns its subcategory as an int, so the enum value is cast for the
    // comparison. If no button matches, the pointer stays null and the assertion below ends the
    // test.
    for (DressUpCategoryButton* b : scene->SubcategoryMenu()->GetButtonsHandler(CustomizationCategories::ClothingSection)->SubCategoryButtons())
        if (b->GetSubcategory() == static_cast<int>(ClothingType::Gloves)) gloves = b;
    ASSERT_NE(gloves, nullptr);
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    ASSERT_TRUE(Idle());
    scene->OpenSubcategory(gloves);
    ASSERT_TRUE(Idle());
    std::vector<std::string> expected{"SHOP"};
    // resize keeps "SHOP" at index 0 and appends 14 placeholders, 15 cells in all. The Grid helper
    // would pad to 16, so the list is built by hand here.
    expected.resize(15, "PLACE_HOLDER");
    EXPECT_EQ(CellNames(), expected);
    EXPECT_EQ(refs->sliderFromPages, DressUpSliderType::Limbs);
}

TEST_F(DressUpWorld, TheStoreAndTheBackButtonAreHonouredInIdleOnly) {
    ASSERT_TRUE(Open());
    const size_t scenes = navigation->scenesStack.size();
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    // No frame passes between OpenCategory and these two calls, so both arrive in the loading
    // state. The unchanged scene stack and the idle navigation show that they were dropped, not
    // queued.
    scene->TryClose();           // while the grid loads
    scene->OpenStoreButton();
    EXPECT_EQ(navigation->scenesStack.size(), scenes);
    EXPECT_FALSE(navigation->busy);
    ASSERT_TRUE(Idle());
    scene->OpenStoreButton();
    EXPECT_TRUE(navigation->busy);
}

TEST_F(DressUpWorld, ALevelUpDuringAGridLoadLeavesTheSceneIdleOnceItEnds) {
    ASSERT_TRUE(Open());
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    scene->OnStartLevelUp();
    // One second is enough for the grid load to finish behind the popup. Its end must not pull the
    // scene out of the popup state, and the end of the level-up must lead to idle, since the load
    // it interrupted is already over.
    engine->StepFor(1.0);   // the load ends under the level-up
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->ShowingPopupState());
    scene->OnEndLevelUp();
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->IdleState());
    // An ordinary level-up in idle returns to idle.
    scene->OnStartLevelUp();
    scene->OnEndLevelUp();
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->IdleState());
}

TEST_F(DressUpWorld, TheClosetWalksSkinFaceHairClothingAndItsSecondSubcategoryThenFinishes) {
    // Has to be set before Open, which otherwise brings the scene up in idle and not in the
    // tutorial.
    onboarding->finished = false;
    ASSERT_TRUE(Open(&DressUpSceneController::ShowingTutorialState));
    EXPECT_EQ(scene->TutorialState()->OnBoardingStep(), CustomizationCategories::SkinSection);
    EXPECT_TRUE(Interactable(Category(CustomizationCategories::SkinSection)));
    EXPECT_FALSE(Interactable(Category(CustomizationCategories::ClothingSection)));

    const CustomizationCategories walk[] = {CustomizationCategories::FaceSection, CustomizationCategories::HairSection,
                                            CustomizationCategories::ClothingSection};
    for (CustomizationCategories step : walk) {
        // During the tutorial TryClose moves on a step instead of leaving. Three calls here go
        // from skin to face, hair and clothing; a fourth opens the second clothing subcategory and
        // a fifth finishes, which is why `finishes` is still 0 after the fourth.
        scene->TryClose();
        ASSERT_TRUE(StepUntilIn(&DressUpSceneController::ShowingTutorialState));
        EXPECT_EQ(scene->TutorialState()->OnBoardingStep(), step);
        EXPECT_EQ(scene->CurrentCategoryState(), scene->CategoryState(step));
        EXPECT_TRUE(Interactable(Category(step)));
        EXPECT_FALSE(Interactable(Category(CustomizationCategories::SkinSection)));
    }
    // No store cell among the fillers while onboarding.
    EXPECT_EQ(CellNames(), Grid(Tops(), false));
    scene->TryClose();
    ASSERT_TRUE(StepUntilIn(&DressUpSceneController::ShowingTutorialState));
    EXPECT_TRUE(scene->TutorialState()->LastStepDone());
    EXPECT_TRUE(Interactable(Category(CustomizationCategories::SkinSection)));
    EXPECT_EQ(CellNames(), Grid(Tops(), false));   // the second clothing subcategory: tops
    EXPECT_EQ(onboarding->finishes, 0);
    scene->TryClose();
    EXPECT_EQ(onboarding->finishes, 1);
}

TEST_F(DressUpWorld, ALockedClothingSubcategoryCannotBePressedAndShowsItsLevelLabel) {
    ASSERT_TRUE(Open());
    auto* handler = scene->SubcategoryMenu()->GetButtonsHandler(CustomizationCategories::ClothingSection);
    ClothingSubcategoryButton* gloves = nullptr;
    for (DressUpCategoryButton* b : handler->SubCategoryButtons())
        if (b->GetSubcategory() == static_cast<int>(ClothingType::Gloves)) gloves = dynamic_cast<ClothingSubcategoryButton*>(b);
    ASSERT_NE(gloves, nullptr);
    ASSERT_NE(gloves->subcategoryInventoryItem, nullptr);
    // Makes the required level 7 for whichever item is asked about. The buttons pick it up at the
    // next CheckNewItems call, which is why that call follows both this line and the unlock.
    SubcategoryUnlockLevels::Register([](const InventoryItemData&) { return 7; });
    scene->SubcategoryMenu()->CheckNewItems();
    EXPECT_FALSE(Interactable(gloves));
    EXPECT_EQ(gloves->levelText->text, "Lv7");
    clothing->UnlockSubcategory(ClothingType::Gloves);
    scene->SubcategoryMenu()->CheckNewItems();
    EXPECT_TRUE(Interactable(gloves));
    EXPECT_EQ(gloves->levelText->text, "Lv7");
    // The level function is registered through a static call, so it is removed here to keep it
    // from later tests. Between the two Register calls there are EXPECTs but no ASSERTs, so a
    // failed check still reaches this line.
    SubcategoryUnlockLevels::Register(nullptr);
}

TEST_F(DressUpWorld, TappingANewTopClearsItsFlagAndLowersItsCounterAndTheBadgesFollowAFrameLater) {
    auto striped = clothing->GetClothingByUniqueID("rec-top-striped");
    ASSERT_NE(striped, nullptr);
    // The flag on the item and the count of new tops are separate values, so both are set by hand,
    // and before Open, so that the badges are there once the category has loaded.
    striped->InventoryData()->SetIsRecentlyUnlock(true);
    clothing->NewTopCount = 1;
    ASSERT_TRUE(Open());
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(Category(CustomizationCategories::ClothingSection)->BadgeShown());
    DressUpGridItemController* cell = Cell("StripedTop");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->gridButton->BadgeShown());
    cell->TapAction();
    EXPECT_FALSE(striped->IsRecentlyUnlocked());
    EXPECT_FALSE(cell->gridButton->BadgeShown());
    EXPECT_EQ(clothing->NewTopCount, 0);
    // The cell's own badge is cleared within the tap, but the category badge still shows the old
    // state until frames have run; checking it straight after the tap pins that delay.
    EXPECT_TRUE(Category(CustomizationCategories::ClothingSection)->BadgeShown());   // not yet
    engine->Step();
    engine->Step();
    EXPECT_FALSE(Category(CustomizationCategories::ClothingSection)->BadgeShown());
}

TEST_F(DressUpWorld, TheStoreCellIsTheFirstFillerAndAFullPageHasNone) {
    ASSERT_TRUE(Open());
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    ASSERT_TRUE(Idle());
    const auto top = clothing->Tops().front();
    struct Case {
        size_t items;
        size_t cells;
        int storeAt;   // -1: none
    };
    // Seven items put the store at index 7 and 8 placeholders after it, 16 cells. Sixteen leave no
    // room for a filler. Seventeen open a second page with the store at 17 and placeholders up to
    // 31. No items give the 15-cell page that starts with the store.
    for (const Case& c : {Case{7, 16, 7}, Case{16, 16, -1}, Case{17, 32, 17}, Case{0, 15, 0}}) {
        // Replaces the list with repeated references to one top, as the number of items is what
        // matters here. Padding must finish before LoadGrid starts, because the fillers have to be
        // in the list when the cells are built from it.
        scene->GridController()->DataList(ItemList(c.items, top));
        const eng::RoutineHandle pad = scene->StartRoutine(scene->GridController()->CalculateDummyDataToFillPage());
        ASSERT_TRUE(engine->StepUntil([&pad] { return pad.Done(); }, 10));
        const eng::RoutineHandle load = scene->StartRoutine(scene->GridController()->LoadGrid());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 100));
        const std::vector<std::string> names = CellNames();
        ASSERT_EQ(names.size(), c.cells) << c.items << " items";
        for (size_t i = 0; i < names.size(); ++i) {
            // Indexes below the item count expect the top, then the store index expects "SHOP",
            // and the rest expect a placeholder. The index is cast to int so that a storeAt of -1
            // matches no cell.
            const char* expected = i < c.items ? top->name.c_str() : static_cast<int>(i) == c.storeAt ? "SHOP" : "PLACE_HOLDER";
            EXPECT_EQ(names[i], expected) << c.items << " items, cell " << i;
        }
    }
}

TEST_F(DressUpWorld, ASubcategoryNotOfferedYetShowsTheComingSoonImageAndNoCells) {
    ASSERT_TRUE(Open());
    DressUpCategoryButton* decoration = nullptr;
    for (DressUpCategoryButton* b : scene->SubcategoryMenu()->GetButtonsHandler(CustomizationCategories::SkinSection)->SubCategoryButtons())
        if (b->GetSubcategory() == static_cast<int>(SkinSubcategories::SkinDecoration)) decoration = b;
    ASSERT_NE(decoration, nullptr);
    // No category is opened first, since the scene already starts on skin.
    scene->OpenSubcategory(decoration);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(scene->GridController()->ComingSoonShowing());
    // Not even the store cell or placeholders appear, unlike an owned-nothing subcategory such as
    // gloves, which still gets a page of fillers.
    EXPECT_TRUE(CellNames().empty());
    // Any other subcategory hides it again.
    scene->OpenCategory(Category(CustomizationCategories::ClothingSection));
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(scene->GridController()->ComingSoonShowing());
}

TEST_F(DressUpWorld, ASkinCellsWearIsRecordedInTheSceneAndTappingItAgainOnlyClearsItsMark) {
    // The shared fixture sets up clothing alone, so this test adds and loads the skins itself. It
    // must do so before Open, because the starting category reads them.
    auto* skins = databases->gameObject()->AddComponent<SkinDatabaseManager>();
    databases->skinDatabaseManager = skins;
    const eng::RoutineHandle load = skins->StartRoutine(skins->LoadDataEnumerator());
    ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
    ASSERT_TRUE(Open());   // the scene opens on skin colours
    DressUpGridItemController* cell = nullptr;
    for (DressUpButton* b : scene->GridController()->GridButtonsHandler()->Buttons())
        if (auto* c = b->gameObject()->GetComponent<DressUpGridItemController>(); c != nullptr && c->Data()) cell = c;
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->IsWearing());
    cell->TapAction();
    EXPECT_TRUE(cell->IsWearing());
    EXPECT_TRUE(cell->gridButton->button->IsSelected());
    cell->TapAction();
    EXPECT_TRUE(cell->IsWearing());   // a skin is never taken off
    EXPECT_FALSE(cell->gridButton->button->IsSelected());
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(std::string_view("UserPreferences:SkinPreferences"), std::string()), "");
}

TEST(DressUpOrder, TheWornItemComesFirstAndTheOthersKeepTheirOrder) {
    // The three items are default-made and alike, so the comparisons below tell them apart by
    // pointer. Moving c to the front of a, b, c gives c, a, b, which is not the same as swapping
    // the two ends.
    auto a = std::make_shared<ClothingData>(), b = std::make_shared<ClothingData>(), c = std::make_shared<ClothingData>();
    const ItemList list{a, b, c};
    EXPECT_EQ(DressUpSceneController::OrderWornItemsFirst(nullptr, list), list);
    EXPECT_EQ(DressUpSceneController::OrderWornItemsFirst(c, list), (ItemList{c, a, b}));
    EXPECT_EQ(DressUpSceneController::OrderWornItemsFirst(b, list), (ItemList{b, a, c}));
}

}  // namespace
}  // namespace bm::test
