/*
 * Drives a particle controller frame by frame and judges it by its callbacks, its idle pool and
 * its count of icons made. The fixture builds the canvas area, target and icon template. The tests
 * then spawn icons, tick the engine and read the counters that the callbacks changed. An icon
 * leaves the pool while it flies and goes back when it arrives or is interrupted, so the icon
 * count less the pool size is the number in flight. The last tests cover world-to-canvas positions
 * and the sorting layer of an icon's own canvas.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Json.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTemplateTypes.h"
#include "services/particles/CurvedAnimation.h"
#include "services/particles/ParticleController.h"

namespace {

using bm::CurvedAnimation;
using bm::ParticleController;

// The controller on a canvas area inside a panel, with a coin counter as its first fixed target
// and an icon template; frames of one physics step (0.02 s).
class FlyingIcons : public ::testing::Test {
protected:
    void SetUp() override {
        // Both type registrations, this one and the particle one below, run before the JSON is
        // parsed, because the template names its components by text.
        eng::RegisterUiTemplateTypes();
        panel = eng::GameObject::Create("Panel");
        eng::GameObject* area = eng::GameObject::Create("CanvasArea", panel);
        eng::GameObject* coins = eng::GameObject::Create("Coins");
        coins->transform().SetPosition({300.f, 900.f, 0.f});
        eng::GameObject* holder = eng::GameObject::Create("Particles");
        // The holder stays inactive while the controller is added and its canvas and target list
        // are filled in, so it is first activated with both in place. The icon template follows
        // later, but still before any spawn.
        holder->SetActive(false);
        particles = holder->AddComponent<ParticleController>();
        particles->CanvasRect = area->AddComponent<eng::RectTransform>();
        particles->ParticleTargets = {&coins->transform()};
        holder->SetActive(true);
        bm::RegisterParticleTemplateTypes();
        auto made = std::make_shared<eng::Template>();
        eng::from_json(eng::Json::parse(R"({"name":"Coin","components":[{"type":"RectTransform"},{"type":"Image"},
                                              {"type":"CurvedAnimation"}]})"),
                       *made);
        particles->iconTemplate = made;
        // The same transform as in ParticleTargets, so a test can aim at it directly or through
        // the coins enum value.
        target = &coins->transform();
    }
    // Simulated time only: 25 frames are 0.5 s, however long the test really takes.
    void Frame() { engine.Tick(0.02); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int IdleCount() const { return static_cast<int>(particles->Pool().size()); }

    // gtest builds a new fixture object for each test, so the engine is fresh and exists before
    // SetUp creates the first object.
    eng::Engine engine;
    eng::GameObject* panel = nullptr;
    ParticleController* particles = nullptr;
    eng::Transform* target = nullptr;
};

TEST_F(FlyingIcons, ABunchOfTenGivesNineIntervalCallbacksAndOneEndCallback) {
    int ends = 0, intervals = 0, spawns = 0;
    std::vector<int> spawnFrames;
    int frame = 0;
    // The callbacks go in the order end, interval, spawn. The spawn callback captures frame by
    // reference and so records the loop's current value; an icon made inside this call itself
    // would be recorded at frame 0.
    particles->SpawnBunch(10, {0.f, 0.f, 0.f}, "coin", ParticleController::eParticleTarget::coins, 0.05f,
                          [&] { ++ends; }, [&] { ++intervals; }, [&] {
                              ++spawns;
                              spawnFrames.push_back(frame);
                          });
    // 150 frames are 3 s. Nine gaps of 0.05 s and a flight of about 0.5 s need roughly 1 s, so the
    // whole bunch has landed well before the checks.
    for (frame = 1; frame <= 150; ++frame) Frame();
    EXPECT_EQ(spawns, 10);
    EXPECT_EQ(intervals, 9);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(spawnFrames.size(), 10u);
    // Frame numbers are whole, so a gap of 2.5 frames shows up as 2 or 3. The tolerance admits 1.5
    // to 3.5, which rejects two spawns in one frame or in neighbouring frames.
    for (size_t i = 1; i < spawnFrames.size(); ++i)
        EXPECT_NEAR(spawnFrames[i] - spawnFrames[i - 1], 2.5, 1.0);   // 0.05 s apart at 0.02 s a frame
    // Icons in flight at once were all made; every one is idle again.
    EXPECT_EQ(particles->IconCount(), IdleCount());
    // A flight lasts far longer than the 0.05 s between spawns, so one icon can't serve the whole
    // bunch.
    EXPECT_GT(particles->IconCount(), 1);
    for (CurvedAnimation* icon : particles->Pool()) {
        EXPECT_FALSE(icon->gameObject()->ActiveSelf());
        EXPECT_EQ(icon->mRenderer()->sprite, "coin");
    }
}

TEST_F(FlyingIcons, ABunchOfOneCallsOnlyTheEndCallbackAndNoneOrLessDoesNothing) {
    int ends = 0, intervals = 0;
    // The three requests share their counters, so a callback from the bunch of 0 or of -3 would
    // show up as a second end or as an interval.
    particles->SpawnBunch(1, {}, "", target, 0.1f, [&] { ++ends; }, [&] { ++intervals; });
    particles->SpawnBunch(0, {}, "", target, 0.1f, [&] { ++ends; }, [&] { ++intervals; });
    particles->SpawnBunch(-3, {}, "", target, 0.1f, [&] { ++ends; }, [&] { ++intervals; });
    Frames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(intervals, 0);
    EXPECT_EQ(particles->IconCount(), 1);
}

TEST_F(FlyingIcons, AFlightTakesTwentyFiveCurveStepsAndReturnsTheIconToThePool) {
    int arrived = 0;
    particles->SpawnParticle({0.f, 0.f, 0.f}, "coin", target, [&] { ++arrived; });
    ASSERT_EQ(particles->IconCount(), 1);
    EXPECT_EQ(IdleCount(), 0);
    // 24 frames bring the flight to 24 / 25 = 0.96 of its way. The next frame reports the arrival,
    // and the one after it returns the icon to the pool.
    Frames(24);
    EXPECT_EQ(arrived, 0);
    Frame();
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(IdleCount(), 0);   // one more physics step before it goes back
    Frame();
    EXPECT_EQ(IdleCount(), 1);
    // It stops one step short of the target, at t = 0.96.
    const eng::Vector3 at = particles->Pool().front()->transform().position();
    // The height follows the square of t from a start at 0: 900 × 0.96 × 0.96 = 829.44, not the
    // full 900.
    EXPECT_NEAR(at.y, 900.f * 0.96f * 0.96f, 1.f);
}

TEST_F(FlyingIcons, ASkippedSpawnStillCallsItsCallback) {
    // The canvas area is a child of the panel, so it is inactive in the hierarchy too, and the
    // spawn makes no icon. The callback has already run when the call returns, with no frame in
    // between.
    panel->SetActive(false);
    int arrived = 0;
    particles->SpawnParticle({}, "coin", ParticleController::eParticleTarget::coins, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(particles->IconCount(), 0);
    int ends = 0, intervals = 0;
    particles->SpawnBunch(3, {}, "coin", ParticleController::eParticleTarget::coins, 0.02f, [&] { ++ends; },
                          [&] { ++intervals; });
    // Ten frames are too few for a 25-step flight, so these callbacks come from the skipped spawns
    // and not from arrivals. A bunch of three still gives two intervals and one end.
    Frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(intervals, 2);
}

TEST_F(FlyingIcons, AnInterruptedIconReturnsToThePoolAndFliesHomeAgainLater) {
    int resets = 0;
    particles->SpawnParticle({}, "coin", target);
    // The emptiness check comes first because front() on an empty container is undefined.
    CurvedAnimation* icon = particles->Pool().empty() ? nullptr : particles->Pool().front();
    EXPECT_EQ(icon, nullptr);   // in flight: out of the pool
    Frames(5);
    CurvedAnimation* flying = nullptr;
    // The loop keeps the last child that it visits, which is enough here because a single icon has
    // been spawned under the area.
    for (eng::GameObject* child : particles->CanvasRect->gameObject()->Children()) flying = child->GetComponent<CurvedAnimation>();
    ASSERT_NE(flying, nullptr);
    flying->AnimationReset.Add([&](CurvedAnimation*) { ++resets; });
    flying->Interrupt();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(flying->gameObject()->ActiveSelf());
    EXPECT_EQ(IdleCount(), 1);

    // Its next flight ends normally and it comes back again: no icon is lost.
    int arrived = 0;
    particles->SpawnParticle({}, "coin", target, [&] { ++arrived; });
    EXPECT_EQ(particles->IconCount(), 1);
    // Covers the 25 steps and the extra frame for the return. An icon count still at 1 shows that
    // the interrupted icon was reused.
    Frames(40);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(IdleCount(), 1);
    EXPECT_EQ(particles->IconCount(), 1);
}

TEST_F(FlyingIcons, AnInterruptedFlightsCallbackNeverFiresOnTheIconsNextFlight) {
    int stale = 0;
    particles->SpawnParticle({}, "coin", target, [&] { ++stale; });
    Frames(5);
    CurvedAnimation* flying = particles->CanvasRect->gameObject()->GetChild(0)->GetComponent<CurvedAnimation>();
    flying->Interrupt();
    ASSERT_EQ(IdleCount(), 1);

    // The same icon flies again, first without a callback of its own, then with one.
    particles->SpawnParticle({}, "coin", target);
    // The first flight would expose a callback left behind when no new one is given, the second
    // one that runs beside its replacement.
    Frames(40);
    EXPECT_EQ(stale, 0);
    int arrived = 0;
    particles->SpawnParticle({}, "coin", target, [&] { ++arrived; });
    Frames(40);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(particles->IconCount(), 1);
}

// A camera at z = -10 looking along +z at the world's origin.
eng::Camera* MainCamera() {
    eng::GameObject* object = eng::GameObject::Create("Main Camera");
    object->transform().SetPosition({0.f, 0.f, -10.f});
    auto* camera = object->AddComponent<eng::Camera>();
    camera->isMainCamera = true;
    return camera;
}

TEST_F(FlyingIcons, AWorldPointOnAnOverlayCanvasIsItsScreenPoint) {
    MainCamera();
    // The render mode is left at its default, which this test needs to be overlay.
    panel->AddComponent<eng::Canvas>();
    eng::GameObject* origin = eng::GameObject::Create("Partner");
    const eng::Vector3 at = particles->transformWorldToCanvas(origin->transform());
    EXPECT_FLOAT_EQ(at.x, eng::Screen::width() / 2.f);   // straight ahead of the camera: the screen's middle
    EXPECT_FLOAT_EQ(at.y, eng::Screen::height() / 2.f);
}

TEST_F(FlyingIcons, AWorldPointOnACameraCanvasLiesOnTheAreasPlaneInLineWithTheCamera) {
    MainCamera();
    panel->AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    particles->CanvasRect->transform().SetPosition({0.f, 0.f, 5.f});
    eng::GameObject* origin = eng::GameObject::Create("Partner");
    origin->transform().SetPosition({2.f, 4.f, 10.f});
    // From (0, 0, -10) to (2, 4, 10), the plane z = 5 is met three quarters of the way.
    const eng::Vector3 at = particles->transformWorldToCanvas(origin->transform());
    // The fraction is (5 + 10) / (10 + 10) = 0.75, which gives x = 2 × 0.75 and y = 4 × 0.75.
    EXPECT_NEAR(at.x, 1.5f, 1e-3f);
    EXPECT_NEAR(at.y, 3.f, 1e-3f);
    EXPECT_NEAR(at.z, 5.f, 1e-3f);
}

TEST_F(FlyingIcons, TwoBunchesAtOnceGrowThePoolToTheIconsInFlight) {
    particles->SpawnBunch(3, {}, "", target, 0.02f);
    particles->SpawnBunch(3, {}, "", target, 0.02f);
    // Each bunch spawns its three icons one frame apart, so all six are in the air long before the
    // first could land and be reused.
    Frames(5);
    EXPECT_EQ(particles->IconCount(), 6);
    Frames(60);
    EXPECT_EQ(IdleCount(), 6);
    particles->SpawnBunch(2, {}, "", target, 0.02f);
    Frames(5);
    EXPECT_EQ(particles->IconCount(), 6);   // reused, not grown
}

TEST_F(FlyingIcons, ACustomLayerMovesTheIconCanvas) {
    auto made = std::make_shared<eng::Template>();
    eng::from_json(eng::Json::parse(R"({"name":"Gem","components":[{"type":"RectTransform"},{"type":"Image"},
                                          {"type":"Canvas"},{"type":"CurvedAnimation"}]})"),
                   *made);
    // Replaced before the first spawn, so the pool holds no icon made from the template without a
    // Canvas.
    particles->iconTemplate = made;
    particles->SpawnParticleOnLayer({}, "gem", target, {}, true, "OverUI");
    eng::GameObject* icon = particles->CanvasRect->gameObject()->GetChild(0);
    ASSERT_NE(icon->GetComponent<CurvedAnimation>()->IconCanvas(), nullptr);
    EXPECT_EQ(icon->GetComponent<CurvedAnimation>()->IconCanvas()->sortingLayerName, "OverUI");
}

}  // namespace
