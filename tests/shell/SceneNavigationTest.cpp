/*
 * Drives scene changes frame by frame on a stack of scene names, where the scene on top is the one
 * loaded. Requests start a navigation that runs over several frames, so the tests wait until it is
 * idle before looking at the stack, the loaded scenes and the curtain. The rest covers requests
 * that must be turned away, scenes that are unknown or lack a controller, and the back key with
 * and without a popup.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Input.h"
#include "services/popups/NavigationItem.h"
#include "tests/shell/SpineTestSupport.h"

namespace {

using bm::test::CountingSceneController;

// The main scene started and the default scene "MainRoom" pushed by the hand-over.
class SceneNavigation : public bm::test::SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        MakeGlobals();
        // Waits for both conditions, because an entry on the stack does not yet mean that the
        // navigation has finished, and a request made while it is busy would be refused.
        ASSERT_TRUE(engine->StepUntil([this] { return navigation->scenesStack.size() == 1 && !navigation->busy; }, 300));
    }
    // Frames from the request until the navigation is idle again.
    int FramesToSettle() {
        int frames = 0;
        // The limit ends the loop if the navigation hangs; the result is then 300.
        while (navigation->busy && frames < 300) {
            engine->Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(SceneNavigation, FirstPushLoadsWithoutCurtainOrUnload) {
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->inits, 1);
    // Nothing was shown before the first scene, so there is no previous one, as opposed to an
    // empty name.
    EXPECT_FALSE(navigation->scenesStack.back().previousScene.has_value());
    // The curtain never came down: it still sits at its hidden place.
    EXPECT_FALSE(curtain->IsShowing());
    EXPECT_EQ(curtain->GetComponent<eng::RectTransform>()->anchoredPosition, curtain->HiddenPlace());
    EXPECT_EQ(&eng::SceneManager::GetActiveScene(), eng::SceneManager::GetSceneByName("MainRoom"));
}

TEST_F(SceneNavigation, PushThenPopTracksThePreviousScenes) {
    navigation->PushScene("B");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainRoom", "B"}));
    EXPECT_EQ(navigation->scenesStack.back().previousScene, "MainRoom");
    // MainRoom stays on the stack but is unloaded, so popping back has to load it again and any
    // earlier pointer to its controller is stale.
    EXPECT_EQ(eng::SceneManager::GetSceneByName("MainRoom"), nullptr);
    navigation->PopScene();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
    // After a pop, the previous scene is the one just left, not the one below on the stack.
    EXPECT_EQ(navigation->scenesStack.back().previousScene, "B");
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(navigation->CurrentScene()->sceneName, "MainRoom");
}

TEST_F(SceneNavigation, CurtainComesDownOncePerNavigationAndGoesUpWhenTheSceneOpens) {
    navigation->PushScene("A");
    EXPECT_TRUE(curtain->IsShowing());   // the controller closed at once, so the curtain shows at once
    const int withCurtainWait = FramesToSettle();
    EXPECT_FALSE(curtain->IsShowing());  // the new scene's opening hid it
    // A curtain already down is not waited for again.
    curtain->Show();
    navigation->PushScene("B");
    const int withoutWait = FramesToSettle();
    // The wait is 0.5 / 0.05 = 10 frames, and asking for 9 allows one frame of difference. Both
    // runs load a test scene, so the rest of their frames should match.
    EXPECT_GE(withCurtainWait - withoutWait, 9) << "0.5 s of 0.05 s frames";
}

struct RefusalCase {
    const char* name;
    // Puts the navigation into the state that must refuse requests. It is a plain function
    // pointer, so the lambdas below cannot capture anything.
    void (*block)(bm::SceneNavigationManager&);
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class NavigationRefusal : public SceneNavigation, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NavigationRefusal, RefusesEveryRequestAndLogsBusy) {
    GetParam().block(*navigation);
    const auto before = StackNames();
    // Clears the log after the blocker has run, so that the count of 4 covers just the four
    // requests below.
    log->Clear();
    navigation->PushScene("B");
    navigation->SwitchOutScene("B");
    navigation->LoadRootScene("B");
    navigation->PopScene();
    EXPECT_EQ(log->Count(eng::LogLevel::Log, bm::SceneNavigationManager::BusyLog), 4);
    Settle();
    // Runs on for a while, so that a request that was queued instead of refused would show in the
    // stack.
    engine->StepFor(2.0);
    // In the busy case the push of A was under way and must still finish; in the others the top
    // stays as it was. The std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(StackNames().back(), GetParam().name == std::string("busy") ? "A" : before.back());
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, NavigationRefusal,
    ::testing::Values(RefusalCase{"busy", [](bm::SceneNavigationManager& n) { n.PushScene("A"); }},
                      RefusalCase{"levelUp", [](bm::SceneNavigationManager& n) { n.OnStartLevelUp(); }},
                      RefusalCase{"rewards", [](bm::SceneNavigationManager& n) { n.OnOpenRewardPopup(); }},
                      RefusalCase{"currencyShop", [](bm::SceneNavigationManager& n) { n.OnOpenIAPPopup(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// With one entry the root is kept and the scene goes on top of it. From two entries on, the top is
// replaced and the depth stays the same.
TEST_F(SceneNavigation, SwitchOutWithOneEntryPushesAndWithTwoReplacesTheTop) {
    navigation->SwitchOutScene("A");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainRoom", "A"}));
    navigation->SwitchOutScene("B");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainRoom", "B"}));
    // A is no longer on the stack, yet it is still named as the scene that was shown before.
    EXPECT_EQ(navigation->scenesStack.back().previousScene, "A");
}

TEST_F(SceneNavigation, PoppingTheLastSceneIsRefusedAndLeavesItLoaded) {
    navigation->PopScene();
    // Checked without a step in between, so the refusal is decided within the call itself.
    EXPECT_FALSE(navigation->busy);
    engine->StepFor(1.0);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
    EXPECT_NE(eng::SceneManager::GetSceneByName("MainRoom"), nullptr);
}

TEST_F(SceneNavigation, RootLoadFromADeepStackLeavesOneEntryWithoutPrevious) {
    navigation->PushScene("A");
    ASSERT_TRUE(Settle());
    navigation->PushScene("B");
    ASSERT_TRUE(Settle());
    // Three entries are dropped at once, and the new root has no previous scene although B was
    // showing.
    navigation->LoadRootScene("C");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"C"});
    EXPECT_FALSE(navigation->scenesStack.back().previousScene.has_value());
    EXPECT_EQ(eng::SceneManager::GetSceneByName("B"), nullptr);
}

TEST_F(SceneNavigation, UnknownSceneIsRefusedBeforeAnythingUnloads) {
    navigation->PushScene("Nowhere");
    // The name is checked before the navigation turns busy. Otherwise the current scene could be
    // unloaded for nothing and later requests would be refused, which the push of A below rules
    // out.
    EXPECT_FALSE(navigation->busy);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "no scene named Nowhere"), 1);
    engine->StepFor(1.0);
    EXPECT_NE(eng::SceneManager::GetSceneByName("MainRoom"), nullptr);
    navigation->PushScene("A");
    EXPECT_TRUE(Settle());
    EXPECT_EQ(StackNames().back(), "A");
}

// A scene without a controller still becomes active and gets its stack entry, so it can be popped
// like any other.
TEST_F(SceneNavigation, SceneWithoutControllerIsLoggedAndNavigationStaysUsable) {
    navigation->PushScene("Bare");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "SceneController Missing [ADD] => Bare"), 1);
    EXPECT_EQ(&eng::SceneManager::GetActiveScene(), eng::SceneManager::GetSceneByName("Bare"));
    eng::Input::InjectBackKey();
    engine->Step();   // nothing to reach, nothing breaks
    navigation->PopScene();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
}

TEST_F(SceneNavigation, BackKeyReachesTheSceneOnlyWithNoPopupOpen) {
    CountingSceneController* room = Top();
    eng::Input::InjectBackKey();
    engine->Step();
    EXPECT_EQ(room->backKeys, 1);
    auto* popup = popups->GetPopup<bm::NavigationItem>("AppExitPopup");
    ASSERT_NE(popup, nullptr);
    popups->PushNavigationItem(popup);
    ASSERT_EQ(popups->NavigationStackCount(), 1);
    engine->StepFor(1.0);
    eng::Input::InjectBackKey();
    engine->Step();
    // The count stays at 1 from the first key press, so the second did not reach the scene under
    // the popup.
    EXPECT_EQ(room->backKeys, 1);
}

}  // namespace
