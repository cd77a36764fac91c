#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/levels/HUDUIController.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "rooms/decoration/RoomDecoratorController.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "tests/app/GameRunSupport.h"
#include "tests/app/SteppedDevice.h"

namespace bm::app {
namespace {

GlobalCanvasManager* Canvas() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->GlobalCanvas() : nullptr;
}

// Whether the panel is on the screen for the player: shown, opaque and taking fingers.
bool OnScreen(const QuarnDisplay* display) {
    if (display == nullptr || display->state != QuarnDisplay::State::Visible) return false;
    const eng::GameObject& object = *display->gameObject();
    return eng::CanvasGroup::EffectiveAlpha(object) == 1.f && eng::CanvasGroup::AllowsInteraction(object);
}

// Whether the panel has gone: hidden, clear and letting fingers through.
bool Gone(const QuarnDisplay* display) {
    if (display == nullptr || display->state != QuarnDisplay::State::Hidden) return false;
    const eng::GameObject& object = *display->gameObject();
    return eng::CanvasGroup::EffectiveAlpha(object) == 0.f && !eng::CanvasGroup::AllowsInteraction(object);
}

// The game's global panels sit on the objects that hold that part of the interface.
struct Panels {
    QuarnDisplay* hud = nullptr;
    QuarnDisplay* currency = nullptr;
    QuarnDisplay* tasks = nullptr;
    QuarnDisplay* navigation = nullptr;
};

Panels ThePanels() {
    GlobalCanvasManager* canvas = Canvas();
    if (canvas == nullptr) return {};
    return {canvas->HUDDisplay(), canvas->CurrencyDisplay(), canvas->DailyTasksDisplay(), canvas->NavigationDisplay()};
}

using GlobalPanels = test::NewPlayerInTheMainRoom;

TEST_F(GlobalPanels, EachPanelSlidesTheObjectThatHoldsItsPartOfTheInterface) {
    ASSERT_TRUE(reached);
    const Panels panels = ThePanels();
    const std::vector<std::pair<const QuarnDisplay*, const char*>> held = {
        {panels.hud, "HUD"}, {panels.currency, "CurrencyBar"}, {panels.tasks, "DailyTasksButton"}, {panels.navigation, "NavigationDisplay"}};
    for (const auto& [display, name] : held) {
        ASSERT_NE(display, nullptr) << name << " has no panel on the global canvas";
        EXPECT_EQ(display->gameObject()->name, name);
        EXPECT_EQ(display->showDuration, ProjectDefinitions::DISPLAY_SHOW_DURATION) << name;
        EXPECT_EQ(display->hideDuration, ProjectDefinitions::DISPLAY_HIDE_DURATION) << name;
    }
    GlobalCanvasManager* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->HUD(), panels.hud->gameObject()->GetComponent<HUDUIController>());
}

// The decoration mode takes the idle interface (tasks and navigation) away and leaves the HUD and
// the currency bar; back in the idle room the idle interface returns.
TEST_F(GlobalPanels, TheDecorationModeHidesTheIdlePanelsAndKeepsTheHudAndCurrencyBar) {
    ASSERT_TRUE(reached);
    ASSERT_TRUE(Engine().StepUntil([] { return IdleScene() == "MainRoom"; }, 90));
    Engine().StepFor(1.0);
    const Panels panels = ThePanels();
    ASSERT_TRUE(panels.hud && panels.currency && panels.tasks && panels.navigation);
    for (const QuarnDisplay* display : {panels.hud, panels.currency, panels.tasks, panels.navigation})
        EXPECT_TRUE(OnScreen(display)) << display->gameObject()->name << " shows in the idle room";

    ASSERT_TRUE(Press("DecorateButton"));
    auto* decorator = eng::GameObject::FindObjectOfType<RoomDecoratorController>();
    ASSERT_NE(decorator, nullptr);
    ASSERT_TRUE(Engine().StepUntil([&] { return decorator->StateMachine().CurrentState() == decorator->IdleState(); }, 90));
    Engine().StepFor(1.0);
    EXPECT_TRUE(Gone(panels.tasks)) << "the tasks button leaves with the idle interface";
    EXPECT_TRUE(Gone(panels.navigation));
    EXPECT_TRUE(OnScreen(panels.hud)) << "the HUD stays over the decoration mode";
    EXPECT_TRUE(OnScreen(panels.currency)) << "the counters stay over the decoration mode";

    ASSERT_TRUE(Press("DecoratorBackButton"));
    ASSERT_TRUE(Engine().StepUntil([] { return IdleScene() == "MainRoom"; }, 90));
    Engine().StepFor(1.0);
    for (const QuarnDisplay* display : {panels.hud, panels.currency, panels.tasks, panels.navigation})
        EXPECT_TRUE(OnScreen(display)) << display->gameObject()->name << " shows again back in the idle room";
}

// A returning player's game opens on the main room with its panels shown, as a new player's does.
TEST_F(GlobalPanels, AReturningRunOpensTheMainRoomWithItsPanelsShown) {
    ASSERT_TRUE(reached);
    QuitTheGame();
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    device.emplace(root.path() / "save", BM_TEST_DATA_DIR);
    ASSERT_TRUE(Engine().StepUntil([] { return IdleScene() == "MainRoom"; }, 30 * 30));
    test::SteppedDevice::StopBuiltInPlayer();
    Engine().StepFor(1.0);
    const Panels panels = ThePanels();
    ASSERT_TRUE(panels.hud && panels.currency && panels.tasks && panels.navigation);
    for (const QuarnDisplay* display : {panels.hud, panels.currency, panels.tasks, panels.navigation})
        EXPECT_TRUE(OnScreen(display)) << display->gameObject()->name << " shows on a returning run";
}

// A scene opened from the main room: the room takes its panels away as it closes, and the scene
// shows the currency bar or leaves it hidden as its controller asks.
struct SceneFromRoom {
    const char* scene;
    std::vector<std::string> opens;   // what the player presses in the main room; the navigation when empty
    bool currencyBar;                 // the scene's controller shows the counters
};
void PrintTo(const SceneFromRoom& s, std::ostream* os) { *os << s.scene; }

class GlobalPanelsInScene : public test::NewPlayerInTheMainRoom, public ::testing::WithParamInterface<SceneFromRoom> {};

TEST_P(GlobalPanelsInScene, TheSceneShowsTheCurrencyBarAsItsControllerAsksAndTheRoomsPanelsAreGone) {
    ASSERT_TRUE(reached);
    ASSERT_TRUE(OpenFromTheMainRoom(GetParam().scene, GetParam().opens));
    const Panels panels = ThePanels();
    ASSERT_TRUE(panels.hud && panels.currency && panels.tasks);
    EXPECT_TRUE(Gone(panels.hud)) << "the room hides the HUD as it closes";
    EXPECT_TRUE(Gone(panels.tasks)) << "the room hides the tasks button as it closes";
    if (GetParam().currencyBar) EXPECT_TRUE(OnScreen(panels.currency)) << "the scene shows the counters";
    else EXPECT_TRUE(Gone(panels.currency)) << "the scene leaves the counters hidden";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlobalPanelsInScene,
                         ::testing::Values(SceneFromRoom{"CookingActivity", {}, true},
                                           SceneFromRoom{"GardeningActivity", {}, true},
                                           SceneFromRoom{"FurnitureStore", {"FurnitureStoreButton"}, true},
                                           SceneFromRoom{"DressUpStore", {"DressUpStoreButton"}, true}),
                         [](const ::testing::TestParamInfo<SceneFromRoom>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace bm::app
