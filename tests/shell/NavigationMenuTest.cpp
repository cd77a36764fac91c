/*
 * Checks the badges, the initial selection and the scene changes of the bottom navigation menu.
 * The fixture builds the menu with three recorded buttons, whose badge events are written into a
 * map of looks keyed by button name. Tests prepare the photobooth counter or the saved plant,
 * trigger a recount directly or through a game state change, and then read the looks and the
 * menu's own count. Scene changes are read from the navigation stack once it has settled.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "framework/clock/NTimeManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnNavigation.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/navigation/ProjectNavigationMenuController.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

constexpr const char* kPlot = "User:GardeningPlantData";

// What a button shows, kept from its badge events.
struct Look {
    bool badge = false;
    std::string badgeText;
    bool news = false;   // custom badge 0
};

// The global canvas with the bottom menu: a menu button and a bar of the home, gardening and
// photo-booth buttons, each look recorded. Scenes "A", "B" and "C" are the buttons' scenes.
class NavigationMenu : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        MakeGlobals(false);
        eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas", refs->gameObject());
        refs->globalCanvasManager = canvas->AddComponent<GlobalCanvasManager>();
        eng::GameObject* menuObject = eng::GameObject::Create("Menu", canvas);
        // The menu stays inactive while its fields, buttons and bar are put together, so that
        // whatever runs on activation finds them already set.
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<ProjectNavigationMenuController>();
        menu->gardeningPlantDataVariable = kPlot;
        menu->sceneNames = {"A", "B", "C"};
        menu->navigationMenuButton = Recorded("MenuButton", menuObject);
        eng::GameObject* barObject = eng::GameObject::Create("Bar", menuObject);
        eng::GameObject* content = eng::GameObject::Create("Content", barObject);
        // The order matters: a button's position here matches its scene's position in
        // `sceneNames`, so index 2 is Photobooth and scene "C".
        for (const char* name : {"Home", "Gardening", "Photobooth"}) buttons.push_back(Recorded(name, content));
        auto* bar = barObject->AddComponent<QuarnNavigationBar>();
        bar->content = content;
        menu->navigationBar = bar;
        refs->globalCanvasManager->navigationMenuController = menu;
        menuObject->SetActive(true);
        engine->Step();
    }
    QuarnButton* Recorded(const std::string& name, eng::GameObject* parent) {
        auto* button = eng::GameObject::Create(name, parent)->AddComponent<QuarnButton>();
        // The handlers capture `name` by value because the reference parameter need not outlive
        // this call. Reading a look that no event has touched creates a default one, with its
        // badges off and its text empty.
        button->onBadgeOn.Add([this, name] { looks[name].badge = true; });
        button->onBadgeOff.Add([this, name] { looks[name].badge = false; });
        button->onBadgeChanged.Add([this, name](const std::string& text) { looks[name].badgeText = text; });
        // The custom badge lists need a slot before index 0 can be used below.
        button->onCustomBadgesOn.resize(1);
        button->onCustomBadgesOff.resize(1);
        button->onCustomBadgesOn[0].Add([this, name] { looks[name].news = true; });
        button->onCustomBadgesOff[0].Add([this, name] { looks[name].news = false; });
        return button;
    }
    // Saves a plot whose finish time is counted from the current game clock: 0 means ready now,
    // -60 ready a minute ago and 1 ready in a second. It changes only the saved variable, so the
    // looks follow at the next recount.
    void Plant(int seed, double readyInSeconds) {
        GardeningPlantSaveData plot;
        plot.seed = seed;
        plot.finishTime = NTimeManager::CurrentTime().AddSeconds(readyInSeconds).ToString();
        SaveManager::SetPersistentVariable<std::string>(std::string_view(kPlot), eng::RecordJson::ToJson(plot));
    }

    ProjectNavigationMenuController* menu = nullptr;
    std::vector<QuarnButton*> buttons;
    std::map<std::string, Look> looks;
};

TEST_F(NavigationMenu, TheFirstButtonStartsSelected) {
    EXPECT_TRUE(buttons[0]->IsSelected());
    EXPECT_FALSE(buttons[1]->IsSelected());
}

TEST_F(NavigationMenu, NewPhotoboothItemsShowTheirCountAndTheMenuBadge) {
    databases->GlobalPhotoboothNewItemCounter(3);
    menu->CheckBadges();
    EXPECT_TRUE(looks["Photobooth"].badge);
    EXPECT_EQ(looks["Photobooth"].badgeText, "3");
    EXPECT_FALSE(looks["Gardening"].news);
    EXPECT_TRUE(looks["MenuButton"].news);
    // The count is of badged buttons, not of items: three new items still add one.
    EXPECT_EQ(menu->otherBadgesCount, 1);
}

TEST_F(NavigationMenu, APlantReadyThisVeryMomentBadgesOnlyTheGardeningAndMenuButtons) {
    databases->GlobalPhotoboothNewItemCounter(0);
    // The finish time equals the moment of planting, so this pins the boundary: a plant counts as
    // ready when its time is reached, not only once it has passed.
    Plant(1, 0.0);
    menu->CheckBadges();
    EXPECT_TRUE(looks["Gardening"].news);
    EXPECT_FALSE(looks["Photobooth"].badge);
    EXPECT_TRUE(looks["MenuButton"].news);
    EXPECT_EQ(menu->otherBadgesCount, 1);
}

// One saved plot that must give no badge. When `stored` is not null it is written as it stands,
// and `seed` and `readyIn` are then ignored.
struct PlotCase {
    const char* name;
    const char* stored;   // nullptr: a planted seed ready in `readyIn` seconds
    int seed;
    double readyIn;
};
// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }
class NavigationMenuPlot : public NavigationMenu, public ::testing::WithParamInterface<PlotCase> {};
TEST_P(NavigationMenuPlot, GivesNoGardeningBadgeWithoutAReadyPlant) {
    const PlotCase& c = GetParam();
    // A ready plant first switches the badges on. Without that, the looks would be off by default
    // and the checks at the end would pass even if a recount never cleared anything.
    Plant(2, -60.0);
    menu->CheckBadges();   // badges from an earlier check go off again
    ASSERT_TRUE(looks["MenuButton"].news);
    if (c.stored != nullptr) SaveManager::SetPersistentVariable<std::string>(std::string_view(kPlot), c.stored);
    else Plant(c.seed, c.readyIn);
    menu->CheckBadges();
    EXPECT_FALSE(looks["Gardening"].news) << c.name;
    EXPECT_FALSE(looks["MenuButton"].news) << c.name;
    EXPECT_EQ(menu->otherBadgesCount, 0) << c.name;
}
// Seed 0 with a second to go shows that the finish time is respected, while seed -1 with a time an
// hour past shows that an elapsed time alone is not enough.
INSTANTIATE_TEST_SUITE_P(Table, NavigationMenuPlot,
                         ::testing::Values(PlotCase{"still growing", nullptr, 0, 1.0},
                                           PlotCase{"nothing planted, an old finish time", nullptr, -1, -3600.0},
                                           PlotCase{"never saved", "", 0, 0.0},
                                           PlotCase{"unreadable", "{not json", 0, 0.0}));

TEST_F(NavigationMenu, AButtonLoadsItsSceneAsTheOnlyOneAndOthersDoNothing) {
    navigation->PushScene("A");
    ASSERT_TRUE(Settle());
    navigation->PushScene("B");
    ASSERT_TRUE(Settle());
    // Two scenes are on the stack at this point, so a result of just "C" proves that the button
    // replaces the stack instead of pushing onto it.
    menu->OnChange(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"C"});
    // With three scene names the valid indices are 0 to 2; 3 and -1 lie just outside at either end
    // and must leave the stack alone.
    menu->OnChange(3);
    menu->OnChange(-1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"C"});
}

TEST_F(NavigationMenu, BecomingIdleRecountsTheBadges) {
    databases->GlobalPhotoboothNewItemCounter(5);
    ASSERT_NE(GlobalGameStateManager::StateMachine(), nullptr);
    // There is no call to `CheckBadges` here: entering the idle state must recount by itself, and
    // the looks are read without stepping the engine.
    GlobalGameStateManager::StateMachine()->ChangeState(*GlobalGameStateManager::IdleState());
    EXPECT_EQ(looks["Photobooth"].badgeText, "5");
    EXPECT_TRUE(looks["MenuButton"].news);
}

}  // namespace
}  // namespace bm::test
