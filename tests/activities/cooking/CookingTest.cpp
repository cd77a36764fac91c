/*
 * Drives the kitchen activity from its catalogue to its paid reward, by stepping a small engine
 * and reading the state left behind. One fixture builds the surroundings and loads the catalogue;
 * a test then changes ownership or tickets, opens the kitchen, presses its buttons and steps until
 * a state, popup or scene is reached. The catalogue tests work on the data alone and skip the
 * opening. Order matters in the rest: the scene pointer is filled by the opening, two picks come
 * before a cook, and a cook's popups are closed before the kitchen can be left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/common/OwedActivityRewards.h"
#include "activities/cooking/CookingSceneController.h"
#include "activities/cooking/CookingUI.h"
#include "economy/EconomyTemplateTypes.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/rewards/RewardCard.h"
#include "economy/rewards/RewardsManager.h"
#include "economy/rewards/RewardsPopup.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/rig/ArmsController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/popups/ShellPopupTypes.h"
#include "tests/shell/SpineTestSupport.h"
#include "tests/activities/ActivityEconomySupport.h"
#include "tests/activities/ActivityPartnerSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

using Ingredient = std::shared_ptr<FoodIngredientData>;

// The shell's globals over the game's designer data with the kitchen's catalogue loaded, the
// currencies (3 tickets, 100 coins), rewards and levels, a partner with arms and hand attach points,
// and the kitchen built as its scene load builds it. "Album" carries a counting controller.
class CookingWorld : public SpineWorld {
protected:
    // The inventory and the loaded assets are static state, so they are cleared before the base
    // fixture builds on them. The catalogue is attached to the databases object and loaded before
    // amounts are set, because the ownership loop walks the list that the load fills.
    void SetUp() override {
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SpineWorld::SetUp();
        eng::SceneManager::RegisterScene("Album", -1, [](eng::Scene&) {
            eng::GameObject::Create("Controller")->AddComponent<CountingSceneController>();
        });
        eng::SceneManager::RegisterScene(CookingSceneController::SceneName, -1, [](eng::Scene&) { BuildCookingScene(); });
        MakeGlobals(false);
        catalogue = databases->gameObject()->AddComponent<CookingActivityDatabaseManager>();
        databases->cookingActivityDatabaseManager = catalogue;
        economy.Make(*refs, *databases, *navigation);
        daily.Make(*refs);
        currencies = economy.currencies;
        levels = economy.levels;
        rewards = economy.rewards;
        ActivityPartner made;
        made.Make(*refs);
        partner = made.partner;
        arms = made.arms;
        eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera", refs->gameObject());
        camera = cameraObject->AddComponent<eng::Camera>();
        camera->isMainCamera = true;
        engine->Step();
        // The load runs as a coroutine and makes progress when the engine steps. Until its handle
        // reports done, the ingredient list used further down cannot be relied on.
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
        Item("cur-soft")->SetAmount(100);
        // Three tickets cover one cook at two tickets and leave one, so a cook charged twice could
        // not pass for a single one.
        Item("cur-ticket")->SetAmount(3);
        // Every ingredient starts owned so that Pick can press its button. A test that needs an
        // unowned one takes it back before the kitchen opens.
        for (const Ingredient& ingredient : catalogue->ingredientsDataList) Own(ingredient, true);
        engine->StepFor(0.5);
        // Lines logged while the world was built are dropped, so the counts in a test cover what
        // that test caused.
        log->Clear();
    }
    void TearDown() override {
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    static std::shared_ptr<TuftlingInventoryItemData> Item(const std::string& id) { return ActivityEconomy::Item(id); }
    // Writes the amount straight into the record's inventory entry, 1 for owned and 0 for not,
    // with the default flag switched off first. This goes round AddItemToInventory, which the
    // catalogue test uses when it wants a creation to count as new. The record must have an
    // inventory entry, as the pointer is used unchecked.
    static void Own(const std::shared_ptr<SellablePartnerItemData>& record, bool owned) {
        TuftlingInventoryItemData* entry = record->InventoryData();
        entry->hasDefaultValue = false;
        entry->SetAmount(owned ? 1 : 0);
    }
    // Matches the exact record name and gives null for an unknown one. Callers use the result
    // directly, so a renamed ingredient in the designer data has to be renamed in the tests too.
    Ingredient Get(const std::string& name) const {
        for (const Ingredient& i : catalogue->ingredientsDataList)
            if (i->name == name) return i;
        return nullptr;
    }
    // Returns the catalogue's own shared record, not a copy, so tests can compare it by identity
    // with what a search or a popup holds.
    std::shared_ptr<FoodCreationData> Creation(const std::string& name) const {
        for (const auto& c : catalogue->creationsDataList)
            if (c->name == name) return c;
        return nullptr;
    }
    // Navigation loads the kitchen as the root scene; true once it is idle.
    bool Open() {
        // Anything still under way is allowed to finish first, so the idle check that follows
        // speaks of the kitchen's load and not of earlier navigation.
        if (!Settle(400)) return false;
        navigation->LoadRootScene(CookingSceneController::SceneName);
        return engine->StepUntil([this] {
            // Looked up afresh on each step, because the controller does not exist until the scene
            // has been built. The fixture's pointer is therefore usable once Open has returned
            // true.
            scene = eng::GameObject::FindObjectOfType<CookingSceneController>();
            return scene != nullptr && scene->IsIdle() && !navigation->busy;
        }, 300);
    }
    // The data check comes first because there are more buttons than ingredients, and a spare
    // button has no record to read a name from.
    CookingIngredientButtonHandler* ButtonOf(const std::string& name) const {
        for (CookingIngredientButtonHandler* h : scene->uiController->buttonHandlers)
            if (h->data && h->data->name == name) return h;
        return nullptr;
    }
    // Looks at direct children only, and a button without such a child reads as having no badge.
    static bool Badge(const CookingIngredientButtonHandler* h) {
        for (eng::GameObject* child : h->gameObject()->Children())
            if (child->name == "Badge") return child->ActiveSelf();
        return false;
    }
    // Goes through the real button, so a pick is refused when the button cannot be pressed. The
    // assertions return from this helper and not from the calling test, which runs on after a
    // failed pick with the failure recorded.
    void Pick(const std::string& name) {
        CookingIngredientButtonHandler* h = ButtonOf(name);
        ASSERT_NE(h, nullptr) << name;
        ASSERT_TRUE(h->button->Press()) << name;
    }
    // Gives null both when no popup is open and when the top one is of another type, so it can
    // serve directly as a wait condition.
    template <class T>
    T* TopPopup() const { return dynamic_cast<T*>(popups->Top()); }
    // Waits for the opening animation to end as well, so a test that closes the popup next acts on
    // one that has settled.
    bool CreationShows() {
        return engine->StepUntil([this] { return TopPopup<CookingCreationPopup>() != nullptr && !popups->Top()->animating; }, 300);
    }
    bool CloseRewards() { return CloseRewardsPopup(*engine, *popups); }
    static int Soft() { return Item("cur-soft")->GetAmount(); }
    static int Tickets() { return Item("cur-ticket")->GetAmount(); }

    CookingActivityDatabaseManager* catalogue = nullptr;
    ActivityEconomy economy;
    ActivityDailyTasks daily;
    CurrencyManager* currencies = nullptr;
    LevelManager* levels = nullptr;
    RewardsManager* rewards = nullptr;
    PartnerController* partner = nullptr;
    ArmsController* arms = nullptr;
    eng::Camera* camera = nullptr;
    // Null until Open finds the controller. It is a plain pointer into the loaded scene, so it
    // must not be used once the kitchen has been left.
    CookingSceneController* scene = nullptr;
};

// ---- Catalogue -------------------------------------------------------------------------------

struct RecipeCase {
    // The pair is passed to the search in this order, so a swapped pair is a case of its own.
    const char* a;
    const char* b;
    const char* creation;   // "" for none
};
// GoogleTest calls this to show the parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.a << " + " << c.b; }

class Recipes : public CookingWorld, public ::testing::WithParamInterface<RecipeCase> {};

TEST_P(Recipes, APairFindsItsCreationInEitherOrderAndOnlyThatPair) {
    const RecipeCase c = GetParam();
    const auto found = catalogue->FindCreation(Get(c.a), Get(c.b));
    if (std::string(c.creation).empty()) {
        EXPECT_EQ(found, nullptr);
        // The count matches part of a line, so the text may stop before the closing bracket. For
        // Honey and Milk the line must contain "Creation not found with: Honey and Milk", with the
        // names in the order they were passed.
        EXPECT_EQ(log->Count(std::string("<color=red>[COOK ACTIVITY] Creation not found with: ") + c.a + " and " + c.b + "</color"), 1);
    } else {
        ASSERT_NE(found, nullptr);
        // Compares shared pointers, so the search must hand out the catalogue's own record and not
        // an equal one.
        EXPECT_EQ(found, Creation(c.creation));
        EXPECT_EQ(log->Count("Creation not found"), 0);
    }
}
// Berries with Berries guards against a loose match: both picks occur in the pie's recipe of
// Berries and Flour, yet the pair is not that recipe. Honey with Honey shows that a doubled
// ingredient is fine when the recipe itself asks for it twice.
INSTANTIATE_TEST_SUITE_P(Kitchen, Recipes,
                         ::testing::Values(RecipeCase{"Berries", "Flour", "BerryPie"}, RecipeCase{"Flour", "Berries", "BerryPie"},
                                           RecipeCase{"Milk", "Flour", "Pancakes"}, RecipeCase{"Honey", "Honey", "HoneyDrops"},
                                           RecipeCase{"Berries", "Berries", ""}, RecipeCase{"Honey", "Milk", ""}),
                         [](const auto& info) { return std::string(info.param.a) + "And" + info.param.b; });

// The twin is a copy with the same two ingredients, so list position is the one thing left to
// decide. Appended, it loses to the pie; inserted at the front, it wins. The two searches also
// pass the pair in opposite orders.
TEST_F(CookingWorld, OfTwoCreationsForOnePairTheEarlierIsFound) {
    const auto pie = Creation("BerryPie");
    auto twin = std::make_shared<FoodCreationData>(*pie);
    twin->name = "BerryTart";
    catalogue->creationsDataList.push_back(twin);
    EXPECT_EQ(catalogue->FindCreation(Get("Flour"), Get("Berries")), pie);
    catalogue->creationsDataList.insert(catalogue->creationsDataList.begin(), twin);
    EXPECT_EQ(catalogue->FindCreation(Get("Berries"), Get("Flour")), twin);
}

TEST_F(CookingWorld, LoadingTwiceKeepsEachRecordOnceAndTheNewCountWaitsForTheRefresh) {
    const size_t ingredients = catalogue->ingredientsDataList.size();
    const size_t creations = catalogue->creationsDataList.size();
    EXPECT_EQ(ingredients, 4u);
    EXPECT_EQ(creations, 3u);
    // The second load runs over lists that are already full. Without a guard against duplicates
    // they would grow from 4 and 3 to 8 and 6.
    const eng::RoutineHandle again = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
    ASSERT_TRUE(engine->StepUntil([&again] { return again.Done(); }, 20));
    EXPECT_EQ(catalogue->ingredientsDataList.size(), ingredients);
    EXPECT_EQ(catalogue->creationsDataList.size(), creations);
    Creation("Pancakes")->AddItemToInventory(1, true);
    // Gaining a creation does not move the count by itself: the catalogue answers from a stored
    // number until a refresh works it out again.
    EXPECT_FALSE(catalogue->HasNewCreations());
    // Read before the refresh starts, because the routine's first step already runs inside
    // StartRoutine, as the check made without an engine step shows.
    const int counter = databases->GlobalPhotoboothNewItemCounter();
    const eng::RoutineHandle refresh = catalogue->StartRoutine(catalogue->RefreshRecentlyUnlocked());
    EXPECT_TRUE(catalogue->HasNewCreations()) << "counted in the refresh's first step";
    EXPECT_EQ(catalogue->NewCreationsCount, 1);
    ASSERT_TRUE(engine->StepUntil([&refresh] { return refresh.Done(); }, 20));
    EXPECT_EQ(databases->GlobalPhotoboothNewItemCounter(), counter + 1) << "an owned new creation counts on the booth's button";
}

TEST_F(CookingWorld, ACreationNamingAnIngredientTheKitchenLacksIsLeftOutWithALog) {
    eng::test::SaveFolderScope data{"bm-cooking-data"};
    const std::filesystem::path folder = data.path() / "ScriptableObjectsRuntime/Activities/Cooking";
    std::filesystem::create_directories(folder / "Ingredients");
    std::filesystem::create_directories(folder / "Creations");
    // The references below name this record by its path under the data root without the file
    // extension, so folder and file name are part of what is tested.
    std::ofstream(folder / "Ingredients/Egg.json") << R"({"$type": "FoodIngredientData", "uniqueID": "rec-egg", "inventoryData": ""})";
    std::ofstream(folder / "Creations/Omelette.json")
        << R"({"$type": "FoodCreationData", "uniqueID": "rec-omelette", "inventoryData": "",
              "ingredientData1": "ScriptableObjectsRuntime/Activities/Cooking/Ingredients/Egg",
              "ingredientData2": "ScriptableObjectsRuntime/Activities/Cooking/Ingredients/Egg"})";
    // Soup pairs the Egg that exists with a Leek for which no file is written. One missing half is
    // enough to drop the creation.
    std::ofstream(folder / "Creations/Soup.json")
        << R"({"$type": "FoodCreationData", "uniqueID": "rec-soup", "inventoryData": "",
              "ingredientData1": "ScriptableObjectsRuntime/Activities/Cooking/Ingredients/Egg",
              "ingredientData2": "ScriptableObjectsRuntime/Activities/Cooking/Ingredients/Leek"})";
    eng::Resources::SetDataRoot(data.path());
    // Assets loaded during set-up are released after the root is switched, so the next load has to
    // read the temporary folder.
    eng::DataAssets::UnloadAll();
    const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
    ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
    // The root goes back before the checks below, so an assertion that ends the test there leaves
    // it on the usual data.
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    // One entry also shows that a load replaces the lists: the three creations loaded during
    // set-up are gone and Omelette stands alone.
    ASSERT_EQ(catalogue->creationsDataList.size(), 1u);
    EXPECT_EQ(catalogue->creationsDataList[0]->name, "Omelette");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "The creation Soup names an ingredient the kitchen does not have"), 1);
    const Ingredient egg = catalogue->ingredientsDataList.at(0);
    EXPECT_EQ(catalogue->FindCreation(egg, egg)->name, "Omelette");
}

// ---- The table -------------------------------------------------------------------------------

struct SlotsCase {
    const char* name;
    // Pressed one after the other with no engine step in between, so the slots have to follow each
    // press at once.
    std::vector<const char*> picks;
    const char* slot1;
    const char* slot2;
};
void PrintTo(const SlotsCase& c, std::ostream* os) { *os << c.name; }

class Slots : public CookingWorld, public ::testing::WithParamInterface<SlotsCase> {};

// Checks the record and the object on the table for both slots, since a replaced pick has to
// change the two together. The cook button and the hint are checked straight after the last pick.
TEST_P(Slots, PicksFillTheSlotsInTurnAndNeverTheSameIngredientTwiceInOneSlot) {
    const SlotsCase c = GetParam();
    ASSERT_TRUE(Open());
    for (const char* pick : c.picks) Pick(pick);
    ASSERT_NE(scene->ingredient1Data, nullptr);
    EXPECT_EQ(scene->ingredient1Data->name, c.slot1);
    ASSERT_NE(scene->ingredient2Data, nullptr);
    EXPECT_EQ(scene->ingredient2Data->name, c.slot2);
    ASSERT_NE(scene->IngredientObject(1), nullptr);
    ASSERT_NE(scene->IngredientObject(2), nullptr);
    // The suffix is the one given to an instantiated copy, so the name tells both which ingredient
    // was spawned and that it is a copy.
    EXPECT_EQ(scene->IngredientObject(1)->name, std::string(c.slot1) + "(Clone)");
    EXPECT_EQ(scene->IngredientObject(2)->name, std::string(c.slot2) + "(Clone)");
    EXPECT_TRUE(scene->uiController->cookDisplay->state == QuarnDisplay::State::Visible);
    EXPECT_TRUE(scene->uiController->balloonDisplay->state == QuarnDisplay::State::Hidden);
}
// With Berries, Flour, Milk the first two fill slots one and two, and the third returns to slot
// one, giving Milk and Flour. With Berries, Flour, Flour the third again lands in slot one, giving
// Flour twice. With Honey three times the third finds Honey already in slot one and leaves the
// table as it was.
INSTANTIATE_TEST_SUITE_P(Picks, Slots,
                         ::testing::Values(SlotsCase{"TheSameTwice", {"Berries", "Berries"}, "Berries", "Berries"},
                                           SlotsCase{"AThirdReplacesTheFirst", {"Berries", "Flour", "Milk"}, "Milk", "Flour"},
                                           SlotsCase{"TheSecondAgainGoesToSlotOne", {"Berries", "Flour", "Flour"}, "Flour", "Flour"},
                                           SlotsCase{"ThriceTheSameChangesNothing", {"Honey", "Honey", "Honey"}, "Honey", "Honey"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CookingWorld, OneIngredientShowsTheHintAndAnUnownedOneCannotBePressed) {
    // Ownership and the new mark are set before the opening, so the buttons are built from them.
    Own(Get("Milk"), false);
    Get("Honey")->SetRecentlyUnlocked(true);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(ButtonOf("Milk")->button->Press());
    EXPECT_TRUE(Badge(ButtonOf("Honey")));
    Pick("Honey");
    EXPECT_FALSE(Get("Honey")->IsRecentlyUnlocked()) << "a picked ingredient is seen";
    EXPECT_FALSE(Badge(ButtonOf("Honey")));
    // Gives the displays time to finish moving before their end states are compared.
    engine->StepFor(0.5);
    EXPECT_TRUE(scene->uiController->cookDisplay->state == QuarnDisplay::State::Hidden);
    EXPECT_TRUE(scene->uiController->balloonDisplay->state == QuarnDisplay::State::Visible);
    // Five buttons stand for four ingredients. The last one has no record and must be switched
    // off, not shown empty.
    ASSERT_EQ(scene->uiController->buttonHandlers.size(), 5u);
    EXPECT_EQ(scene->uiController->buttonHandlers.back()->gameObject()->name, "IngredientButton_5");
    EXPECT_FALSE(scene->uiController->buttonHandlers.back()->gameObject()->ActiveSelf()) << "a button without an ingredient is hidden";
}

// ---- Cooking ---------------------------------------------------------------------------------

TEST_F(CookingWorld, APaidCookPlaysTheCutsceneThenTheNewCreationPaysFiftyDoublableOnClose) {
    ASSERT_TRUE(Open());
    const auto pie = Creation("BerryPie");
    // Starting without the pie makes this cook a first one, which is what the badge on the popup
    // depends on.
    Own(pie, false);
    Pick("Berries");
    Pick("Flour");
    eng::GameObject* knife = scene->knife.Get();
    eng::GameObject* pan = scene->pan.Get();
    eng::GameObject* plate = scene->plate.Get();
    // Taken now because the slot reads null later in the cutscene, once the ingredients are cut
    // up. The pointer is compared with its parent before that moment.
    eng::GameObject* berries = scene->IngredientObject(1);
    eng::GameObject* cook = eng::GameObject::Find("CookButton");
    ASSERT_TRUE(cook->GetComponent<QuarnButton>()->Press());
    // The result is left unchecked; the lines below show that the press had no effect. One cook
    // takes the tickets from 3 to 1, adds one pie and counts one step of the daily task.
    cook->GetComponent<QuarnButton>()->Press();   // a second press while the cutscene plays
    EXPECT_EQ(daily.Progress(Quest::Eat1Snack), 1) << "one cook, one step of the task";
    EXPECT_EQ(Tickets(), 1) << "the service costs two tickets";
    EXPECT_EQ(pie->GetAmountFromInventory(), 1);
    EXPECT_FALSE(pie->IsRecentlyUnlocked()) << "owned without the new mark";
    EXPECT_NE(scene->CreationObject(), nullptr);
    EXPECT_TRUE(scene->playableDirector->IsPlaying());
    EXPECT_EQ(scene->playableDirector->outputs.at(0).binding.Get(), camera) << "the camera track drives the main camera";
    // The marks, in order.
    ASSERT_TRUE(engine->StepUntil([this] { return scene->InState(scene->TimelineState()); }, 60));
    scene->TryClose();   // the back key in the cutscene
    // Each wait starts where the one before it ended, so the marks are followed in sequence: knife
    // to the left hand, pan to the right, then plate to the left.
    EXPECT_TRUE(engine->StepUntil([&] { return knife->transform().parent() == partner->LeftHandAttachPoint(); }, 60));
    EXPECT_EQ(berries->transform().parent(), scene->cuttingBoardIngredient1Point);
    EXPECT_TRUE(engine->StepUntil([&] { return pan->transform().parent() == partner->RightHandAttachPoint(); }, 60));
    EXPECT_EQ(scene->IngredientObject(1), nullptr) << "the ingredients are cut up";
    EXPECT_TRUE(engine->StepUntil([&] { return plate->transform().parent() == partner->LeftHandAttachPoint(); }, 60));
    ASSERT_TRUE(CreationShows());
    EXPECT_TRUE(scene->InState(scene->ShowingCreationState()));
    auto* popup = TopPopup<CookingCreationPopup>();
    EXPECT_TRUE(popup->newBadge->ActiveSelf());
    EXPECT_EQ(popup->rewardText->text, "+50");
    EXPECT_EQ(popup->data, pie);
    scene->TryClose();   // the back key under the popup
    engine->StepFor(0.5);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{CookingSceneController::SceneName}));
    // Read while the popup is still open, after the cook itself, so the rise of 50 that follows
    // belongs to the closing of the popup.
    const int soft = Soft();
    popup->Unpresent();
    ASSERT_TRUE(engine->StepUntil([this] { return TopPopup<RewardsPopup>() != nullptr; }, 60));
    engine->StepFor(1.0);
    auto* shown = TopPopup<RewardsPopup>();
    EXPECT_EQ(shown->Count(), 1);
    EXPECT_TRUE(shown->cards[0]->doubleRewardButton->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(Soft(), soft + 50);
    EXPECT_TRUE(scene->IsIdle());
    ASSERT_TRUE(CloseRewards());
    ASSERT_TRUE(engine->StepUntil([this] { return scene->uiController->ingredientsDisplay->state == QuarnDisplay::State::Visible; }, 60));
    EXPECT_TRUE(scene->uiController->cookDisplay->state == QuarnDisplay::State::Hidden) << "until two are picked again";
    // The same creation again: no badge this time.
    Item("cur-ticket")->SetAmount(2);
    Pick("Berries");
    EXPECT_EQ(scene->CreationObject(), nullptr) << "picking clears the table's creation";
    Pick("Flour");
    ASSERT_TRUE(cook->GetComponent<QuarnButton>()->Press());
    ASSERT_TRUE(CreationShows());
    EXPECT_FALSE(TopPopup<CookingCreationPopup>()->newBadge->ActiveSelf());
    EXPECT_EQ(pie->GetAmountFromInventory(), 2);
    TopPopup<CookingCreationPopup>()->Unpresent();
    ASSERT_TRUE(CloseRewards());
    // In idle the back key goes to the main room.
    scene->TryClose();
    EXPECT_TRUE(engine->StepUntil([this] { return StackNames() == std::vector<std::string>{"MainRoom"} && !navigation->busy; }, 300));
}

TEST_F(CookingWorld, WithoutTicketsOneCurrencyPopupOpensAndAVideoStartsTheSameCutsceneOnce) {
    Item("cur-ticket")->SetAmount(0);
    ASSERT_TRUE(Open());
    Pick("Flour");
    Pick("Milk");
    for (eng::GameObject* icon : scene->uiController->adIcons) EXPECT_TRUE(icon->ActiveSelf()) << "no tickets: the ad mark";
    // Called directly, twice in a row. The second call finds a popup already asked for and must
    // not stack another, hence the count of one.
    scene->Cook();
    scene->Cook();
    auto* currency = TopPopup<CurrencyPopup>();
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(popups->NavigationStackCount(), 1);
    // Dismissing the popup without a video has to clear the opened flag; if it stayed set, the
    // next Cook would be ignored.
    currency->Unpresent();   // the back key
    ASSERT_TRUE(engine->StepUntil([this] { return popups->Top() == nullptr; }, 60));
    EXPECT_FALSE(scene->popupOpened) << "the player may ask again";
    scene->Cook();
    currency = TopPopup<CurrencyPopup>();
    ASSERT_NE(currency, nullptr);
    ASSERT_TRUE(currency->HasAdSuccessCallback());
    const auto pancakes = Creation("Pancakes");
    const int before = pancakes->GetAmountFromInventory();
    // The completed video, answered twice.
    scene->OnAdSuccess(1, CurrencyTypes::Ticket, nullptr);
    // A repeated answer must not cook again. The creation rises by one and the daily task by one
    // step, although the callback ran twice.
    scene->OnAdSuccess(1, CurrencyTypes::Ticket, nullptr);
    EXPECT_FALSE(scene->popupOpened);
    EXPECT_TRUE(scene->playableDirector->IsPlaying()) << "the same cutscene as a paid cook";
    EXPECT_EQ(pancakes->GetAmountFromInventory(), before + 1);
    // The callback is handed one ticket, yet the balance stays at zero: the video stands in for
    // the price and is not paid out as currency.
    EXPECT_EQ(Tickets(), 0) << "nothing is paid, and the video's tickets are not granted";
    ASSERT_TRUE(CreationShows());
    EXPECT_EQ(TopPopup<CookingCreationPopup>()->data, pancakes);
    EXPECT_EQ(daily.Progress(Quest::Eat1Snack), 1) << "one cook, one step of the task";
    EXPECT_EQ(daily.Progress(Quest::Post1PhotoBoothPicture), 0);
}

// The global currency bar and its soft-currency counter through a session: the kitchen shows the
// bar without the counter, the cutscene takes the bar away, the end of the rewards brings it back
// still without the counter, and leaving hides the bar and gives the counter back to the room.
TEST_F(CookingWorld, TheCurrencyBarAndItsSoftCounterFollowTheOpeningTheCutsceneTheRewardsAndTheClose) {
    // Made before the opening, because the first state checked is the one the opening gives the
    // bar.
    ActivityCurrencyBar currency;
    currency.Make(*refs);
    QuarnDisplay* currencyBar = currency.bar;
    eng::GameObject* softCounter = currency.softCounter;
    // Steps until the state is reached, which leaves the bar time to move. The last check on
    // leaving compares at once instead, so the bar must already be hidden when navigation falls
    // idle.
    const auto barIs = [&](QuarnDisplay::State state) {
        return engine->StepUntil([&] { return currencyBar->state == state; }, 60);
    };

    ASSERT_TRUE(Open());
    EXPECT_TRUE(barIs(QuarnDisplay::State::Visible)) << "the kitchen shows the bar";
    EXPECT_FALSE(softCounter->ActiveSelf()) << "without the soft-currency counter";

    Pick("Berries");
    Pick("Flour");
    ASSERT_TRUE(eng::GameObject::Find("CookButton")->GetComponent<QuarnButton>()->Press());
    ASSERT_TRUE(engine->StepUntil([this] { return scene->InState(scene->TimelineState()); }, 60));
    EXPECT_TRUE(barIs(QuarnDisplay::State::Hidden)) << "the cutscene takes the bar away";
    ASSERT_TRUE(CreationShows());
    TopPopup<CookingCreationPopup>()->Unpresent();
    ASSERT_TRUE(CloseRewards());
    engine->StepFor(1.0);   // the restore waits 0.7 s
    EXPECT_TRUE(barIs(QuarnDisplay::State::Visible)) << "the end of the rewards brings the bar back";
    EXPECT_FALSE(softCounter->ActiveSelf()) << "still without the counter";

    // The back key is held outside the idle state, so closing any earlier would leave the kitchen
    // open and the wait below would run out.
    ASSERT_TRUE(engine->StepUntil([this] { return scene->IsIdle(); }, 60));
    scene->TryClose();
    ASSERT_TRUE(engine->StepUntil([this] { return StackNames() == std::vector<std::string>{"MainRoom"} && !navigation->busy; }, 300));
    EXPECT_EQ(currencyBar->state, QuarnDisplay::State::Hidden) << "leaving hides the bar";
    EXPECT_TRUE(softCounter->ActiveSelf()) << "and gives the counter back";
}

TEST_F(CookingWorld, ClosingTheKitchenLetsThePartnersHandsGoAndTheToolsGoWithTheScene) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(arms->IsLeftHandPinned());
    EXPECT_TRUE(arms->IsRightHandPinned());
    Pick("Berries");
    Pick("Flour");
    ASSERT_TRUE(eng::GameObject::Find("CookButton")->GetComponent<QuarnButton>()->Press());
    ASSERT_TRUE(CreationShows());
    // These handles turn false when their object is destroyed. Plain pointers would be left
    // dangling after the scene goes and could not be tested.
    const eng::Ref<eng::GameObject> knife = scene->knife;
    const eng::Ref<eng::GameObject> pan = scene->pan;
    const eng::Ref<eng::GameObject> plate = scene->plate;
    // At this point the knife hangs under the partner and not under the kitchen. This is the case
    // that matters: a tool in a hand must still go when the kitchen closes, or the partner would
    // carry it into the next room.
    EXPECT_EQ(knife->transform().parent(), partner->LeftHandAttachPoint());
    TopPopup<CookingCreationPopup>()->Unpresent();
    ASSERT_TRUE(CloseRewards());
    ASSERT_TRUE(engine->StepUntil([this] { return scene->IsIdle(); }, 60));
    scene->TryClose();
    ASSERT_TRUE(engine->StepUntil([this] { return StackNames() == std::vector<std::string>{"MainRoom"} && !navigation->busy; }, 300));
    EXPECT_FALSE(arms->IsLeftHandPinned());
    EXPECT_FALSE(arms->IsRightHandPinned());
    EXPECT_FALSE(knife) << "the knife went with the kitchen";
    EXPECT_FALSE(pan);
    EXPECT_FALSE(plate);
    // The hands must end up with nothing at all attached, which covers other leftovers besides the
    // three tools held above.
    EXPECT_TRUE(partner->LeftHandAttachPoint()->gameObject()->Children().empty());
    EXPECT_TRUE(partner->RightHandAttachPoint()->gameObject()->Children().empty());
}

}  // namespace
}  // namespace bm::test

namespace bm::test {
namespace {

// A way out of the kitchen the player may press right after Cook.
struct LeavingPress {
    const char* name;
    // A member pointer lets one test body call each way out on the controller; the three methods
    // share this signature.
    void (CookingSceneController::*press)();
};
std::ostream& operator<<(std::ostream& os, const LeavingPress& p) { return os << p.name; }

class PressesAfterCook : public CookingWorld, public ::testing::WithParamInterface<LeavingPress> {};

// One frame after a paid Cook the back button, the album button and the device's back key are
// held: the cutscene plays on, the creation popup shows and pays its 50 once. The creation and
// its owed reward are stored together, and the pay ends the debt.
TEST_P(PressesAfterCook, AreHeldUntilTheCreationPopupAndItsRewardIsPaid) {
    ASSERT_TRUE(Open());
    Pick("Berries");
    Pick("Flour");
    // Read before the cook, so the later comparisons cover the whole run: a reward paid early,
    // twice or again by the debt would all change the sum.
    const int soft = Soft();
    ASSERT_TRUE(eng::GameObject::Find("CookButton")->GetComponent<QuarnButton>()->Press());
    // Checked before any engine step, so the debt has to be recorded within the press itself and
    // not at the end of the cutscene.
    ASSERT_EQ(OwedActivityRewards::Read().rewards.size(), 1u) << "owed from the paid cook on";
    EXPECT_EQ(OwedActivityRewards::Read().rewards[0].activity, OwedActivityRewards::Cooking);
    EXPECT_EQ(OwedActivityRewards::Read().rewards[0].softCurrency, 50);
    engine->Step();
    (scene->*GetParam().press)();
    engine->StepFor(0.5);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{CookingSceneController::SceneName})) << "the kitchen stays";
    ASSERT_TRUE(CreationShows());
    // The started flag is down again by the time the popup shows, so it covers the cutscene and
    // not the popup.
    EXPECT_FALSE(scene->CookStarted());
    TopPopup<CookingCreationPopup>()->Unpresent();
    ASSERT_TRUE(engine->StepUntil([this] { return TopPopup<RewardsPopup>() != nullptr; }, 60));
    EXPECT_EQ(Soft(), soft + 50);
    EXPECT_TRUE(OwedActivityRewards::Read().rewards.empty()) << "paid, nothing owed";
    // Does what a later start would do with stored debts. With the reward paid on closing, the
    // list is empty and nothing is added.
    EXPECT_EQ(OwedActivityRewards::PayEverythingOwed(), 0) << "a next start pays nothing more";
    ASSERT_TRUE(CloseRewards());
    engine->StepFor(1.0);
    EXPECT_EQ(Soft(), soft + 50);
    (scene->*GetParam().press)();   // idle again: the way out works
    // The exits lead to different scenes, so the test asks that the stack no longer be the kitchen
    // alone and does not name a destination.
    EXPECT_TRUE(engine->StepUntil([this] { return !navigation->busy && StackNames() != std::vector<std::string>{CookingSceneController::SceneName}; }, 300));
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kitchen, PressesAfterCook,
                         ::testing::Values(LeavingPress{"BackButton", &CookingSceneController::GoMainRoom},
                                           LeavingPress{"AlbumButton", &CookingSceneController::OpenAlbum},
                                           LeavingPress{"DeviceBackKey", &CookingSceneController::TryClose}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::test
