/*
 * Runs a BubbleController in a started main scene and follows its polling for conversations, its
 * two button modes and its way into the conversations scene. The fixture waits until the
 * navigation is idle before it builds the bubble, so a test starts from a stack with one scene.
 * Polls are counted by a scripted service, animations by their tween ids, and navigation is read
 * from the names on the scene stack.
 */
#include <gtest/gtest.h>

#include "framework/ui/QuarnButton.h"
#include "partner/bubble/BubbleController.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/registry/GameServices.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// Conversation progress whose answer the test sets, counting the questions.
class ScriptedConversations : public ConversationsService {
public:
    void Init() override {}
    // Const in the interface, hence the mutable counter.
    bool ShouldShowConversationBubble() const override {
        ++asked;
        return available;
    }
    bool available = false;
    mutable int asked = 0;
};

// Both a component and the player interface, so that destroying its game object ends the player
// too.
class ScenePlayer : public eng::Component, public ConversationsScenePlayer {
public:
    void PlayNextConversation() override { ++plays; }
    int plays = 0;
};

// The bubble over a partner, with its canvas and two buttons, in a running main scene.
class Bubble : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        // Registered before any test navigates there. The scene it builds holds no ScenePlayer, so
        // after loading it the bubble has no live player to call.
        eng::SceneManager::RegisterScene(BubbleController::ConversationsScene, -1, [](eng::Scene&) {
            eng::GameObject::Create("Controller")->AddComponent<CountingSceneController>();
        });
        MakeGlobals();
        // Gives up after 300 steps. A failed ASSERT in SetUp makes GoogleTest skip the test body,
        // so no test runs on a half-built world.
        ASSERT_TRUE(engine->StepUntil([this] { return navigation->scenesStack.size() == 1 && !navigation->busy; }, 300));
        eng::GameObject* object = eng::GameObject::Create("Bubble");
        eng::DontDestroyOnLoad(object);   // the partner outlives the scenes
        bubble = object->AddComponent<BubbleController>();
        bubble->conversations = &conversations;
        bubble->canvas = object->AddComponent<eng::Canvas>();
        bubble->button = MakeButton("Button", object);
        bubble->miscButton = MakeButton("Misc", object);
        bubble->conversationAvailableIcon = eng::GameObject::Create("Icon", object)->AddComponent<eng::RectTransform>();
        engine->Step();
    }
    static QuarnButton* MakeButton(const char* name, eng::GameObject* parent) {
        eng::GameObject* o = eng::GameObject::Create(name, parent);
        o->AddComponent<eng::RectTransform>();
        return o->AddComponent<QuarnButton>();
    }
    bool CanvasOn() const { return bubble->canvas.Get()->enabled(); }

    ScriptedConversations conversations;
    BubbleController* bubble = nullptr;
};

TEST_F(Bubble, TheStatusCheckAsksAtOnceThenEverySecond) {
    bubble->StartCheckingStatus();
    EXPECT_EQ(conversations.asked, 1);
    EXPECT_FALSE(bubble->IsActive());
    EXPECT_FALSE(CanvasOn());
    // The first question came at time 0. At 0.9 s there is no second one, at 1.1 s there is, and
    // the conversation made available in between is not noticed until then.
    engine->StepFor(0.9);
    EXPECT_EQ(conversations.asked, 1);
    conversations.available = true;
    engine->StepFor(0.2);
    EXPECT_EQ(conversations.asked, 2);
    EXPECT_TRUE(bubble->IsActive());
    EXPECT_TRUE(bubble->IsConversationAvailable());
    EXPECT_TRUE(CanvasOn());
    EXPECT_TRUE(bubble->button.Get()->gameObject()->ActiveSelf());
    EXPECT_FALSE(bubble->miscButton.Get()->gameObject()->ActiveSelf());
    EXPECT_EQ(eng::Tweens::PlayingCount(std::string(BubbleController::PulseTweenId)), 1);
}

TEST_F(Bubble, ShowingAShownBubbleChangesNothingAndKeepsTheCheckRunning) {
    conversations.available = true;
    bubble->StartCheckingStatus();
    ASSERT_TRUE(bubble->IsActive());
    log->Clear();
    // Already shown, so the call neither asks again nor stops the running check, whose next
    // question still comes on time.
    bubble->SetActive(true);
    EXPECT_TRUE(bubble->IsCheckingStatus());
    EXPECT_EQ(conversations.asked, 1);
    engine->StepFor(1.05);
    EXPECT_EQ(conversations.asked, 2);
    // Still available: the pulse is not restarted.
    EXPECT_EQ(eng::Tweens::PlayingCount(std::string(BubbleController::PulseTweenId)), 1);

    bubble->SetActive(false);
    EXPECT_FALSE(bubble->IsCheckingStatus());
    EXPECT_FALSE(CanvasOn());
    EXPECT_EQ(eng::Tweens::PlayingCount(std::string(BubbleController::BobTweenId)), 0);
    EXPECT_EQ(eng::Tweens::PlayingCount(std::string(BubbleController::PulseTweenId)), 0);
}

TEST_F(Bubble, MiscModeStopsTheCheckAndBobsTheMiscButton) {
    conversations.available = true;
    bubble->StartCheckingStatus();
    bubble->SwitchToMisc();
    EXPECT_FALSE(bubble->IsCheckingStatus());
    // The service still says yes; misc mode overrides it on the bubble.
    EXPECT_FALSE(bubble->IsConversationAvailable());
    EXPECT_TRUE(bubble->miscButton.Get()->gameObject()->ActiveSelf());
    EXPECT_FALSE(bubble->button.Get()->gameObject()->ActiveSelf());
    EXPECT_EQ(eng::Tweens::PlayingCount(std::string(BubbleController::PulseTweenId)), 0);
    engine->StepFor(1.0);
    // Only the direction is checked: one second in, the bob has the button below 0.
    EXPECT_LT(bubble->miscButton.Get()->GetComponent<eng::RectTransform>()->anchoredPosition.y, 0.f);
}

TEST_F(Bubble, ATapPlaysTheNextConversationWhileTheScenesControllerLives) {
    auto* player = eng::GameObject::Create("ConversationsScene")->AddComponent<ScenePlayer>();
    bubble->SetConversationsSceneController(player);
    bubble->GoToConversationsScene();
    EXPECT_EQ(player->plays, 1);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});

    // The test does not clear the bubble's player. Once the step has carried out the destruction,
    // the bubble treats the player as gone and loads the scene instead.
    eng::Destroy(player->gameObject());
    engine->Step();
    bubble->GoToConversationsScene();   // the scene is gone: it is loaded as the only scene
    ASSERT_TRUE(Settle(300));
    EXPECT_EQ(StackNames(), std::vector<std::string>{BubbleController::ConversationsScene});

    bubble->GoToConversationsScene();   // already there, with no live controller: nothing
    EXPECT_FALSE(navigation->busy);
    EXPECT_EQ(StackNames(), std::vector<std::string>{BubbleController::ConversationsScene});
}

}  // namespace
}  // namespace bm::test
