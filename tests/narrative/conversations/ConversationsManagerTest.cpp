#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "framework/save/SaveManager.h"
#include "narrative/conversations/ConversationsManager.h"
#include "partner/bubble/BubbleController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

struct OfferCase {
    const char* name;
    bool sceneRegistered;
    const char* storedProgress;   // nullptr: nothing stored
    bool offered;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

// The bubble is offered a conversation only when the saved progress has one for the player and
// the game has the scene that plays it; with no such scene a tap on the partner must stay a tap.
class ConversationOffer : public ::testing::TestWithParam<OfferCase> {
protected:
    void SetUp() override {
        SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
    }
    void TearDown() override {
        engine.reset();
        SaveManager::ResetForTests();
        eng::Resources::UnloadAll();
    }
    eng::test::SaveFolderScope folder{"bm-conversations"};
    std::unique_ptr<eng::Engine> engine;
};

TEST_P(ConversationOffer, FollowsTheProgressOnlyWhileTheSceneExists) {
    const OfferCase& c = GetParam();
    if (c.sceneRegistered) eng::SceneManager::RegisterScene(BubbleController::ConversationsScene, -1, [](eng::Scene&) {});
    auto* manager = eng::GameObject::Create("Managers")->AddComponent<ConversationsManager>();
    if (c.storedProgress != nullptr) manager->progress.Value(std::string(c.storedProgress));
    manager->Init();
    EXPECT_EQ(manager->ShouldShowConversationBubble(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversationOffer,
    ::testing::Values(OfferCase{"FirstDayWithoutTheScene", false, nullptr, false},
                      OfferCase{"FirstDayWithTheScene", true, nullptr, true},
                      OfferCase{"StoredProgressWithoutTheScene", false, R"({"version":"1.0","cooldowns":[]})", false}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm
