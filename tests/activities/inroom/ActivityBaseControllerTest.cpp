/*
 * Runs a minimal concrete subclass of ActivityBaseController on an engine that advances 0.1
 * seconds a step, and checks what the first frame does. The particle systems are assigned after
 * AddComponent and before the first Step, so the expected single clear depends on the controller
 * doing its start work inside the step and not while it is being attached.
 */
#include <gtest/gtest.h>

#include <memory>

#include "activities/inroom/ActivityBaseController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace bm::test {
namespace {

struct Token {};
struct NoUi {};

class CountingActivity : public ActivityBaseController<NoUi, int, Token> {
public:
    int loads = 0;
    // Sampled inside LoadConsumables because the order matters: a check after the step could not
    // tell whether the particles stopped before or after the load. A controller with no particle
    // system counts as stopped.
    bool particlesStoppedAtLoad = false;
    void LoadConsumables() override {
        ++loads;
        particlesStoppedAtLoad = availableConsumableParticleSystem == nullptr || !availableConsumableParticleSystem->isPlaying();
    }
    void OnSelectConsumable(OldConsumableData&) override {}
    bool OnConsumeGameObject(Token*) override { return false; }
    void DequeueConsumableGameObject(int) override {}
    void OnStopAction() override {}
};

class ActivityBase : public ::testing::Test {
protected:
    eng::Engine engine{{.stepped = true, .stepSeconds = 0.1}};
    eng::GameObject* go = eng::GameObject::Create("Activity");
};

TEST_F(ActivityBase, TheFirstFrameStopsAndClearsTheAvailableParticlesBeforeLoadingOnce) {
    auto* available = go->AddComponent<eng::ParticleSystem>();
    auto* spawn = go->AddComponent<eng::ParticleSystem>();
    available->Play();
    spawn->Play();
    auto* activity = go->AddComponent<CountingActivity>();
    activity->availableConsumableParticleSystem = available;
    activity->spawnParticleSystem = spawn;

    // Three steps, not one, so that a load or clear repeated on later frames would push the counts
    // past 1.
    for (int i = 0; i < 3; ++i) engine.Step();
    EXPECT_EQ(activity->loads, 1);
    EXPECT_TRUE(activity->particlesStoppedAtLoad);
    EXPECT_FALSE(available->isPlaying());
    EXPECT_EQ(available->clearCount(), 1);
    EXPECT_TRUE(spawn->isPlaying()) << "only the available-consumable particles are reset";
    EXPECT_EQ(spawn->clearCount(), 0);
}

TEST_F(ActivityBase, WithoutParticlesItLoadsAndStartsEmptyAndUnlocked) {
    auto* activity = go->AddComponent<CountingActivity>();
    EXPECT_TRUE(activity->consumableDictionary.empty());
    EXPECT_TRUE(activity->consumableAvailableList.empty());
    EXPECT_EQ(activity->selectedConsumableGameObject, nullptr);
    EXPECT_FALSE(activity->isConsumableLocked);
    EXPECT_EQ(activity->Store(), nullptr);
    engine.Step();
    EXPECT_EQ(activity->loads, 1);
}

}  // namespace
}  // namespace bm::test
