/*
 * Checks the life of a scene singleton: the first component registers itself, a later copy removes
 * its own object, and the accessor creates an instance when there is none. Each test has its own
 * engine and steps it wherever a destruction has to take effect.
 */
#include "framework/kit/Singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace {

class Keeper : public bm::Singleton<Keeper> {
public:
    int awakened = 0;

protected:
    // The base method does the registering, so an override has to call it. The counter shows
    // whether one component was awakened more than once.
    void Awake() override {
        Singleton<Keeper>::Awake();
        ++awakened;
    }
};

TEST(SceneSingleton, TheFirstCopyStaysAndALaterOneDestroysItsObject) {
    eng::Engine engine;
    auto* first = eng::GameObject::Create("First")->AddComponent<Keeper>();
    auto* secondObject = eng::GameObject::Create("Second");
    secondObject->AddComponent<Keeper>();
    // The copy's object is gone after this frame; the checks below rely on it.
    engine.Step();
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(eng::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<Keeper>().size(), 1u);
}

// The accessor has a side effect: it makes an object called "Controller". The second call must
// return the same one, and the step must not awaken it again.
TEST(SceneSingleton, TheAccessorMakesAControllerOnceWhenNoneExists) {
    eng::Engine engine;
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Controller");
    EXPECT_EQ(Keeper::Instance(), made);
    engine.Step();
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(made->awakened, 1);
}

TEST(SceneSingleton, ADestroyedInstanceIsReplacedByTheNextOneFound) {
    eng::Engine engine;
    auto* first = eng::GameObject::Create("First")->AddComponent<Keeper>();
    eng::Destroy(first->gameObject());
    engine.Step();
    // HasInstance has to be asked first, as Instance would create a replacement. No other Keeper
    // is left in the scene, so the replacement is a new "Controller".
    EXPECT_FALSE(Keeper::HasInstance());
    Keeper* next = Keeper::Instance();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name, "Controller");
}

}  // namespace
