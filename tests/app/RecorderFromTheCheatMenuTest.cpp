/*
 * Drives the input recorder through the interface of a running game, from the cheat menu to the
 * text of the finished recording. Buttons are looked up by object name in the live hierarchy and
 * pressed as components, while the recorded tap enters through the input layer as a touch would.
 * The engine is stepped between actions so that popups, section changes and touches take effect
 * before the next check.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/RirezururizediCheats.h"
#include "devtools/cheatmenu/CheatsController.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/RecordInputsView.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "services/Quarn.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/PopupNavigationController.h"
#include "tests/app/SteppedDevice.h"

namespace bm::app {
namespace {

// Depth-first in child order: a child's own name is tested before its subtree, the first match
// wins, and `under` itself is not considered. Inactive objects are found too, which the test needs
// for the overlay while it is still hidden.
eng::GameObject* Named(eng::GameObject& under, const std::string& name) {
    for (eng::GameObject* child : under.Children()) {
        if (child->name == name) return child;
        if (eng::GameObject* deeper = Named(*child, name)) return deeper;
    }
    return nullptr;
}

// False covers three failures: no object of that name, no Button on that very object, or a press
// that the button did not take.
bool PressIn(eng::GameObject& under, const std::string& name) {
    eng::GameObject* object = Named(under, name);
    auto* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
    return button != nullptr && button->Press();
}

// A new player's game back in the main room: a tester opens the cheat menu, shows the recorder from
// its section, closes the menu, records a tap on the room and stops.
using RecorderInTheGame = test::NewPlayerInTheMainRoom;

TEST_F(RecorderInTheGame, TheMenusSectionShowsTheSceneOverlayThatRecordsAndStops) {
    ASSERT_TRUE(reached);
    eng::Engine& engine = Engine();
    eng::GameObject* system = eng::GameObject::Find("ReplaySystem");
    ASSERT_NE(system, nullptr);
    eng::GameObject* overlay = Named(*system, "ReplaySystemUI");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->ActiveInHierarchy());
    ASSERT_NE(WriteReplayInputs::Instance(), nullptr);
    ASSERT_NE(ReadReplayInputs::Instance(), nullptr);

    RirezururizediCheats::OpenCheatsPopup();
    ModalWithClosePopup* menu = nullptr;
    // The cast gives null both for no popup and for a popup of another type, so stepping goes on
    // until the right one is on top; `menu` is set inside the predicate.
    ASSERT_TRUE(engine.StepUntil([&] { return (menu = dynamic_cast<ModalWithClosePopup*>(Quarn::PopUp()->Top())) != nullptr; }, 60));
    engine.StepFor(0.5);
    auto* controller = menu->gameObject()->GetComponentInChildren<CheatsController>();
    ASSERT_NE(controller, nullptr);
    // Stays -1 when no option has the text, which the assertion after the loop catches. Searching
    // by text leaves the order of the sections free to change.
    int recorder = -1;
    for (size_t i = 0; i < controller->sectionsDropdown->options().size(); ++i)
        if (controller->sectionsDropdown->options()[i].text == "Recorder") recorder = static_cast<int>(i);
    ASSERT_GE(recorder, 0);
    ASSERT_TRUE(controller->sectionsDropdown->Pick(recorder));
    engine.Step();
    ASSERT_TRUE(PressIn(*menu->gameObject(), "Show"));
    EXPECT_TRUE(overlay->ActiveInHierarchy());
    menu->_closeButton->Press();
    ASSERT_TRUE(engine.StepUntil([&] { return Quarn::PopUp()->Top() == nullptr; }, 60));
    EXPECT_TRUE(overlay->ActiveInHierarchy()) << "the overlay stays over the game";

    // Seeds may have been logged before this point, so the check below compares against this
    // count.
    const int seeded = log->Count("Replay draws from the seed ");
    ASSERT_TRUE(PressIn(*overlay, "Record"));
    engine.StepFor(1.2);
    ASSERT_TRUE(WriteReplayInputs::Instance()->isWriting);
    // The recording begins from the seeds its replay will draw from, fixed as the recording begins.
    EXPECT_EQ(log->Count("Replay draws from the seed "), seeded + 1);
    // Down and up at one point with a single step between them, so they fall in different frames.
    // The recording must show the pair as one "Tap 540 300" line.
    eng::Input::InjectTouchDown(0, 540, 300);
    engine.Step();
    eng::Input::InjectTouchUp(0, 540, 300);
    engine.StepFor(0.5);
    ASSERT_TRUE(PressIn(*overlay, "Stop"));
    EXPECT_FALSE(WriteReplayInputs::Instance()->isWriting);
    EXPECT_TRUE(Named(*overlay, "SaveReplay")->ActiveInHierarchy());
    const std::string macro = SaveReplayInputs::Instance()->GetReplayAsString();
    // rfind with position 0 can match at the very start or not at all, which makes this a prefix
    // test.
    EXPECT_EQ(macro.rfind("Resolution 1080 x 1920 @ ", 0), 0u) << macro;
    // The line breaks on both sides require the whole line; "Tap 540 3000" would not match.
    EXPECT_NE(macro.find("\nTap 540 300\n"), std::string::npos) << macro;
    ASSERT_TRUE(PressIn(*overlay, "Cancel"));
    EXPECT_FALSE(Named(*overlay, "SaveReplay")->ActiveInHierarchy());
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace bm::app
