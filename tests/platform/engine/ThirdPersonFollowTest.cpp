/*
 * Checks where a ThirdPersonFollow camera stands after one engine step: the pivot's position, plus
 * the shoulder offset, minus the camera distance along the pivot's forward, both turned with the
 * pivot. With no pivot set, the camera keeps its place.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ThirdPersonFollow.h"

namespace {

void ExpectNear(eng::Vector3 a, eng::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(ThirdPersonFollow, TheCameraSitsBehindThePivotAtItsShoulderAndOrbitsAsThePivotTurns) {
    eng::Engine engine;
    eng::GameObject* pivot = eng::GameObject::Create("Pivot");
    pivot->transform().SetPosition({0.f, 1.f, 0.f});
    auto* rig = eng::GameObject::Create("VirtualCamera")->AddComponent<eng::ThirdPersonFollow>();
    rig->followTarget = pivot;
    rig->shoulderOffset = {1.f, 0.5f, 0.f};
    rig->cameraDistance = 4.f;
    engine.Step();
    // Pivot (0, 1, 0) plus shoulder (1, 0.5, 0), then 4 back along z.
    ExpectNear(rig->transform().position(), {1.f, 1.5f, -4.f});

    // Half a turn about the vertical: the camera goes round to the other side.
    pivot->transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    rig->cameraDistance = 2.f;
    engine.Step();
    // Half a turn negates x and z: the shoulder goes to -1, and 2 back is now +2.
    ExpectNear(rig->transform().position(), {-1.f, 1.5f, 2.f});
    ExpectNear(rig->transform().forward(), pivot->transform().forward());
}

TEST(ThirdPersonFollow, WithoutAPivotTheCameraStays) {
    eng::Engine engine;
    auto* rig = eng::GameObject::Create("VirtualCamera")->AddComponent<eng::ThirdPersonFollow>();
    rig->transform().SetPosition({3.f, 2.f, 1.f});
    engine.Step();
    ExpectNear(rig->transform().position(), {3.f, 2.f, 1.f});
}

}  // namespace
