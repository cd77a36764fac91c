/*
 * Asks the engine's world questions in small scenes: animator parameters, pointer flags, camera
 * projection, ray casts, the live virtual camera, effects, rotations and sibling order. The
 * WorldQueries fixture holds one engine for each test and sets the screen size, since the camera
 * works out its rays and its aspect from it. Tests build objects, step the engine where a result
 * depends on frames, and compare with values worked out by hand. Ray casts and transforms are
 * asked directly, without a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/Screen.h"
#include "platform/engine/VirtualCamera.h"

namespace {

class WorldQueries : public ::testing::Test {
protected:
    // The engine member is already built when this runs. The portrait size is set for each test
    // because Screen is shared state, and one test below changes it.
    void SetUp() override { eng::Screen::SetResolution(1080, 1920); }
    eng::Engine engine;
};

TEST_F(WorldQueries, AnimatorParametersAnswerByNameAndByHash) {
    auto* a = eng::GameObject::Create("A")->AddComponent<eng::Animator>();
    const int32_t id = eng::Animator::StringToHash("TapHead");
    EXPECT_FALSE(a->GetTrigger(id));
    a->SetTrigger(id);
    EXPECT_TRUE(a->GetTrigger("TapHead"));
    a->ResetTrigger("TapHead");
    EXPECT_FALSE(a->GetTrigger(id));
    a->SetFloat("PhotoBoothIndex", 3.f);
    EXPECT_EQ(a->GetFloat(eng::Animator::StringToHash("PhotoBoothIndex")), 3.f);
    // A parameter that was never set reads as zero rather than failing.
    EXPECT_EQ(a->GetFloat("Unknown"), 0.f);
    a->SetBool(eng::Animator::StringToHash("Open"), true);
    EXPECT_TRUE(a->GetBool("Open"));
}

TEST_F(WorldQueries, ATriggerSetByHashFiresItsTransitionOnceAndReportsTheFullPath) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->defaultState = "Idle";
    controller->states = {{"Idle", 1.f, true, "", {}}, {"Happy", 2.f, true, "", {}}};
    // The first string is empty, and the transition is still taken from Idle, the default state.
    controller->transitions = {{"", "MoodHappy", "Happy"}};
    auto* a = eng::GameObject::Create("A")->AddComponent<eng::Animator>();
    a->SetController(controller);
    a->SetTrigger(eng::Animator::StringToHash("MoodHappy"));
    engine.StepFor(0.5);
    const eng::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // The hash covers the layer's name and a dot before the state's name; the hash of "Happy"
    // alone would not match.
    EXPECT_EQ(info.fullPathHash, eng::Animator::StringToHash("Base Layer.Happy"));
    EXPECT_FALSE(a->GetTrigger("MoodHappy")) << "the transition consumes it";
    EXPECT_GT(info.normalizedTime, 0.f);
    // Asking for layer 1, which this controller does not set up, gives a hash of 0.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).fullPathHash, 0);
}

TEST_F(WorldQueries, PressAndReleaseFlagsHoldForTheirFrameOnly) {
    eng::Input::InjectPointerDown(10.f, 20.f);
    engine.Step();
    EXPECT_TRUE(eng::Input::GetPointerDown());
    EXPECT_TRUE(eng::Input::GetPointerHeld());
    EXPECT_FALSE(eng::Input::GetPointerUp());
    // A step without input drops the press flag but keeps the held one, which lasts until the
    // release.
    engine.Step();
    EXPECT_FALSE(eng::Input::GetPointerDown());
    EXPECT_TRUE(eng::Input::GetPointerHeld());
    eng::Input::InjectPointerUp(12.f, 20.f);
    engine.Step();
    EXPECT_TRUE(eng::Input::GetPointerUp());
    EXPECT_FALSE(eng::Input::GetPointerHeld());
    // A release carries a position too, and the pointer moves there from (10, 20) without a
    // separate move.
    EXPECT_EQ(eng::Input::PointerPosition(), (eng::Vector2{12.f, 20.f}));
    eng::Input::InjectTap(5.f, 5.f);
    engine.Step();
    EXPECT_TRUE(eng::Input::GetPointerDown() && eng::Input::GetPointerUp()) << "a tap is both in one frame";
}

// A camera at (0, 0, -10) looking along +z, 60 degrees high, over a 1080 x 1920 screen.
class CameraRays : public WorldQueries {
protected:
    void SetUp() override {
        // The screen size must be in place first, since the tests give their points in pixels of
        // that screen.
        WorldQueries::SetUp();
        eng::GameObject* o = eng::GameObject::Create("Camera");
        o->transform().SetPosition({0.f, 0.f, -10.f});
        camera = o->AddComponent<eng::Camera>();
    }
    // Belongs to its game object; the fixture just points at it.
    eng::Camera* camera = nullptr;
};

TEST_F(CameraRays, TheScreenCentreAtTheCamerasDistanceIsTheWorldOrigin) {
    // The z given here is the distance in front of the camera: 10 from z = -10 lands on z = 0, and
    // (540, 960) is the middle of the screen.
    const eng::Vector3 centre = camera->ScreenToWorldPoint({540.f, 960.f, 10.f});
    EXPECT_NEAR(centre.x, 0.f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.f, 1e-4f);
    const eng::Vector3 top = camera->ScreenToWorldPoint({540.f, 1920.f, 10.f});
    // Half of the 60 degree view lies above the centre, so the top edge at distance 10 is 10 *
    // tan(30°), about 5.77 high.
    EXPECT_NEAR(top.y, 10.f * std::tan(30.f * 3.14159265f / 180.f), 1e-3f);
    // An off-centre point at another depth goes to the world and back, which would show a swapped
    // or flipped axis that the centre hides.
    const eng::Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint({100.f, 300.f, 7.f}));
    EXPECT_NEAR(back.x, 100.f, 1e-2f);
    EXPECT_NEAR(back.y, 300.f, 1e-2f);
    EXPECT_NEAR(back.z, 7.f, 1e-4f);
}

TEST_F(CameraRays, ARayHitsTheNearestColliderOfTheMaskWithinItsLength) {
    auto box = [](const char* name, float z, int layer) {
        eng::GameObject* o = eng::GameObject::Create(name);
        o->transform().SetPosition({0.f, 0.f, z});
        auto* c = o->AddComponent<eng::BoxCollider>();
        c->layer = layer;
        return c;
    };
    eng::BoxCollider* near = box("Near", 0.f, 3);
    eng::BoxCollider* far = box("Far", 5.f, 4);
    const eng::Ray ray = camera->ScreenPointToRay({540.f, 960.f});
    auto hit = eng::Physics::Raycast(ray, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    // The camera stands at z = -10 and the near face of a box of side 1 around z = 0 lies at -0.5,
    // which makes 9.5.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    // The mask has one bit for each layer: 1 << 4 leaves out layer 3, so the ray passes through
    // Near.
    hit = eng::Physics::Raycast(ray, 100.f, 1 << 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    EXPECT_FALSE(eng::Physics::Raycast(ray, 9.f)) << "beyond the ray's length";
    // Two different ways out of the query: an inactive object and a disabled collider on an active
    // one.
    near->gameObject()->SetActive(false);
    far->SetEnabled(false);
    EXPECT_FALSE(eng::Physics::Raycast(ray, 100.f));
    auto* sphere = eng::GameObject::Create("Ball")->AddComponent<eng::SphereCollider>();
    sphere->radius = 1.f;
    hit = eng::Physics::Raycast(ray, 100.f);
    ASSERT_TRUE(hit);
    // The ball is centred on the origin, so its surface is met one radius early: 10 - 1 = 9.
    EXPECT_NEAR(hit->distance, 9.f, 1e-4f);
    // At distance 10 the corner ray is about 3.2 to the left and 5.8 down, far outside the ball.
    EXPECT_FALSE(eng::Physics::Raycast(camera->ScreenPointToRay({0.f, 0.f}), 100.f)) << "a corner ray misses";
}

TEST_F(WorldQueries, TheLiveVirtualCameraIsTheHighestPriorityThenTheLatestActivated) {
    auto make = [](const char* name, int priority) {
        auto* c = eng::GameObject::Create(name)->AddComponent<eng::VirtualCamera>();
        c->priority = priority;
        return c;
    };
    eng::VirtualCamera* a = make("A", 10);
    eng::VirtualCamera* b = make("B", 10);
    eng::VirtualCamera* c = make("C", 5);
    // A and B share priority 10, and B was activated later, so it wins the tie.
    EXPECT_EQ(eng::VirtualCamera::Live(), b);
    // Switching A off and on again makes it the latest activated, which turns the tie round.
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->IsLive());
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    // With both cameras of priority 10 inactive, the lower priority 5 is enough.
    EXPECT_EQ(eng::VirtualCamera::Live(), c);
}

TEST_F(WorldQueries, ParticlesLinesAndTrailsKeepTheirState) {
    eng::GameObject* o = eng::GameObject::Create("Fx");
    auto* particles = o->AddComponent<eng::ParticleSystem>();
    particles->Play();
    particles->Play();
    particles->Emit(4);
    EXPECT_TRUE(particles->isPlaying());
    // The second Play comes while the system is already playing and is not counted as a new start.
    EXPECT_EQ(particles->playCount(), 1);
    EXPECT_EQ(particles->emittedCount(), 4);
    particles->Stop();
    EXPECT_FALSE(particles->isPlaying());
    auto* line = o->AddComponent<eng::LineRenderer>();
    line->SetPositions({{0.f, 0.f, 0.f}, {1.f, 2.f, 3.f}});
    EXPECT_EQ(line->GetPosition(1), (eng::Vector3{1.f, 2.f, 3.f}));
    // An index past the last point gives the zero vector.
    EXPECT_EQ(line->GetPosition(2), eng::Vector3{});
    // A negative count is taken as zero and empties the line.
    line->SetPositionCount(-1);
    EXPECT_EQ(line->positionCount(), 0);
    auto* trail = o->AddComponent<eng::TrailRenderer>();
    engine.Step();
    o->transform().SetPosition({1.f, 0.f, 0.f});
    engine.Step();
    // Nothing moved before this step, so it must not add a third point.
    engine.Step();
    EXPECT_EQ(trail->positionCount(), 2) << "a point where it started and one where it moved";
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(WorldQueries, LookRotationTurnsForwardOntoTheDirection) {
    // The first direction is exactly opposite to forward, where no single turning axis follows
    // from the two. The last one is not of unit length, hence the comparison with the normalized
    // vector.
    for (const eng::Vector3 dir : {eng::Vector3{0.f, 0.f, -1.f}, eng::Vector3{1.f, 0.f, 0.f}, eng::Vector3{0.3f, 0.5f, 0.8f}}) {
        const eng::Vector3 f = eng::LookRotation(dir) * eng::Vector3::forward();
        const eng::Vector3 d = dir.Normalized();
        EXPECT_NEAR(f.x, d.x, 1e-4f);
        EXPECT_NEAR(f.y, d.y, 1e-4f);
        EXPECT_NEAR(f.z, d.z, 1e-4f);
    }
    const eng::Quaternion half = eng::LerpRotation(eng::Quaternion::identity(), eng::LookRotation({1.f, 0.f, 0.f}), 0.5f);
    const eng::Vector3 f = half * eng::Vector3::forward();
    // Halfway between +z and +x lies at 45 degrees, where both components are equal.
    EXPECT_NEAR(f.x, f.z, 1e-4f);
}

TEST_F(WorldQueries, EveryColliderOnTheRayIsReportedNearestFirst) {
    auto shape = [](const char* name, float z) {
        auto* go = eng::GameObject::Create(name);
        go->transform().localPosition = {0.f, 0.f, z};
        go->AddComponent<eng::BoxCollider>();
        return go;
    };
    // Far is made before Near, so a list in creation order would fail.
    shape("Far", 9.f);
    shape("Near", 3.f);
    shape("Middle", 6.f)->SetActive(false);
    // Moved to x = 4, where its box spans 3.5 to 4.5 and the ray along x = 0 goes by.
    shape("Aside", 5.f)->transform().localPosition = {4.f, 0.f, 5.f};
    const eng::Ray ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
    std::vector<std::string> names;
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(ray, 100.f)) names.push_back(hit.collider->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Far"}));
    // The near faces lie at 2.5 and 8.5, so a length of 5 reaches the first box alone.
    EXPECT_EQ(eng::Physics::RaycastAll(ray, 5.f).size(), 1u) << "beyond the ray's length";
    EXPECT_EQ(eng::Physics::Raycast(ray, 100.f)->collider->gameObject()->name, "Near");
}

// A quarter turn about z, taken at 0, 1/2, 1 and past both ends.
struct SlerpCase {
    // Share of the turn, not clamped: 1.5 goes on to 135 degrees and -0.5 turns back by 45.
    float t;
    float degrees;
};
void PrintTo(const SlerpCase& c, std::ostream* os) { *os << "t " << c.t << " turns " << c.degrees << " degrees"; }
class SlerpAlongTheArc : public ::testing::TestWithParam<SlerpCase> {};
TEST_P(SlerpAlongTheArc, TurnsByItsShareOfTheAngle) {
    const eng::Quaternion from = eng::Quaternion::identity();
    const eng::Quaternion to = eng::Quaternion::Euler(0.f, 0.f, 90.f);
    // The x axis turned about z by an angle lands on (cos, sin) of that angle, so two components
    // are enough to check the turn.
    const eng::Vector3 x = eng::SlerpUnclamped(from, to, GetParam().t) * eng::Vector3::right();
    const float rad = GetParam().degrees * eng::Quaternion::kDegToRad;
    EXPECT_NEAR(x.x, std::cos(rad), 1e-4f);
    EXPECT_NEAR(x.y, std::sin(rad), 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Table, SlerpAlongTheArc,
                         ::testing::Values(SlerpCase{0.f, 0.f}, SlerpCase{0.5f, 45.f}, SlerpCase{1.f, 90.f},
                                           SlerpCase{1.5f, 135.f}, SlerpCase{-0.5f, -45.f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(WorldQueries, TheDotOfARotationWithItselfIsOneAndTheAspectIsWidthOverHeight) {
    const eng::Quaternion q = eng::Quaternion::Euler(10.f, 20.f, 30.f);
    EXPECT_NEAR(eng::Dot(q, q), 1.f, 1e-6f);
    EXPECT_LT(eng::Dot(q, eng::Quaternion::identity()), 0.999999f);
    auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
    // Set after the camera was made, so the aspect must follow the present screen size: 1000 / 500
    // = 2.
    eng::Screen::SetResolution(1000, 500);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
}

}  // namespace

namespace {

std::vector<std::string> ChildNames(const eng::GameObject& parent) {
    std::vector<std::string> names;
    for (const eng::GameObject* child : parent.Children()) names.push_back(child->name);
    return names;
}

TEST(Hierarchy, TheLastSiblingIsMetLastAndARootStaysWhereItIs) {
    eng::Engine engine;
    eng::GameObject* parent = eng::GameObject::Create("Parent");
    eng::GameObject* a = eng::GameObject::Create("A", parent);
    eng::GameObject::Create("B", parent);
    eng::GameObject::Create("C", parent);
    a->SetAsLastSibling();
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(parent->GetChild(2), a);
    a->SetAsLastSibling();   // already last
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"B", "C", "A"}));
    // A root has no parent whose children could be reordered; the call must leave it a root with
    // its three children.
    parent->SetAsLastSibling();
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(ChildNames(*parent).size(), 3u);
}

}  // namespace
