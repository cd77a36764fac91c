/*
 * Checks that an object pool hands its objects out first in, first out, refuses one it already
 * holds and forgets one whose game object was destroyed.
 */
#include "platform/engine/ObjectPool.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace eng {
namespace {

class Pooled : public Component {};

class ObjectPoolTest : public ::testing::Test {
protected:
    Pooled* Make(const char* name) { return GameObject::Create(name)->AddComponent<Pooled>(); }
    // Declared before the pool, so the pool is destroyed first, while the engine still exists.
    Engine engine{Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    ObjectPool<Pooled> pool;
};

TEST_F(ObjectPoolTest, HandsOutTheLongestWaitingObjectFirst) {
    Pooled* a = Make("A");
    Pooled* b = Make("B");
    EXPECT_TRUE(pool.Put(*a));
    EXPECT_TRUE(pool.Put(*b));
    EXPECT_EQ(pool.Peek(), a);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_TRUE(pool.Put(*a));   // back at the end
    EXPECT_EQ(pool.Take(), b);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.Take(), nullptr);
    EXPECT_TRUE(pool.Empty());
}

TEST_F(ObjectPoolTest, AnObjectAlreadyWaitingIsNotPutInTwice) {
    Pooled* a = Make("A");
    EXPECT_TRUE(pool.Put(*a));
    EXPECT_FALSE(pool.Put(*a));
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.Take(), nullptr);
}

TEST_F(ObjectPoolTest, ADestroyedObjectDropsOutOfThePool) {
    Pooled* a = Make("A");
    Pooled* b = Make("B");
    pool.Put(*a);
    pool.Put(*b);
    Destroy(a->gameObject());
    // The pool is checked only after a frame has run, so the test does not ask for the object to
    // be gone right after Destroy.
    engine.Step();
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_TRUE(pool.Contains(*b));
    EXPECT_EQ(pool.Take(), b);
    EXPECT_TRUE(pool.Empty());
}

}  // namespace
}  // namespace eng
