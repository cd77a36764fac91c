/*
 * Checks that adding the initializator component starts the save store inside AddComponent itself,
 * and that the next engine step destroys the object carrying it, which the Ref shows by turning
 * false.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "framework/save/SaveManagerInitializator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bm::test {
namespace {

using SaveManagerInitializatorTest = SaveTest;

TEST_F(SaveManagerInitializatorTest, StartsTheStoreAtCreationAndRemovesItsObjectOnItsFirstFrame) {
    eng::Engine engine;
    eng::GameObject* object = eng::GameObject::Create("SaveManagerInitializator");
    const eng::Ref<eng::GameObject> ref(object);
    EXPECT_FALSE(SaveManager::Initialized());
    object->AddComponent<SaveManagerInitializator>();
    EXPECT_TRUE(SaveManager::Initialized());
    EXPECT_EQ(Stored(), "[]");
    engine.Step();
    EXPECT_FALSE(ref);
    // A second one finds the store started and only removes itself.
    int reads = 0;
    // The listener is added once the store is running, so a count of 0 proves that the second
    // component caused no further read of the save.
    SaveManager::OnDeserializeSave().Add([&] { ++reads; });
    eng::GameObject* second = eng::GameObject::Create("Again");
    const eng::Ref<eng::GameObject> secondRef(second);
    second->AddComponent<SaveManagerInitializator>();
    engine.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(reads, 0);
}

}  // namespace
}  // namespace bm::test
